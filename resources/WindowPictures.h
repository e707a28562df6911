#pragma once
// The window pictures: each window's picture as drawn for each display scaling, with the
// resource id it is stored under and its file here. This table is the only place they are
// written: the resource script stores each file under its id from it, and the program
// finds each picture's drawings in it. It is a list macro because the resource compiler
// reads the preprocessor's output, not C++.

// The pictures, as a window names them: the id of each one's 100% drawing.
#define IDP_INTRO 10        // the intro window
#define IDP_INSTALL_FS9 11  // the FS2004 install window
#define IDP_INSTALL_FSX 12  // the FSX install window

// RENDERING(picture, dpi, resource id, file) for each drawing: 100%, 125%, 150%, 175% and
// 200% display scaling (96, 120, 144, 168 and 192 DPI). A larger drawing's id is the
// picture's plus 100 for each step.
#define WINGDOCK_WINDOW_PICTURES(RENDERING)                           \
    RENDERING(IDP_INTRO, 96, IDP_INTRO, "Intro.png")                  \
    RENDERING(IDP_INTRO, 120, 110, "Intro-125.png")                   \
    RENDERING(IDP_INTRO, 144, 210, "Intro-150.png")                   \
    RENDERING(IDP_INTRO, 168, 310, "Intro-175.png")                   \
    RENDERING(IDP_INTRO, 192, 410, "Intro-200.png")                   \
    RENDERING(IDP_INSTALL_FS9, 96, IDP_INSTALL_FS9, "InstallFs9.png") \
    RENDERING(IDP_INSTALL_FS9, 120, 111, "InstallFs9-125.png")        \
    RENDERING(IDP_INSTALL_FS9, 144, 211, "InstallFs9-150.png")        \
    RENDERING(IDP_INSTALL_FS9, 168, 311, "InstallFs9-175.png")        \
    RENDERING(IDP_INSTALL_FS9, 192, 411, "InstallFs9-200.png")        \
    RENDERING(IDP_INSTALL_FSX, 96, IDP_INSTALL_FSX, "InstallFsx.png") \
    RENDERING(IDP_INSTALL_FSX, 120, 112, "InstallFsx-125.png")        \
    RENDERING(IDP_INSTALL_FSX, 144, 212, "InstallFsx-150.png")        \
    RENDERING(IDP_INSTALL_FSX, 168, 312, "InstallFsx-175.png")        \
    RENDERING(IDP_INSTALL_FSX, 192, 412, "InstallFsx-200.png")

#ifndef RC_INVOKED

namespace wingdock {

// One row of the table.
struct WindowPictureRendering {
    int picture;     // IDP_INTRO, IDP_INSTALL_FS9 or IDP_INSTALL_FSX
    int dpi;         // the DPI it was drawn for
    int resourceId;  // the RCDATA resource holding it
    const char* file;
};

#define WINGDOCK_PICTURE_ROW(picture, dpi, id, file) WindowPictureRendering{picture, dpi, id, file},
inline constexpr WindowPictureRendering kWindowPictureRenderings[] = {WINGDOCK_WINDOW_PICTURES(WINGDOCK_PICTURE_ROW)};
#undef WINGDOCK_PICTURE_ROW

}  // namespace wingdock

#endif
