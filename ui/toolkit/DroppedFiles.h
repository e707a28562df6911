#pragma once
// What a drag and drop from Explorer (or any program) hands a window in WM_DROPFILES.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace wingdock {

// The full paths of the dropped items in the drop's order, and the drop's memory freed,
// as its receiver must free it.
std::vector<std::wstring> TakeDroppedPaths(HDROP drop);

// Lets `window` take drops: Explorer sends it WM_DROPFILES, also when it runs with more
// rights than Explorer ("Run as administrator"), which by default keeps those messages out.
void AcceptDroppedFiles(HWND window);

}  // namespace wingdock
