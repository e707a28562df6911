#include "engine/zip/ZipNames.h"

#include <windows.h>

#include <algorithm>

#include "engine/base/PathText.h"

namespace wingdock::zip {
namespace {

constexpr UINT kCodePage437 = 437;

std::wstring Quoted(std::wstring_view name) { return L"\"" + std::wstring(name) + L"\""; }

std::wstring Decode(UINT codePage, DWORD flags, std::string_view raw) {
    const int length = static_cast<int>(raw.size());
    const int size = MultiByteToWideChar(codePage, flags, raw.data(), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(size, 0)), L'\0');
    if (size > 0) {
        MultiByteToWideChar(codePage, flags, raw.data(), length, text.data(), size);
    }
    return text;
}

bool ForbiddenCharacter(wchar_t c) {
    return c < 0x20 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, with any extension.
bool DeviceName(std::wstring_view component) {
    std::wstring stem(component.substr(0, component.find(L'.')));
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; });
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"}) {
        if (stem == device) {
            return true;
        }
    }
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) && stem[3] >= L'1' &&
           stem[3] <= L'9';
}

// A name that would land outside the folder it is unpacked into.
NameProblem Unsafe(std::wstring_view shown, std::wstring_view why) {
    return {ArchiveFault::Unsafe, L"the entry " + Quoted(shown) + L" " + std::wstring(why)};
}

// A name Windows can't hold.
NameProblem Unfit(std::wstring_view shown, std::wstring_view why) {
    return {ArchiveFault::NameUnfit, L"the entry " + Quoted(shown) + L" " + std::wstring(why)};
}

// One name an entry needs on disk: its own, or a folder above it.
struct NameUse {
    std::wstring key;   // upper case
    std::wstring name;  // as spelled
    bool asFolder = false;
    const ZipEntry* entry = nullptr;
};

}  // namespace

std::optional<std::wstring> DecodeName(std::string_view raw, bool utf8) {
    if (!utf8) {
        return Decode(kCodePage437, 0, raw);
    }
    std::wstring text = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, raw);
    if (text.empty() && !raw.empty()) {
        return std::nullopt;
    }
    return text;
}

EntryName ParseName(std::wstring_view decoded) {
    std::wstring shown(decoded);
    std::replace(shown.begin(), shown.end(), L'/', L'\\');

    EntryName result;
    if (shown.starts_with(L'\\')) {
        result.problem = Unsafe(shown, L"has an absolute name, so it would land outside the chosen folder");
        return result;
    }
    const auto letter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    if (shown.size() >= 2 && letter(shown[0]) && shown[1] == L':') {
        result.problem = Unsafe(shown, L"names a drive, so it would land outside the chosen folder");
        return result;
    }
    result.isFolder = shown.ends_with(L'\\');

    for (size_t start = 0; start < shown.size();) {
        const size_t end = std::min(shown.find(L'\\', start), shown.size());
        const std::wstring_view component = std::wstring_view(shown).substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == L".") {
            continue;
        }
        if (component == L"..") {
            result.problem = Unsafe(shown, L"climbs out of the folder it is unpacked into with \"..\"");
            return result;
        }
        const auto bad = std::find_if(component.begin(), component.end(), ForbiddenCharacter);
        if (bad != component.end()) {
            const std::wstring character = *bad < 0x20 ? L"a control character" : Quoted(std::wstring(1, *bad));
            result.problem = Unfit(shown, L"holds " + character + L", which Windows does not allow in names");
            return result;
        }
        if (component.ends_with(L'.') || component.ends_with(L' ')) {
            result.problem = Unfit(shown, L"has a name ending in a dot or a space, which Windows does not keep");
            return result;
        }
        if (DeviceName(component)) {
            result.problem = Unfit(shown, L"uses a name Windows keeps for a device (such as CON or NUL)");
            return result;
        }
        if (!result.path.empty()) {
            result.path += L'\\';
        }
        result.path += component;
    }
    if (result.path.empty()) {
        result.problem = Unfit(shown, L"has no name");
    }
    return result;
}

std::optional<NameProblem> FindNameClash(const std::vector<ZipEntry>& entries) {
    std::vector<NameUse> uses;
    uses.reserve(entries.size() * 2);
    for (const ZipEntry& entry : entries) {
        uses.push_back({path::CaseKey(entry.name), entry.name, entry.isFolder, &entry});
        for (size_t at = entry.name.find(L'\\'); at != std::wstring::npos; at = entry.name.find(L'\\', at + 1)) {
            const std::wstring folder = entry.name.substr(0, at);
            uses.push_back({path::CaseKey(folder), folder, true, &entry});
        }
    }
    // Within one name, files come first: a folder may be needed many times, a file only once.
    std::stable_sort(uses.begin(), uses.end(), [](const NameUse& a, const NameUse& b) {
        return a.key != b.key ? a.key < b.key : (!a.asFolder && b.asFolder);
    });
    for (size_t i = 0; i + 1 < uses.size(); ++i) {
        const NameUse& file = uses[i];
        const NameUse& other = uses[i + 1];
        if (file.asFolder || file.key != other.key) {
            continue;
        }
        if (!other.asFolder) {
            if (file.name == other.name) {
                return NameProblem{ArchiveFault::Ambiguous, L"the entry " + Quoted(file.name) +
                                                                L" is in the archive twice, so it is unclear which "
                                                                L"one to unpack"};
            }
            return NameProblem{ArchiveFault::NameUnfit, L"the entries " + Quoted(file.name) + L" and " +
                                                            Quoted(other.name) +
                                                            L" differ only in letter case, and Windows can't hold "
                                                            L"both in one folder"};
        }
        return NameProblem{ArchiveFault::NameUnfit, L"the entry " + Quoted(file.name) + L" is a file, but the entry " +
                                                        Quoted(other.entry->name) +
                                                        L" needs a folder of that name, and Windows can't hold both"};
    }
    return std::nullopt;
}

}  // namespace wingdock::zip
