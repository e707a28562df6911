#pragma once
// The two install windows: FrmFS9 for FS2004 and FrmFSX for FSX, one design in two variants.

#include "engine/install/PreparedInstall.h"
#include "ui/SimulatorWindow.h"

namespace wingdock {

// INSTALL's default: the engine runs the install it prepared, reporting to the window's progress.
inline InstallResult InstallWithProgress(const PreparedInstall& prepared, WorkProgress& progress) {
    return RunInstall(prepared, &progress);
}

extern const SimulatorVariant Fs9WindowVariant;
extern const SimulatorVariant FsxWindowVariant;

class FrmFS9 final : public SimulatorWindow {
public:
    explicit FrmFS9(Installer installer = InstallWithProgress)
        : SimulatorWindow(Fs9WindowVariant, std::move(installer)) {}
};

class FrmFSX final : public SimulatorWindow {
public:
    explicit FrmFSX(Installer installer = InstallWithProgress)
        : SimulatorWindow(FsxWindowVariant, std::move(installer)) {}
};

}  // namespace wingdock
