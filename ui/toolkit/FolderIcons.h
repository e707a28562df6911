#pragma once
// The small yellow folder pictures of the folder list, drawn with GDI for the list's DPI.

#include "ui/toolkit/DpiScale.h"

#include <windows.h>

namespace wingdock {

// The pictures' size at 96 DPI; `scale` gives their size at the list's.
inline constexpr int kFolderIconWidth = 17;
inline constexpr int kFolderIconHeight = 14;

// Draws a closed folder with its top-left corner at (x, y).
void DrawClosedFolder(HDC dc, int x, int y, const DpiScale& scale = DpiScale());

// Draws an open folder (back wall with the front flap tipped forward) at (x, y).
void DrawOpenFolder(HDC dc, int x, int y, const DpiScale& scale = DpiScale());

// Draws an archive: a closed folder in grey-blue with a zip running down its front, at (x, y).
void DrawArchive(HDC dc, int x, int y, const DpiScale& scale = DpiScale());

}  // namespace wingdock
