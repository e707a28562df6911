#pragma once
// A list of folders: the chain from the drive root down to the open folder, then the open
// folder's subfolders, each indented by its depth and shown with a folder picture.
// Double-click or Enter opens an entry; a single click or Up/Down only highlights. A
// folder that can't be opened is reported in a warning box and the list stays as it was.
// A list made with Drives::Listed has a first line, Drives, that lists every drive.
// What the list reads comes from its FolderSource: by default the file system's folders;
// a source may add archives that open like folders, shown after the subfolders.

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Event.h"
#include "ui/toolkit/FolderLines.h"

#include "engine/base/SystemError.h"

#include <functional>
#include <string>
#include <vector>

namespace wingdock {

// What a folder list shows inside one folder.
struct FolderListing {
    std::vector<std::wstring> subfolders;  // sorted
    std::vector<std::wstring> archives;    // files that open like folders, sorted
};

struct FolderSource {
    // Lists the folder at a full path; throws SystemError when it can't be read.
    std::function<FolderListing(const std::wstring& fullPath)> list;
    // True when a full path names an archive rather than a folder.
    std::function<bool(const std::wstring& fullPath)> isArchive;
};

// The file system's folders, no archives.
FolderSource DiskFolders();

class FolderList final : public ChildWindowControl {
public:
    enum class Drives { Hidden, Listed };

    // Opens the process's current folder (throws SystemError if it cannot be read).
    explicit FolderList(const ControlLayout& layout, Drives drives = Drives::Hidden);

    void Create(HWND parent, int id) override;

    // Full path of the open folder; no trailing backslash except at a drive root ("C:\").
    const std::wstring& Path() const noexcept { return path_; }

    // Opens `path`. Throws SystemError, and changes nothing, when it cannot be read.
    void SetPath(const std::wstring& path);

    // Reads folders through `source` from now on, starting with the open folder again.
    // Throws SystemError, and changes nothing, when that can't be read through it.
    void SetSource(FolderSource source);

    // Opens the current folder of the drive a DriveList text names ("y: [DATA]" -> the
    // drive's current folder, normally its root). Throws SystemError as SetPath does.
    void SetDrive(const std::wstring& driveText);

    // Run whenever the open folder changes, by the user or by SetPath / SetDrive.
    void OnChange(std::function<void()> handler) { changed_.Connect(std::move(handler)); }

    // What the list shows, top to bottom, and the highlighted line (-1 for none).
    const std::vector<FolderLine>& Entries() const noexcept { return entries_; }
    int Highlighted() const noexcept;

    // Makes entry `index` the open folder, as a double-click on it does; the Drives line
    // shows every drive instead. A folder that can't be opened gets a warning box.
    void Open(int index);

    // Opens `path` (a folder, or an archive the source opens like one) as the user's own
    // choice: one that can't be opened gets the same warning box as a line that can't,
    // naming it and the system's reason, and the list stays as it was. Returns whether
    // it opened.
    bool OpenPath(const std::wstring& path);

    // True while the Drives line is open and the list shows the drives; Path() then
    // still names the folder open before.
    bool ShowingDrives() const noexcept { return showingDrives_; }

    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

    // Left edge of an entry's picture, in pixels from the list's left edge at 96 DPI (the
    // list draws it at its DPI's scale).
    static int IndentFor(int depth) noexcept;

protected:
    void OnScaleChanged() override;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowOpened(std::wstring full, FolderListing listing);
    void Show(std::wstring path, const FolderListing& listing);
    void ShowDrives();
    void FillList();
    int LineToHighlight() const noexcept;
    void WarnNotOpened(const SystemError& error) const;

    FolderSource source_;
    std::wstring path_;
    std::vector<FolderLine> entries_;
    Event<> changed_;
    Drives drives_;
    bool showingDrives_ = false;
};

}  // namespace wingdock
