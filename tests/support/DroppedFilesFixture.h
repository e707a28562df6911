#pragma once
// A drop as Explorer hands it to a window: WM_DROPFILES with an HDROP, global memory that
// holds a DROPFILES header and the wide paths, each ended by a NUL, one more NUL after the
// last. The window that takes the message frees the memory (DragFinish).

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <span>
#include <string>

namespace wingdock::test {

// The drop of `paths`, let go at `at` (client coordinates); nullptr if no memory is left.
inline HDROP MakeDrop(std::span<const std::wstring> paths, POINT at = POINT{0, 0}) {
    size_t characters = 1;  // the NUL after the last path
    for (const std::wstring& path : paths) {
        characters += path.size() + 1;
    }
    const size_t bytes = sizeof(DROPFILES) + characters * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (memory == nullptr) {
        return nullptr;
    }
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->pt = at;
    header->fNC = FALSE;
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        std::memcpy(text, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        text += path.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// Drops `paths` on `window`, as Explorer does when they are let go over it.
inline bool PostDrop(HWND window, std::span<const std::wstring> paths) {
    HDROP drop = MakeDrop(paths, POINT{20, 20});
    if (drop == nullptr) {
        return false;
    }
    if (!PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
        GlobalFree(drop);
        return false;
    }
    return true;
}

}  // namespace wingdock::test
