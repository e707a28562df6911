#pragma once
// The intro window: the program's first window, where the user picks the simulator, with
// the mouse or with X (FSX) and 9 (FS2004).

#include "ui/toolkit/PictureWindow.h"

namespace wingdock {

class FrmIntro final : public PictureWindow {
public:
    FrmIntro();

    // Its controls: two click regions over the two panels, and nothing else.
    static std::span<const ControlLayout> Layout() noexcept;

protected:
    void ConnectEvents() override;
};

}  // namespace wingdock
