#include "engine/plan/RunStages.h"

#include "engine/base/SystemError.h"
#include "engine/files/FileOps.h"

namespace wingdock {

void RunState::ThrowIfStopped() const { ThrowIfStopRequested(progress); }

void RemoveStaleTemporariesFound(const InstallationPlan& plan) {
    for (const StaleTemporary& stale : plan.staleTemporaries) {
        try {
            RemoveTree(stale.path);
        } catch (const SystemError&) {
            // Tried again by the next install that writes here.
        }
    }
}

}  // namespace wingdock
