#pragma once
// A list of folders: the chain from the drive root down to the open folder, then the open
// folder's subfolders, each indented by its depth and shown with a folder picture.
// Double-click or Enter opens an entry; a single click or Up/Down only highlights.

#include "ui/Control.h"
#include "ui/FolderPath.h"

#include <functional>
#include <string>
#include <vector>

namespace wingdock {

class FolderList final : public ChildWindowControl {
public:
    // Opens the process's current folder (throws FileError if it cannot be read).
    explicit FolderList(const ControlLayout& layout);

    void Create(HWND parent, int id) override;

    // Full path of the open folder; no trailing backslash except at a drive root ("C:\").
    const std::wstring& Path() const noexcept { return path_; }

    // Opens `path`. Throws FileError, and changes nothing, when it cannot be read.
    void SetPath(const std::wstring& path);

    // Opens the current folder of the drive a DriveList text names ("y: [DATA]" -> the
    // drive's current folder, normally its root). Throws FileError as SetPath does.
    void SetDrive(const std::wstring& driveText);

    // Run whenever the open folder changes, by the user or by SetPath / SetDrive.
    void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    // What the list shows, top to bottom, and the highlighted line (-1 for none).
    const std::vector<FolderLine>& Entries() const noexcept { return entries_; }
    int Highlighted() const noexcept;

    // Makes entry `index` the open folder, as a double-click on it does.
    void Open(int index);

    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

    // Left edge of an entry's picture, in pixels from the list's left edge.
    static int IndentFor(int depth) noexcept;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Show(std::wstring path, std::vector<std::wstring> subfolders);
    void FillList();
    int OpenFolderIndex() const noexcept;

    std::wstring path_;
    std::vector<FolderLine> entries_;
    std::function<void()> onChange_;
};

}  // namespace wingdock
