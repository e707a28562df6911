#pragma once
// The program's shared artwork from the executable's resources: icon, hand cursor, pictures.

#include "ui/toolkit/WindowArt.h"

#include <windows.h>

namespace wingdock {

// The module whose resources the windows use: the running executable.
HINSTANCE ProgramModule() noexcept;

// The program's icon at `size` × `size` pixels (shared; never destroyed). Throws if missing.
HICON ProgramIcon(int size);

// The hand cursor shown over click regions, drawn for `dpi`: 32 pixels at 96 DPI, scaled
// with it (shared; never destroyed). Throws if missing.
HCURSOR HandCursor(int dpi);

// The window picture `id` (IDP_INTRO, IDP_INSTALL_FS9, IDP_INSTALL_FSX) for a window at
// `dpi`, from its drawing for that display scaling (or the nearest, resized), decoded at
// its first use and shared until the program ends, so a window shown again does not
// decode it again. Throws as Picture::FromResource does.
const Picture& ProgramPicture(int id, int dpi);

// The three above, as every window of the program shows them.
const WindowArt& ProgramWindowArt() noexcept;

}  // namespace wingdock
