#include "ui/RemovalTexts.h"
#include "ui/DateText.h"

#include "engine/base/PathText.h"

namespace wingdock {

std::wstring NoneInstalledText(const std::wstring& simulatorRoot) {
    return L"No add-on installed by Wingdock was found in \"" + simulatorRoot +
           L"\".\n\nAdd-ons installed before Wingdock kept a record of its installs, or by other means, are not "
           L"listed here.";
}

std::wstring DamagedRecordLine(const DamagedRecord& damaged) {
    const std::wstring where = damaged.damage.line == 0 ? L"" : L", line " + std::to_wstring(damaged.damage.line);
    return L"Damaged record \"" + damaged.name + L"\" (can't be removed" + where + L")";
}

std::wstring DamagedRecordText(const std::wstring& simulatorRoot, const DamagedRecord& damaged) {
    return L"The install record \"" + path::Display(RecordFileOf(simulatorRoot, damaged.name)) +
           L"\" is damaged, so Wingdock does not use it and can't remove what it names.\n\n" +
           DamageText(damaged.damage) +
           L".\n\nWingdock does not write records like this: another program, or an edit by hand, changed it. If you "
           L"don't need it, delete the record file by hand.";
}

std::wstring RemoveQuestionText(const InstallRecord& record) {
    return L"Remove " + record.addon + L", installed on " + ShortDate(record.installed) + L" from \"" + record.source +
           L"\"?\n\nIts " + std::to_wstring(record.files.size()) +
           L" files are taken out of the simulator's folders, and the files it replaced get their originals back. "
           L"A file changed since is left as it is.";
}

std::wstring LeftInPlaceText(const RemovalResult& result) {
    std::wstring sections;
    for (const SectionLeft& left : result.sectionsLeft) {
        sections += L"\n\nThe variation \"" + left.title + L"\" is still in " + left.config + L": " + left.why +
                    L", so Wingdock left the file as it is. Take the section out by hand if you want it gone.";
    }
    if (result.leftInPlace.empty()) {
        return sections.empty() ? std::wstring() : result.addonName + L" was removed." + sections;
    }
    std::wstring text = result.addonName +
                        L" was removed, but these files were changed since it was installed, so they were left as "
                        L"they are:\n";
    for (const LeftInPlace& file : result.leftInPlace) {
        text += L"\n" + file.path;
        if (!file.laterAddon.empty()) {
            text += L": replaced since by " + file.laterAddon + L"; removing " + file.laterAddon +
                    L" puts back what was there before both";
            if (!file.originalKeptAt.empty()) {
                text += L" (now kept as \"" + file.originalKeptAt + L"\")";
            }
        } else if (!file.originalKeptAt.empty()) {
            text += L": its original is kept as \"" + file.originalKeptAt + L"\"";
        }
    }
    return text + sections;
}

}  // namespace wingdock
