// PlanInstallation: the add-on's side of planning, one walk of its tree for a folder on
// disk and inside an archive alike. The simulator's side is PlanBuilder's.
#include <algorithm>
#include <string_view>

#include "engine/base/PathText.h"
#include "engine/journal/InstallCause.h"
#include "engine/plan/InstallationPlan.h"
#include "engine/plan/PlanBuilder.h"

namespace wingdock {
namespace {

// Refused before anything is listed: a drive root would pour a whole drive into the
// aircraft folder.
void RefuseDriveRoot(const AddonLocation& addon) {
    if (!addon.InArchive() && addon.CopyName().empty()) {
        throw InstallRefusal(InstallCause::DriveRoot, L"install the add-on from", {addon.folder},
                             L"that is the root of a whole drive, not an add-on's folder");
    }
}

// The add-on folder itself, named as its copy will be: an archive named only ".zip" has no
// name that can name a folder.
TreeEntry CheckedTop(const AddonTree& tree) {
    const AddonLocation& addon = tree.Location();
    TreeEntry top = tree.Top();
    if (top.name.empty() || top.name.back() == L'.' || top.name.back() == L' ') {
        throw InstallRefusal(InstallCause::ArchiveName, L"install the add-on from", {addon.archive},
                             L"its name without \".zip\" can't name a folder");
    }
    return top;
}

// A name from the add-on must name one folder or file in the folder it is copied into.
// The zip reader refuses every other already; this holds the line all the same.
void RequirePlainName(const AddonTree& addon, std::wstring_view name) {
    if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"\\/:") != std::wstring_view::npos) {
        throw InstallRefusal(InstallCause::UnsafeName, L"install the add-on from", {addon.Shown()},
                             L"the name \"" + std::wstring(name) +
                                 L"\" would be written outside the folder it is "
                                 L"copied into");
    }
}

class Planner {
public:
    Planner(const AddonTree& addon, const std::wstring& simulatorRoot)
        : addon_(addon), root_(simulatorRoot), builder_(addon.Location(), simulatorRoot) {
        RefuseDriveRoot(addon.Location());
    }

    void Add(const InstallStep& step) {
        switch (step.kind) {
        case CopyKind::FilesInFolder:
            AddFilesInFolder(step);
            return;
        case CopyKind::WholeFolder:
            AddWholeFolder(step);
            return;
        case CopyKind::Contents:
            AddContents(step);
            return;
        }
    }

    InstallationPlan Finish() {
        InstallationPlan plan = builder_.Finish();
        plan.addonName = top_ ? top_->name : addon_.Location().CopyName();
        return plan;
    }

private:
    // The simulator's folder a step copies into: its root joined with the step's folder
    // (an empty root: the current drive's root).
    std::size_t Destination(const InstallStep& step) {
        return builder_.AddDestination(path::Full(path::Join(root_, step.into)));
    }

    void AddFilesInFolder(const InstallStep& step) {
        const std::optional<std::vector<TreeEntry>> entries = addon_.List(step.from);
        // A missing folder, or one holding no ordinary file, is no reason to copy.
        if (!entries || std::none_of(entries->begin(), entries->end(),
                                     [](const TreeEntry& entry) { return entry.IsOrdinaryFile(); })) {
            return;
        }
        const std::size_t into = Destination(step);
        builder_.AddStep(CopyKind::FilesInFolder, step.from, into, kNoFolder);
        for (const TreeEntry& entry : *entries) {
            if (!entry.folder) {
                AddFile(step.from, entry, into);
            }
        }
    }

    void AddWholeFolder(const InstallStep& step) {
        if (step.from.empty() && !top_) {
            top_ = CheckedTop(addon_);
        }
        const TreeEntry top = step.from.empty() ? *top_ : SubfolderAt(step.from);
        const std::size_t into = Destination(step);
        const std::size_t copy = builder_.AddSubfolder(into, top.name, top.attributes);
        builder_.AddStep(CopyKind::WholeFolder, step.from, into, copy);
        AddEverythingIn(step.from, copy);
    }

    void AddContents(const InstallStep& step) {
        const std::size_t into = Destination(step);
        builder_.AddStep(CopyKind::Contents, step.from, into, kNoFolder);
        AddEverythingIn(step.from, into);
    }

    // Everything in the add-on's folder `from`, at every depth, into the planned folder `target`.
    void AddEverythingIn(const std::wstring& from, std::size_t target) {
        // Breadth first, so every folder is planned after the one it lies in.
        std::vector<std::pair<std::wstring, std::size_t>> folders{{from, target}};
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::wstring relative = folders[i].first;
            const std::size_t folder = folders[i].second;
            for (const TreeEntry& entry : addon_.ListExisting(relative, L"read the folder")) {
                if (!entry.folder) {
                    AddFile(relative, entry, folder);
                    continue;
                }
                RequirePlainName(addon_, entry.name);
                folders.emplace_back(path::JoinRelative(relative, entry.name),
                                     builder_.AddSubfolder(folder, entry.name, entry.attributes));
            }
        }
    }

    // The folder at `relative` as its parent lists it.
    TreeEntry SubfolderAt(const std::wstring& relative) const {
        const std::wstring name = path::LastName(relative);
        for (const TreeEntry& entry : addon_.ListExisting(path::Parent(relative), L"read the folder")) {
            if (entry.folder && path::SameIgnoringCase(entry.name, name)) {
                return entry;
            }
        }
        throw ErrorFor(ERROR_PATH_NOT_FOUND, L"read the folder", {addon_.Shown(relative)});
    }

    void AddFile(const std::wstring& relative, const TreeEntry& entry, std::size_t folder) {
        RequirePlainName(addon_, entry.name);
        builder_.AddFile({addon_.Source(relative, entry), entry.name, entry.size, entry.lastWrite, entry.attributes},
                         folder);
    }

    const AddonTree& addon_;
    const std::wstring& root_;
    std::optional<TreeEntry> top_;  // the add-on folder itself, read when a step copies it whole
    PlanBuilder builder_;
};

}  // namespace

InstallationPlan PlanInstallation(const AddonTree& addon, const std::wstring& simulatorRoot,
                                  const std::vector<InstallStep>& steps) {
    Planner planner(addon, simulatorRoot);
    for (const InstallStep& step : steps) {
        planner.Add(step);
    }
    return planner.Finish();
}

}  // namespace wingdock
