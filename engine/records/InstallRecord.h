#pragma once
// The record an install leaves in the simulator's root, so it can be removed again: in
// the folder "Wingdock", a plain UTF-8 text file per install ("<record name>.txt") naming
// every file it wrote (added, or replacing one that was there) with its size and CRC-32,
// and the folders it created; beside it, a folder of the same name keeps the originals of
// the files it replaced, under their paths relative to the root.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock {

// The folder in the simulator's root that holds the records.
inline constexpr std::wstring_view kRecordsFolder = L"Wingdock";

struct RecordedFile {
    std::wstring path;  // relative to the simulator's root
    bool replaced = false;
    std::uint64_t size = 0;  // what the install wrote
    std::uint32_t crc32 = 0;
    std::uint64_t originalSize = 0;  // replaced: what was there before, kept with the record
    std::uint32_t originalCrc32 = 0;

    bool operator==(const RecordedFile&) const = default;
};

// A variation ([fltsim.N]) the install added to an aircraft's aircraft.cfg: removed again
// by its title, whatever its number is by then.
struct RecordedSection {
    std::wstring config;  // the aircraft.cfg (or sim.cfg), relative to the simulator's root
    std::wstring title;

    bool operator==(const RecordedSection&) const = default;
};

struct InstallRecord {
    std::wstring name;    // of the record's file without ".txt", and of its originals' folder
    std::wstring addon;   // the add-on's name
    std::wstring source;  // where it was installed from, as the user would name it
    bool fromArchive = false;
    FILETIME installed{};  // UTC
    std::vector<RecordedFile> files;
    std::vector<std::wstring> createdFolders;  // relative to the root, each before the folders inside it
    std::vector<RecordedSection> sections;     // variations added to aircraft.cfg files
    std::vector<std::wstring> titles;          // what the simulator calls the aircraft installed, for the user

    bool operator==(const InstallRecord& other) const;
};

// A file a new install replaces that a recorded install wrote, and whose install that was.
struct ReplacedFrom {
    std::wstring path;   // the file, relative to the simulator's root
    std::wstring addon;  // the add-on whose install wrote it
    FILETIME installed{};
};

// Why a record's text can't be used: its first bad line (counted from 1; 0 when the
// fault is the text as a whole) and what is wrong there.
struct RecordDamage {
    std::size_t line = 0;
    std::wstring why;

    bool operator==(const RecordDamage&) const = default;
};

// What a text file in the records folder holds: a record, or a record's text that can't be
// used (cut short, edited, or naming paths outside the simulator's folder), or neither
// (a file that is not a record at all).
struct ParsedRecord {
    std::optional<InstallRecord> record;
    std::optional<RecordDamage> damage;
};

// A record file that holds a record's title but can't be used.
struct DamagedRecord {
    std::wstring name;  // of the record's file without ".txt"
    RecordDamage damage;
};

// The record as its text file holds it.
std::string FormatRecord(const InstallRecord& record);

// Reads a record's text (the record's name is given, since the text does not hold it).
// A record is a stranger's input: anyone who can write into the simulator's folder can
// put one there. So every path in it, of a file, a kept original or a folder, must be
// relative to the simulator's root by RelativePathProblem's rules and must not lead into
// the records folder; a record with one that is not is damaged, and none of it is used.
ParsedRecord ParseRecord(std::string_view text, std::wstring name);

// Why a path in a record can't be used; nothing when it can.
std::optional<std::wstring> RecordPathProblem(std::wstring_view path);

// The same for the aircraft.cfg a recorded variation was added to: also only a file named
// aircraft.cfg or sim.cfg, the only files a removal edits.
std::optional<std::wstring> RecordedConfigProblem(std::wstring_view path);

// "line 9: the path ..." or the reason alone for the text as a whole.
std::wstring DamageText(const RecordDamage& damage);

// A record's name: its date and time (UTC) and the add-on's name, so the folder lists the
// records in the order they were made; characters a file name can't hold become "_".
std::wstring RecordName(FILETIME installed, std::wstring_view addon);

// Where the records of the simulator at `simulatorRoot` lie (extended-length paths).
std::wstring RecordsFolderOf(const std::wstring& simulatorRoot);
std::wstring RecordFileOf(const std::wstring& simulatorRoot, std::wstring_view name);
std::wstring OriginalsFolderOf(const std::wstring& simulatorRoot, std::wstring_view name);

// A file in the records folder larger than this is no record Wingdock wrote (a record
// takes about a hundred bytes a file): it is passed over unread.
inline constexpr std::uint64_t kLargestRecord = 16 * 1024 * 1024;

struct RecordsFolder {
    std::vector<InstallRecord> records;  // newest first
    std::vector<DamagedRecord> damaged;  // by name
};

// Every record in the simulator's root, and the record files that can't be used; a file
// there that is not a record, or is larger than kLargestRecord, is passed over. Throws
// SystemError when the folder can't be read.
RecordsFolder ReadRecordsFolder(const std::wstring& simulatorRoot);

// ReadRecordsFolder's usable records alone, newest first.
std::vector<InstallRecord> ReadRecords(const std::wstring& simulatorRoot);

}  // namespace wingdock
