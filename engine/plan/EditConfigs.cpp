// The stage that adds a livery's variations to the aircraft's aircraft.cfg, by lines: the
// user's file keeps every byte it had, and gains the new sections at its end.
#include "engine/base/PathText.h"
#include "engine/journal/ReplaceFile.h"
#include "engine/plan/ConfigEdit.h"
#include "engine/plan/RunStages.h"

namespace wingdock {

void EditConfigs(RunState& run) {
    for (const PlannedConfigEdit& edit : run.plan.configEdits) {
        run.ThrowIfStopped();
        // Read as it is now: the user may have changed it since the question.
        CfgDocument document = ReadConfigToEdit(edit.path);
        AppendVariations(document, edit);
        const std::wstring written =
            WriteTemporaryText(run.journal, path::Parent(edit.path), document.Text(), L"add the livery to");
        run.configOriginals.push_back(ReplaceKeepingOriginal(run.journal, edit.path, written));
    }
}

}  // namespace wingdock
