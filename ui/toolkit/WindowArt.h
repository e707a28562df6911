#pragma once
// What a picture window shows that is the program's own, not the toolkit's: its icon,
// the pointer over click regions and the window pictures, each for the window's DPI.
// The program gives it to each window it makes.

#include <windows.h>

namespace wingdock {

class Picture;

struct WindowArt {
    // The window icon at `size` x `size` pixels; kept alive by the program.
    HICON (*icon)(int size);
    // The pointer shown over a click region, drawn for `dpi`; kept alive by the program.
    HCURSOR (*handCursor)(int dpi);
    // The window picture with the resource id a window names, drawn for `dpi`; kept alive
    // by the program. A window's client area is the size of its picture.
    const Picture& (*picture)(int id, int dpi);
};

}  // namespace wingdock
