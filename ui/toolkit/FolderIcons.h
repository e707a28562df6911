#pragma once
// The small yellow folder pictures of the folder list, drawn with GDI.

#include <windows.h>

namespace wingdock {

inline constexpr int kFolderIconWidth = 17;
inline constexpr int kFolderIconHeight = 14;

// Draws a closed folder with its top-left corner at (x, y).
void DrawClosedFolder(HDC dc, int x, int y);

// Draws an open folder (back wall with the front flap tipped forward) at (x, y).
void DrawOpenFolder(HDC dc, int x, int y);

// Draws an archive: a closed folder in grey-blue with a zip running down its front, at (x, y).
void DrawArchive(HDC dc, int x, int y);

}  // namespace wingdock
