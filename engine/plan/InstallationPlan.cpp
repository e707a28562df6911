/*
 * Shows a planned destination to the user, relative to the plan's resolved root.
 */
#include "engine/plan/InstallationPlan.h"

#include "engine/base/PathText.h"

namespace wingdock {

std::wstring RelativeToRoot(const InstallationPlan& plan, const std::wstring& path) {
    const std::wstring shown = path::Display(path);
    const std::wstring& root = plan.rootFolder;
    if (!path::IsSameOrInside(shown, root) || shown.size() <= root.size()) {
        return shown;
    }
    // Drops the separator after the root unless the root already ends with one.
    return shown.substr(root.size() + (root.ends_with(L'\\') ? 0 : 1));
}

}  // namespace wingdock
