#pragma once
// The two install windows: FrmFS9 for FS2004 and FrmFSX for FSX, one design in two variants.

#include "engine/InstallAddon.h"
#include "ui/SimulatorWindow.h"

namespace wingdock {

// INSTALL's default: the engine's install, run where the click is handled, without progress.
inline void InstallWithoutProgress(const std::wstring& addonFolder, const std::wstring& simulatorRoot) {
    InstallAddon(addonFolder, simulatorRoot);
}

extern const SimulatorVariant Fs9WindowVariant;
extern const SimulatorVariant FsxWindowVariant;

class FrmFS9 final : public SimulatorWindow {
public:
    explicit FrmFS9(Installer installer = InstallWithoutProgress)
        : SimulatorWindow(Fs9WindowVariant, std::move(installer)) {}
};

class FrmFSX final : public SimulatorWindow {
public:
    explicit FrmFSX(Installer installer = InstallWithoutProgress)
        : SimulatorWindow(FsxWindowVariant, std::move(installer)) {}
};

}  // namespace wingdock
