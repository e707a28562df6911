/*
 * Writes an install record as tab-separated UTF-8 text, reads it back, and finds every record file
 * under a simulator's root. FormatRecord emits a fixed title, name-value lines, and one line per
 * written file, created folder, added variation and title. ParseRecord accepts only text that
 * starts with that title, splits each line on tabs with Fields, and stops at the first bad line
 * with a RecordDamage naming it. ReadRecordsFolder reads each ".txt" in the records folder that is
 * no larger than kLargestRecord and parses it under its file name. It then sorts usable records
 * newest first and damaged ones by name. RecordName, RecordFileOf and OriginalsFolderOf derive the
 * names and paths that a record and its kept originals share.
 */
#include "engine/records/InstallRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SafeRelativePath.h"
#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/files/ReadOnlyFile.h"

namespace wingdock {
namespace {

// ParseRecord treats text as a record only when it begins with exactly this, so changing it makes
// every record already written unreadable, neither a record nor damaged.
constexpr std::string_view kTitle = "# Wingdock install record: what one install wrote into the simulator's folders,";
constexpr std::wstring_view kRecordEnding = L".txt";
// Only this many characters of the add-on's name go into a record's name.
constexpr std::size_t kLongestAddonInName = 60;

// Eight zero-padded lowercase hex digits, so 0x1a2b becomes "00001a2b"; NumberIn with base 16
// reads it back.
std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(value));
    return text;
}

std::string Iso(FILETIME utc) {
    SYSTEMTIME time{};
    FileTimeToSystemTime(&utc, &time);
    char text[32];
    // To the millisecond, so installs made within one second keep their order.
    std::snprintf(text, sizeof(text), "%04u-%02u-%02uT%02u:%02u:%02u.%03uZ", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    return text;
}

// Reads what Iso writes; all seven fields must match. SystemTimeToFileTime turns down impossible
// values such as month 13, and such a date then counts as no date.
std::optional<FILETIME> FromIso(std::string_view text) {
    SYSTEMTIME time{};
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    // sscanf needs a NUL-terminated string, and the view is a slice of the record's whole text.
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u.%3uZ", &year, &month, &day, &hour, &minute, &second,
                    &millisecond) != 7) {
        return std::nullopt;
    }
    time.wMilliseconds = static_cast<WORD>(millisecond);
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    FILETIME utc{};
    if (!SystemTimeToFileTime(&time, &utc)) {
        return std::nullopt;
    }
    return utc;
}

// The whole text must be the number: "12x" fails the end check, empty text fails, and a value too
// large for Number gives an error.
template <typename Number>
std::optional<Number> NumberIn(std::string_view text, int base) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Keeps empty fields, so "a\t\tb" gives "a", "", "b"; a line without a tab gives one field, so the
// result is never empty.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// One "file" line: added or replaced, the size and CRC-32 written, for a replaced file the
// original's, and the path last. Says why when the line is not one.
std::optional<std::wstring> FileFrom(const std::vector<std::string_view>& fields, RecordedFile& file) {
    // The fields are the key, added or replaced, size, CRC, original size, original CRC and path.
    // For an added file, fields 4 and 5 are written empty and never read.
    if (fields.size() != 7 || (fields[1] != "added" && fields[1] != "replaced")) {
        return L"it is not a file's line (\"file\", added or replaced, two numbers, two more, and a path)";
    }
    file.replaced = fields[1] == "replaced";
    const auto size = NumberIn<std::uint64_t>(fields[2], 10);
    const auto crc = NumberIn<std::uint32_t>(fields[3], 16);
    if (!size || !crc) {
        return L"the file's size or CRC-32 is not a number";
    }
    file.size = *size;
    file.crc32 = *crc;
    if (file.replaced) {
        const auto originalSize = NumberIn<std::uint64_t>(fields[4], 10);
        const auto originalCrc = NumberIn<std::uint32_t>(fields[5], 16);
        if (!originalSize || !originalCrc) {
            return L"the replaced file's original size or CRC-32 is not a number";
        }
        file.originalSize = *originalSize;
        file.originalCrc32 = *originalCrc;
    }
    file.path = FromUtf8(fields[6]);
    // The path is checked last; its problem, if it has one, becomes the line's reason, and nothing
    // means the line is good.
    return RecordPathProblem(file.path);
}

