#include "ui/toolkit/FolderLines.h"

#include "engine/base/PathText.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace wingdock {
namespace {

// The line that leads to every drive; its path is empty.
FolderLine DrivesLine() {
    FolderLine line;
    line.label = kDrivesLabel;
    line.open = true;
    return line;
}

}  // namespace

void SortFolderNames(std::vector<std::wstring>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return path::NameBefore(a, b); });
}

std::vector<FolderLine> FolderLines(const std::wstring& path, const std::vector<std::wstring>& subfolderNames,
                                    const std::vector<std::wstring>& archiveNames) {
    std::vector<FolderLine> entries;
    const std::vector<std::wstring> chain = path::FolderChain(path);
    for (size_t i = 0; i < chain.size(); ++i) {
        std::wstring label = i == 0 ? chain[i] : chain[i].substr(chain[i - 1].size() + (i == 1 ? 0 : 1));
        entries.push_back({chain[i], std::move(label), static_cast<int>(i), true});
    }
    const std::wstring& open = chain.back();
    const int depth = static_cast<int>(chain.size());
    for (const std::wstring& name : subfolderNames) {
        entries.push_back({path::Join(open, name), name, depth, false});
    }
    for (const std::wstring& name : archiveNames) {
        entries.push_back({path::Join(open, name), name, depth, false, true});
    }
    return entries;
}

std::vector<FolderLine> UnderDrivesLine(std::vector<FolderLine> lines) {
    std::vector<FolderLine> under{DrivesLine()};
    under.reserve(lines.size() + 1);
    for (FolderLine& line : lines) {
        ++line.depth;
        under.push_back(std::move(line));
    }
    return under;
}

std::vector<FolderLine> DriveLines(const std::vector<MachineDrive>& drives) {
    std::vector<FolderLine> lines{DrivesLine()};
    for (const MachineDrive& drive : drives) {
        std::wstring root(1, static_cast<wchar_t>(std::towupper(drive.letter)));
        root += L":\\";
        std::wstring label = root;
        if (!drive.label.empty()) {
            label += L" [" + drive.label + L"]";
        }
        lines.push_back({std::move(root), std::move(label), 1, false});
    }
    return lines;
}

}  // namespace wingdock
