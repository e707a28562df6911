#pragma once
// Shared by the installer's tests: running an install, or some steps of one.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/install/InstallAddon.h"
#include "engine/package/AddonPackage.h"
#include "engine/plan/InstallSteps.h"
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock::fixtures {

// An error an install threw, with its cause, which a plain copy of the SystemError would lose.
class CaughtError : public SystemError {
public:
    explicit CaughtError(const SystemError& error) : SystemError(error), cause_(CauseOf(error)) {}

    InstallCause Cause() const noexcept { return cause_; }

private:
    InstallCause cause_;
};

// Installs the add-on at `path` (a folder, or a path through a .zip) as INSTALL does, its
// package question answered Yes (DecideInstall, then RunInstall): an aircraft folder by the
// four steps, a package by its own steps, anything else not at all. Returns the recognised
// shape.
PackageShape RecogniseAndInstall(const std::wstring& path, const SimulatorProfile& profile, const std::wstring& root);

// Runs InstallAddon on `addonFolder` (a path, as the add-on list shows it) with the
// segments of `profile`. Returns the error it threw, if any.
std::optional<CaughtError> Install(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                   const std::wstring& simulatorRoot, WorkProgress* progress = nullptr);

// The same, for a test that needs to know whether the run was undone: the
// WorkError thrown, if any (a refusal before the run fails the test).
std::optional<WorkError> InstallUndone(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                       const std::wstring& simulatorRoot, WorkProgress* progress = nullptr);

// Plans `steps` from the add-on at `addonFolder` (a path, as the add-on list shows it).
InstallationPlan PlanFrom(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                          const std::vector<InstallStep>& steps);

// Plans, checks and runs `steps` as an install of `addonFolder`. Returns the error thrown, if any.
std::optional<CaughtError> RunSteps(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                                    const std::vector<InstallStep>& steps);

const char* NameOf(const SimulatorProfile& profile);

// The full path of every entry of Wingdock's temporary pattern under `folder`, at
// every depth (not inside a temporary folder). Reads names only, never contents.
std::vector<std::wstring> TemporariesUnder(const std::wstring& folder);

}  // namespace wingdock::fixtures