bool Before(const FILETIME& first, const FILETIME& second) { return CompareFileTime(&first, &second) < 0; }

}  // namespace

// FILETIME has no operator==, so the install time is compared through CompareFileTime and every
// other field directly.
bool InstallRecord::operator==(const InstallRecord& other) const {
    return name == other.name && addon == other.addon && source == other.source && fromArchive == other.fromArchive &&
           CompareFileTime(&installed, &other.installed) == 0 && files == other.files &&
           createdFolders == other.createdFolders && sections == other.sections && titles == other.titles;
}

std::string FormatRecord(const InstallRecord& record) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + a string.
    std::string text(kTitle);
    // Joins the fields with tabs and ends each line with CRLF.
    const auto line = [&text](std::initializer_list<std::string_view> fields) {
        bool first = true;
        for (const std::string_view field : fields) {
            text.append(first ? "" : "\t").append(field);
            first = false;
        }
        text.append("\r\n");
    };
    // The title's second line starts with '#', so ParseRecord skips it like the column headings
    // below.
    text.append("\r\n# kept so that it can be removed again. Lines are tab-separated.\r\n");
    line({"add-on", ToUtf8(record.addon)});
    line({"from", ToUtf8(record.source)});
    line({"from-kind", record.fromArchive ? "zip archive" : "folder"});
    line({"installed", Iso(record.installed)});
    // The count lets ParseRecord tell a whole record from one cut short after its last file line.
    line({"files", std::to_string(record.files.size())});
    line({"# file", "added or replaced", "size", "CRC-32", "original's size", "original's CRC-32",
          "path in the simulator"});
    for (const RecordedFile& file : record.files) {
        // An added file gets two empty fields, so every file line still has seven.
        const std::string originalSize = file.replaced ? std::to_string(file.originalSize) : "";
        const std::string originalCrc = file.replaced ? Hex(file.originalCrc32) : "";
        line({"file", file.replaced ? "replaced" : "added", std::to_string(file.size), Hex(file.crc32), originalSize,
              originalCrc, ToUtf8(file.path)});
    }
    line({"# folder", "created by the install, in the simulator"});
    for (const std::wstring& folder : record.createdFolders) {
        line({"folder", ToUtf8(folder)});
    }
    // The section heading is written only when there is a section to follow it.
    if (!record.sections.empty()) {
        line({"# section", "the aircraft.cfg a variation was added to", "its title"});
    }
    for (const RecordedSection& section : record.sections) {
        line({"section", ToUtf8(section.config), ToUtf8(section.title)});
    }
    for (const std::wstring& title : record.titles) {
        line({"title", ToUtf8(title)});
    }
    return text;
}

// Refused when RelativePathProblem rejects the path, or when its first name equals the records
// folder's, ignoring case. "wingdock\x.txt" is refused, while "Other\Wingdock" is not. With no
// separator, npos takes the whole path, so "Wingdock" alone is refused too.
std::optional<std::wstring> RecordPathProblem(std::wstring_view path) {
    const std::wstring shown = L"the path \"" + std::wstring(path) + L"\" ";
    if (const std::optional<PathProblem> problem = RelativePathProblem(path)) {
        return shown + problem->why;
    }
    const std::size_t separator = path.find_first_of(L"\\/");
    if (path::SameIgnoringCase(path.substr(0, separator), kRecordsFolder)) {
        return shown + L"leads into Wingdock's own records folder";
    }
    return std::nullopt;
}

