#pragma once
// The installation of one add-on folder by given steps, all or nothing: for the tests and
// tools that install a folder as it is. INSTALL itself goes through DecideInstall and
// RunInstall (InstallDecision.h), which decide what the folder is first.

#include <string>
#include <vector>

#include "engine/addon/AddonLocation.h"
#include "engine/journal/InstallCause.h"
#include "engine/journal/WorkError.h"
#include "engine/journal/WorkProgress.h"
#include "engine/plan/InstallSteps.h"
#include "engine/plan/InstallationPlan.h"
#include "engine/plan/RunPlan.h"
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

// Copies the add-on's effect textures, effect files and gauges into the simulator's
// shared folders, then the add-on folder into its aircraft folder, as `steps` name them:
// PrepareInstall on the add-on's tree, then RunInstall.
// - A refusal (a check that fails) throws SystemError (InstallRefusal, ArchiveError)
//   before anything is written.
// - A failure or a stop while writing throws WorkError after everything written
//   was undone; its UndoFailures() lists what the undo could not put back.
// Either way the add-on is not installed, and, unless UndoFailures() says otherwise,
// the simulator's folders are as they were. `progress`, when given, is kept up to date
// and may ask for a stop from any thread.
// `addonName` names the add-on in its record (empty: the add-on folder's name).
InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const std::vector<InstallStep>& steps, WorkProgress* progress = nullptr,
                           const std::wstring& addonName = {});

// The same with the segments of `profile`.
InstallResult InstallAddon(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                           const SimulatorProfile& profile, WorkProgress* progress = nullptr);

}  // namespace wingdock
