#pragma once
// One install made ready before it runs: the add-on read once, its plan made and checked,
// and whose recorded files it would replace. Running it later runs exactly that plan.

#include <memory>
#include <string>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/journal/WorkProgress.h"
#include "engine/plan/InstallSteps.h"
#include "engine/plan/InstallationPlan.h"
#include "engine/plan/RunPlan.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {

struct PreparedInstall {
    std::shared_ptr<const AddonTree> tree;  // the add-on as it was read; the plan's files come from it
    InstallationPlan plan;                  // checked by CheckPlan
    std::vector<ReplacedFrom> owners;       // the recorded installs whose files it replaces
    std::wstring name;                      // the add-on's name in its record (empty: its folder's name)
};

// Plans `steps` from `tree` into the simulator at `simulatorRoot` and checks the plan:
// PlanInstallation, CheckPlan, RecordedOwners. Reads only; throws SystemError
// (InstallRefusal, ArchiveError) for a refusal.
PreparedInstall PrepareInstall(std::shared_ptr<const AddonTree> tree, const std::wstring& simulatorRoot,
                               const std::vector<InstallStep>& steps, std::wstring name = {});

// Runs a prepared install, all or nothing. First checks that the simulator's folders are as
// they were when it was prepared (CheckUnchanged): a change since throws InstallRefusal
// before anything is written. Then RunPlan: a failure or a stop throws WorkError after
// everything written was undone. `progress`, when given, is kept up to date, may ask for
// a stop from any thread, and is marked finished however the run ends.
InstallResult RunInstall(const PreparedInstall& prepared, WorkProgress* progress = nullptr);

}  // namespace wingdock
