/*
 * Plans an install whose add-on folder lies inside a zip archive, without unpacking it. A private
 * ArchiveIndex built from the archive's entries stands in for the folder tree. ArchivePlanner maps
 * each step's source into the archive, walks the index and hands folders and files to a
 * PlanBuilder; each file is later read through a ZipEntryFile over the shared archive. While
 * planning, each entry is checked to unpack, and each name to stay inside the folder its step
 * writes into.
 */
#include "engine/install/PlanFromArchive.h"

#include <memory>
#include <utility>

#include "engine/zip/ArchiveIndex.h"
#include "engine/base/PathText.h"
#include "engine/install/PlanBuilder.h"
#include "engine/base/SystemError.h"
#include "engine/zip/ZipArchive.h"
#include "engine/zip/ZipEntryFile.h"

namespace wingdock {
namespace {

// The path of a folder inside the archive, as the folder lists show it.
std::wstring Through(const std::wstring& archive, const std::wstring& inner) {
    // An empty inner path is the archive's top level, shown as the archive itself.
    return inner.empty() ? archive : path::Join(archive, inner);
}

// The aircraft folder's name: the folder's own, or for the top level the archive's without ".zip".
std::wstring CopyName(const ArchivePath& folder, const ArchiveIndex& index) {
    // The index's name for the folder is used, or else the last segment of the path when the index
    // lacks it.
    if (!folder.inner.empty()) {
        const ArchiveIndex::Folder* found = index.Find(folder.inner);
        return found != nullptr ? found->name : path::LastName(folder.inner);
    }
    const std::wstring name = ArchiveFolderName(folder.archive);
    // Windows can't name a folder that is empty or ends in a dot or space, so such an archive name
    // is refused before anything is planned.
    if (name.empty() || name.back() == L'.' || name.back() == L' ') {
        throw SystemError(L"install the add-on from", {folder.archive},
                          L"its name without \".zip\" can't name a folder; rename the archive, then choose it again",
                          ERROR_INVALID_NAME);
    }
    return name;
}

class ArchivePlanner {
public:
    ArchivePlanner(const ArchivePath& addon, const std::wstring& simulatorRoot,
                   std::shared_ptr<const ZipArchive> archive, const ArchiveIndex& index)
        : addon_(addon),
          archive_(std::move(archive)),
          index_(index),
          builder_(Through(addon.archive, addon.inner), simulatorRoot, CopyName(addon, index), addon.archive) {
        // The add-on's own folder must be in the index, so a changed archive fails at
        // construction, before any step is added.
        RequireFolder(addon.inner);
    }

    void Add(const InstallStep& step) {
        const std::wstring inner = InnerOf(step.source);
        if (step.kind == CopyKind::FilesInFolder) {
            AddFilesInFolder(inner, step.destination);
        } else {
            AddWholeFolder(inner, step.destination);
        }
    }

    InstallationPlan Finish() { return builder_.Finish(); }

private:
    // The folder a step copies from, inside the add-on's archive.
    std::wstring InnerOf(const std::wstring& source) const {
        const std::optional<ArchivePath> split = SplitArchivePath(source);
        // The archive part must name the add-on's archive, compared through case keys; any other
        // path, or one through no archive, is refused.
        if (!split || path::CaseKey(split->archive) != path::CaseKey(addon_.archive)) {
            throw SystemError(
                L"install the add-on from", {source},
                L"it does not lie inside the zip archive \"" + addon_.archive + L"\"; choose the add-on's folder again",
                ERROR_PATH_NOT_FOUND);
        }
        return split->inner;
    }

    const ArchiveIndex::Folder& RequireFolder(const std::wstring& inner) const {
        const ArchiveIndex::Folder* folder = index_.Find(inner);
        if (folder == nullptr) {
            throw SystemError(L"install the add-on from", {Through(addon_.archive, inner)},
                              L"the zip archive \"" + addon_.archive + L"\" holds no folder \"" + inner +
                                  L"\"; the archive may have changed: choose the add-on's folder again",
                              ERROR_PATH_NOT_FOUND);
        }
        return *folder;
    }

    void AddFilesInFolder(const std::wstring& inner, const std::wstring& destination) {
        const ArchiveIndex::Folder* folder = index_.Find(inner);
        // A missing folder, or one holding no ordinary file, is no reason to copy.
        if (folder == nullptr || !HoldsOrdinaryFile(*folder)) {
            return;
        }
        // The destination is made a full path before it is planned.
        const std::size_t into = builder_.AddDestination(path::Full(destination));
        builder_.AddStep(CopyKind::FilesInFolder, Through(addon_.archive, inner), into, kNoFolder);
        for (const ArchiveIndex::File& file : folder->files) {
            // Both indices are the destination, so these files may land only directly in it.
            AddFile(file, into, into);
        }
    }