// Only the last name is checked, so "SimObjects\A\AIRCRAFT.CFG" passes.
std::optional<std::wstring> RecordedConfigProblem(std::wstring_view path) {
    if (std::optional<std::wstring> problem = RecordPathProblem(path)) {
        return problem;
    }
    const std::wstring name(path::LastName(std::wstring(path)));
    if (!path::SameIgnoringCase(name, L"aircraft.cfg") && !path::SameIgnoringCase(name, L"sim.cfg")) {
        return L"the path \"" + std::wstring(path) + L"\" is no aircraft.cfg, the only file a removal edits";
    }
    return std::nullopt;
}

std::wstring DamageText(const RecordDamage& damage) {
    return damage.line == 0 ? damage.why : L"line " + std::to_wstring(damage.line) + L": " + damage.why;
}

// Text without the title yields neither a record nor damage, and the caller passes over it.
ParsedRecord ParseRecord(std::string_view text, std::wstring name) {
    if (!text.starts_with(kTitle)) {
        return {};
    }
    const auto damaged = [](std::size_t line, std::wstring why) {
        return ParsedRecord{std::nullopt, RecordDamage{line, std::move(why)}};
    };
    InstallRecord record;
    record.name = std::move(name);
    bool dated = false;
    std::optional<std::size_t> fileCount;
    std::size_t number = 0;
    // Lines are split on LF and a trailing CR is dropped, so both endings work. Blank and '#'
    // lines are counted too, so numbers match an editor's.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        // Safe to index because Fields always returns at least one field.
        const std::string_view key = fields[0];
        if (key == "file") {
            RecordedFile file;
            if (std::optional<std::wstring> why = FileFrom(fields, file)) {
                return damaged(number, std::move(*why));
            }
            record.files.push_back(std::move(file));
        } else if (key == "section") {
            if (fields.size() != 3 || fields[2].empty()) {
                return damaged(number, L"it is not a section's line (\"section\", a path and a title)");
            }
            RecordedSection section{FromUtf8(fields[1]), FromUtf8(fields[2])};
            if (std::optional<std::wstring> why = RecordedConfigProblem(section.config)) {
                return damaged(number, std::move(*why));
            }
            record.sections.push_back(std::move(section));
        } else if (fields.size() != 2) {
            return damaged(number, L"it is not a record's line (a name, a tab and a value)");
        } else if (key == "add-on") {
            record.addon = FromUtf8(fields[1]);
        } else if (key == "from") {
            record.source = FromUtf8(fields[1]);
        } else if (key == "from-kind") {
            // Any value but "zip archive" counts as a folder.
            record.fromArchive = fields[1] == "zip archive";
        } else if (key == "installed") {
            // The last "installed" line decides: a bad one clears dated even after a good one.
            const std::optional<FILETIME> installed = FromIso(fields[1]);
            dated = installed.has_value();
            record.installed = installed.value_or(FILETIME{});
        } else if (key == "files") {
            // A count that is not a number leaves nothing, which never equals the number of files,
            // so the check below marks the record damaged.
            fileCount = NumberIn<std::size_t>(fields[1], 10);
        } else if (key == "folder") {
            std::wstring folder = FromUtf8(fields[1]);
            if (std::optional<std::wstring> why = RecordPathProblem(folder)) {
                return damaged(number, std::move(*why));
            }
            record.createdFolders.push_back(std::move(folder));
        } else if (key == "title") {
            // Titles are not checked as paths, since they are only shown to the user.
            record.titles.push_back(FromUtf8(fields[1]));
        }
    }
    // A record cut short, or written by hand, is not taken for one.
    if (!dated) {
        return damaged(0, L"it says not when the add-on was installed");
    }
    if (record.addon.empty()) {
        return damaged(0, L"it names no add-on");
    }
    // A missing or unreadable count is an empty optional and compares unequal here.
    if (fileCount != record.files.size()) {
        return damaged(0, L"it lists " + std::to_wstring(record.files.size()) +
                              L" files, but its count of files says otherwise, so it was cut short or edited");
    }
    return {std::move(record), std::nullopt};
}

