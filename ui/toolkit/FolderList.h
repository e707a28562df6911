#pragma once
// A list of folders: the chain from the drive root down to the open folder, then the open
// folder's subfolders, each indented by its depth and shown with a folder picture.
// Double-click or Enter opens an entry; a single click or Up/Down only highlights. A
// folder that can't be opened is reported in a warning box and the list stays as it was.
// A list made with Drives::Listed has a first line, Drives, that lists every drive.
// What the list reads comes from its FolderSource: by default the file system's folders;
// a source may add archives that open like folders, shown after the subfolders.
//
// A folder the user opens (and one OpenPath or SetDrive opens) is read on a thread of the
// list's own, since a slow drive or a large archive takes a while: meanwhile the list
// shows the wait cursor, keeps painting and answering, and takes no other open. When the
// read ends the list shows the new folder and raises its change event, or warns and stays
// as it was.

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Event.h"
#include "ui/toolkit/FolderLines.h"
#include "ui/toolkit/ResultTask.h"

#include "engine/base/SystemError.h"

#include <functional>
#include <memory>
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
    // Waits for a read under way, whose folder is then not shown.
    ~FolderList() override;

    void Create(HWND parent, int id) override;

    // Full path of the open folder; no trailing backslash except at a drive root ("C:\").
    const std::wstring& Path() const noexcept { return path_; }

    // Opens `path`, read on the calling thread: for setting the list up before the user
    // has it, and for tests. Throws SystemError, and changes nothing, when it cannot be
    // read. A read under way is dropped.
    void SetPath(const std::wstring& path);

    // Reads folders through `source` from now on, starting with the open folder again (on
    // the calling thread, as SetPath). Throws SystemError, and changes nothing, when that
    // can't be read through it. A read under way is dropped.
    void SetSource(FolderSource source);

    // What a read that failed runs instead of the list's own warning.
    using ReadFailed = std::function<void(const SystemError& error)>;

    // Starts opening the current folder of the drive a DriveList text names ("y: [DATA]"
    // -> the drive's current folder, normally its root), read as a line the user opens is.
    // When it can't be read, `failed` runs (on the list's thread) and the list stays as it
    // was. Throws SystemError when the text names no drive. Returns false, and starts
    // nothing, while another read is under way.
    bool SetDrive(const std::wstring& driveText, ReadFailed failed);

    // Run whenever the open folder changes, by the user, by SetPath, or when a read that
    // OpenPath or SetDrive started has ended.
    void OnChange(std::function<void()> handler) { changed_.Connect(std::move(handler)); }

    // True while a folder is read on the list's thread.
    bool Reading() const noexcept { return reading_ != nullptr; }

    // What the list shows, top to bottom, and the highlighted line (-1 for none).
    const std::vector<FolderLine>& Entries() const noexcept { return entries_; }
    int Highlighted() const noexcept;

    // Starts making entry `index` the open folder, as a double-click on it does; the
    // Drives line shows every drive instead, at once. A folder that can't be opened gets a
    // warning box. Nothing happens while another read is under way.
    void Open(int index);

    // Starts opening `path` (a folder, or an archive the source opens like one) as the
    // user's own choice: one that can't be opened gets the same warning box as a line that
    // can't, naming it and the system's reason, and the list stays as it was. Once the
    // list shows it (and has raised its change event), `opened` runs. Returns false, and
    // starts nothing, while another read is under way.
    bool OpenPath(const std::wstring& path, std::function<void()> opened = {});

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
    // What a read on the list's thread hands back once it has ended.
    struct Listed {
        std::wstring path;              // the full path
        std::vector<FolderLine> lines;  // what the list then shows
    };
    // What is done with a read's outcome on the window's thread.
    struct Read {
        std::function<void()> opened;  // run once shown
        ReadFailed failed;             // run instead of the warning when it fails
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Reads `path` on the list's thread; false when a read is under way already.
    bool StartRead(std::wstring path, std::function<void()> opened, ReadFailed failed);
    void OnReadEnded(WPARAM number);
    // Shows what `finish` returns, or reports why it failed, as `read` asks.
    void Conclude(const Read& read, const std::function<Listed()>& finish);
    void DropRead();
    void ShowCursorForState();
    void ShowOpened(std::wstring full, std::vector<FolderLine> lines);
    void Show(std::wstring path, std::vector<FolderLine> lines);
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
    Read read_;              // what to do with the outcome of the read under way
    WPARAM readNumber_ = 0;  // counts the reads, so the end of a dropped one is told apart
    std::unique_ptr<ResultTask<Listed>> lastRead_;  // the read that ended last, its thread perhaps still exiting
    std::unique_ptr<ResultTask<Listed>> reading_;   // last: ends first, while the rest is still there
};

}  // namespace wingdock
