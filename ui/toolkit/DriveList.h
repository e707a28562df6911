#pragma once
// A drop-down list of the machine's drives, starting at the current drive. A typed
// letter picks that drive.

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Event.h"

#include <functional>
#include <string>

namespace wingdock {

class DriveList final : public ChildWindowControl {
public:
    explicit DriveList(const ControlLayout& layout) : ChildWindowControl(layout) {}

    void Create(HWND parent, int id) override;

    // The selected drive's text, e.g. "c: [System]" (empty before Create).
    std::wstring Drive() const;

    // Selects the drive `letter` (either case) without reporting a change; for putting
    // the list back after a drive that could not be used. Returns false if not listed.
    bool SelectDrive(wchar_t letter);

    // Run when the user picks another drive (with the mouse, the arrow keys or a letter).
    void OnChange(std::function<void()> handler) { changed_.Connect(std::move(handler)); }

    void OnCommand(WORD code) override;

protected:
    int WindowHeight() const override;
    void OnScaleChanged() override;

private:
    void FitHeight();
    void ReportIfChanged();

    int reported_ = -1;  // the selection the last change (or the start) reported
    Event<> changed_;
};

}  // namespace wingdock
