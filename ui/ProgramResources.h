#pragma once
// The program's shared artwork from the executable's resources: icon, hand cursor, pictures.

#include <windows.h>

namespace wingdock {

// The module whose resources the windows use: the running executable.
HINSTANCE ProgramModule() noexcept;

// The program's icon at `size` × `size` pixels (shared; never destroyed). Throws if missing.
HICON ProgramIcon(int size);

// The hand cursor shown over click regions (shared; never destroyed). Throws if missing.
HCURSOR HandCursor();

}  // namespace wingdock
