#pragma once
// The program's shared artwork from the executable's resources: icon, hand cursor, pictures.

#include "ui/toolkit/WindowArt.h"

#include <windows.h>

namespace wingdock {

// The module whose resources the windows use: the running executable.
HINSTANCE ProgramModule() noexcept;

// The program's icon at `size` × `size` pixels (shared; never destroyed). Throws if missing.
HICON ProgramIcon(int size);

// The hand cursor shown over click regions (shared; never destroyed). Throws if missing.
HCURSOR HandCursor();

// The window picture in the RCDATA resource `id`, decoded at its first use and shared
// until the program ends, so a window shown again does not decode it again.
// Throws as Picture::FromResource does.
const Picture& ProgramPicture(int id);

// The three above, as every window of the program shows them.
const WindowArt& ProgramWindowArt() noexcept;

}  // namespace wingdock