// The stamp is "YYYY-MM-DD hhmmss " followed by the name. For the add-on "A/B: C. ", '/' and ':'
// become "_", giving "A_B_ C. ", and the trailing '.' and ' ' are trimmed to "A_B_ C". A name that
// ends up empty becomes "add-on".
std::wstring RecordName(FILETIME installed, std::wstring_view addon) {
    SYSTEMTIME time{};
    FileTimeToSystemTime(&installed, &time);
    wchar_t stamp[32];
    std::swprintf(stamp, std::size(stamp), L"%04u-%02u-%02u %02u%02u%02u ", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond);
    std::wstring name(addon.substr(0, std::min(addon.size(), kLongestAddonInName)));
    std::replace_if(
        name.begin(), name.end(),
        [](wchar_t c) { return c < 0x20 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos; },
        L'_');
    // Windows file names cannot end in a dot or a space.
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) {
        name.pop_back();
    }
    return stamp + (name.empty() ? std::wstring(L"add-on") : name);
}

// Everything else is built on this path, so a record's "<name>.txt" and its originals folder
// "<name>" lie side by side in it.
std::wstring RecordsFolderOf(const std::wstring& simulatorRoot) {
    return path::ExtendedFrom(path::Join(simulatorRoot, kRecordsFolder));
}

std::wstring RecordFileOf(const std::wstring& simulatorRoot, std::wstring_view name) {
    return path::Join(RecordsFolderOf(simulatorRoot), std::wstring(name) + std::wstring(kRecordEnding));
}

std::wstring OriginalsFolderOf(const std::wstring& simulatorRoot, std::wstring_view name) {
    return path::Join(RecordsFolderOf(simulatorRoot), name);
}

RecordsFolder ReadRecordsFolder(const std::wstring& simulatorRoot) {
    const std::wstring folder = RecordsFolderOf(simulatorRoot);
    RecordsFolder found;
    ForEachEntry(folder, L"*", [&](const FolderEntry& entry) {
        // Folders, files with other endings and files already listed as too large are skipped
        // without being opened.
        if (entry.IsFolder() || !path::EndsWithIgnoringCase(entry.name, kRecordEnding) || entry.size > kLargestRecord) {
            return true;
        }
        try {
            const ReadOnlyFile file = ReadOnlyFile::Open(path::Join(folder, entry.name), L"read the install record");
            // The size is checked again on the open file, since the file can grow between listing
            // and opening.
            if (file.Size() > kLargestRecord) {
                return true;  // grown since it was listed
            }
            std::string text(static_cast<std::size_t>(file.Size()), '\0');
            file.ReadAt(0, std::span<char>(text), L"read the install record");
            // The name is the listed name minus its last four characters, because the ending
            // matched ignoring case.
            std::wstring name = entry.name.substr(0, entry.name.size() - kRecordEnding.size());
            ParsedRecord parsed = ParseRecord(text, name);
            if (parsed.record) {
                found.records.push_back(std::move(*parsed.record));
            } else if (parsed.damage) {
                found.damaged.push_back({std::move(name), std::move(*parsed.damage)});
            }
        } catch (const SystemError&) {
            // A record that can't be read is passed over like any other file.
        }
        return true;
    });
    // Later installs come first; a stable sort keeps records with equal times in listing order.
    std::stable_sort(found.records.begin(), found.records.end(),
                     [](const InstallRecord& a, const InstallRecord& b) { return Before(b.installed, a.installed); });
    std::sort(found.damaged.begin(), found.damaged.end(),
              [](const DamagedRecord& a, const DamagedRecord& b) { return path::NameBefore(a.name, b.name); });
    return found;
}

// Damaged records are dropped here.
std::vector<InstallRecord> ReadRecords(const std::wstring& simulatorRoot) {
    return ReadRecordsFolder(simulatorRoot).records;
}

}  // namespace wingdock