    void AddWholeFolder(const std::wstring& inner, const std::wstring& destination) {
        const ArchiveIndex::Folder& top = RequireFolder(inner);
        const std::size_t into = builder_.AddDestination(path::Full(destination));
        // The add-on's own folder is copied under the plan's add-on name, for example "Plane" for
        // the top level of Plane.zip; any other folder keeps its own name.
        const std::wstring name = inner == addon_.inner ? builder_.Plan().addonName : top.name;
        const std::size_t copy = AddSubfolder(name, top.attributes, into, into);
        builder_.AddStep(CopyKind::WholeFolder, Through(addon_.archive, inner), into, copy);

        // Breadth first, so every folder is planned after the one it lies in.
        std::vector<std::pair<const ArchiveIndex::Folder*, std::size_t>> folders{{&top, copy}};
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const auto [folder, target] = folders[i];
            for (const ArchiveIndex::File& file : folder->files) {
                // Files and subfolders at any depth are checked against the top copy, not just
                // their parent.
                AddFile(file, target, copy);
            }
            for (const std::size_t sub : folder->subfolders) {
                const ArchiveIndex::Folder& subfolder = index_.At(sub);
                folders.emplace_back(&subfolder, AddSubfolder(subfolder.name, subfolder.attributes, target, copy));
            }
        }
    }

    bool HoldsOrdinaryFile(const ArchiveIndex::Folder& folder) const {
        for (const ArchiveIndex::File& file : folder.files) {
            // Ordinary means neither hidden nor system, the same test that decides whether a
            // FilesInFolder step runs.
            if ((archive_->Entries()[file.entry].attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0) {
                return true;
            }
        }
        return false;
    }

    std::size_t AddSubfolder(const std::wstring& name, DWORD attributes, std::size_t parent, std::size_t within) {
        // The name is checked before the builder records the folder.
        RequireWithin(name, parent, within);
        return builder_.AddSubfolder(parent, name, attributes);
    }

    void AddFile(const ArchiveIndex::File& file, std::size_t folder, std::size_t within) {
        const ZipEntry& entry = archive_->Entries()[file.entry];
        // Every entry to copy is known to unpack before the first byte is written.
        archive_->CheckExtractable(entry);
        RequireWithin(file.name, folder, within);
        builder_.AddFile(
            {std::make_shared<ZipEntryFile>(archive_, entry), file.name, entry.size, entry.lastWrite, entry.attributes},
            folder);
    }

    // The reader has made every entry name safe; this holds the line all the same:
    // nothing is written outside the folder its step writes into.
    void RequireWithin(const std::wstring& name, std::size_t parent, std::size_t within) const {
        const InstallationPlan& plan = builder_.Plan();
        const std::wstring destination = path::Join(plan.folders[parent].path, name);
        // A plain name has no separator or colon and is not "." or "..". For example, "..\x" fails
        // here, and the containment test below still has to pass.
        const bool plain =
            !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/:") == std::wstring::npos;
        if (!plain || !path::IsSameOrInside(destination, plan.folders[within].path)) {
            throw SystemError(
                L"install the add-on from", {addon_.archive},
                L"the name \"" + name + L"\" would be written outside \"" + path::Display(plan.folders[within].path) +
                    L"\", so the archive is unsafe to install; ask the add-on's author for a corrected one",
                ERROR_INVALID_NAME);
        }
    }

    // Kept by reference: the ArchivePath and index must outlive the planner, as they do in
    // PlanFromArchive.
    const ArchivePath& addon_;
    std::shared_ptr<const ZipArchive> archive_;
    const ArchiveIndex& index_;
    PlanBuilder builder_;
};

}  // namespace

InstallationPlan PlanFromArchive(const ArchivePath& addon, const std::wstring& simulatorRoot,
                                 const std::vector<InstallStep>& steps) {
    // The opened archive is moved into shared ownership so file readers can hold it.
    auto archive = std::make_shared<const ZipArchive>(ZipArchive::Open(addon.archive));
    // The install reads its own archive: the folder lists' copy may be read on another thread.
    const ArchiveIndex index(archive->Entries());
    ArchivePlanner planner(addon, simulatorRoot, std::move(archive), index);
    // Steps are planned in the given order, which sets the order of the plan's steps and files.
    for (const InstallStep& step : steps) {
        planner.Add(step);
    }
    return planner.Finish();
}

}  // namespace wingdock
