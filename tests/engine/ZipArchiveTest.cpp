#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/zip/ArchiveIndex.h"
#include "engine/zip/ZipArchive.h"
#include "engine/zip/ZipNames.h"
#include "support/TempFolder.h"
#include "support/ZipWriter.h"

// The archives are written at build time by tests/archives/make_zip_archives.py
// into a folder beside this test program (see tests/CMakeLists.txt).

namespace wingdock {
namespace {

std::wstring ArchivePath(const char* name) {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    std::wstring path(buffer, length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + FromUtf8(WINGDOCK_ZIP_ARCHIVES) + L"\\" + FromUtf8(name);
}

// The same data as the script's noise(): xorshift32 from the same seed.
std::string Noise(size_t size) {
    std::uint32_t x = 2463534242u;
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<char>(x & 0xFF);
    }
    return bytes;
}

// The same text as the script's lines().
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    return text;
}

struct ExpectedEntry {
    std::wstring name;
    bool isFolder;
    std::string content;
};

// The add-on every well-formed archive holds (the script's FILES).
const std::vector<ExpectedEntry>& AddonEntries() {
    static const std::vector<ExpectedEntry> entries = {
        {L"aircraft.cfg", false, "[fltsim.0]\r\ntitle=Wingdock Test Cub\r\n"},
        {L"model", true, ""},
        {L"model\\cub.mdl", false, Noise(70000)},
        {L"texture", true, ""},
        {L"texture\\readme.txt", false, Lines(20000)},
        {L"texture\\empty.txt", false, ""},
    };
    return entries;
}

std::string Unpack(const ZipArchive& archive, const ZipEntry& entry) {
    std::string data;
    archive.Extract(entry, [&](std::span<const char> chunk) { data.append(chunk.data(), chunk.size()); });
    return data;
}

const ZipEntry& EntryNamed(const ZipArchive& archive, const std::wstring& name) {
    for (const ZipEntry& entry : archive.Entries()) {
        if (entry.name == name) {
            return entry;
        }
    }
    throw std::runtime_error("no entry " + ToUtf8(name));
}

bool Contains(const std::wstring& text, const std::wstring& fragment) {
    return text.find(fragment) != std::wstring::npos;
}

TEST(ZipArchive, WellFormedArchivesYieldEveryEntryByteForByte) {
    struct Case {
        const char* archive;
        std::uint16_t method;  // of the files
        bool dataDescriptors;  // written to a stream that can't seek back
    };
    const Case cases[] = {
        {"stored.zip", 0, false},
        {"deflated.zip", 8, false},
        {"descriptor.zip", 8, true},
        {"comment.zip", 8, false},      // a 3 KB comment with a false end-record signature in it
        {"zip64-local.zip", 8, false},  // ZIP64 extra fields in the local headers
        {"zip64.zip", 8, false},        // ZIP64 directory fields, end record and locator
        // Bytes after the end record: zeros to a block of 10,240 (bsdtar writing to a pipe),
        // also after ZIP64 records, and junk holding a false end-record signature.
        {"padded.zip", 8, false},
        {"zip64-padded.zip", 8, false},
        {"junk-after.zip", 8, false},
        {"comment-cut.zip", 8, false},  // a comment shorter than its declared length
        // The end record as far from the end as it is looked for: a comment of 65,500 bytes
        // and 5,000 bytes of padding after it, and 70,000 bytes of junk after no comment.
        {"long-comment-padded.zip", 8, false},
        {"junk-64k-after.zip", 8, false},
        {"dot-slash.zip", 8, false},  // "./" first, and every name after it starting with "./"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        EXPECT_EQ(archive.Path(), ArchivePath(c.archive));
        const std::vector<ExpectedEntry>& expected = AddonEntries();
        ASSERT_EQ(archive.Entries().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const ZipEntry& entry = archive.Entries()[i];
            SCOPED_TRACE(ToUtf8(expected[i].name));
            EXPECT_EQ(entry.name, expected[i].name);
            EXPECT_EQ(entry.isFolder, expected[i].isFolder);
            EXPECT_EQ(entry.size, expected[i].content.size());
            EXPECT_EQ((entry.flags & 0x08) != 0, c.dataDescriptors);
            if (!entry.isFolder) {
                EXPECT_EQ(entry.method, c.method);
            }
            const std::string data = Unpack(archive, entry);
            EXPECT_EQ(data.size(), expected[i].content.size());
            EXPECT_TRUE(data == expected[i].content);
        }
    }
}

TEST(ZipArchive, NamesBecomeRelativeWindowsPaths) {
    struct Case {
        const char* archive;
        std::vector<std::pair<std::wstring, std::string>> entries;  // name, content
    };
    const Case cases[] = {
        // Flag bit 11 set by the writer.
        {"utf8.zip", {{L"Ñandú\\ñandú.txt", "Ñandú"}, {L"日本語\\飛行機.cfg", "jet"}}},
        // No flag: code page 437; the second name comes from Info-ZIP's UTF-8 name field.
        {"cp437.zip", {{L"╔═╗ Ñandú.txt", "box"}, {L"Café ✈.txt", "cafe"}}},
        // "./Gauges//needle.gau" and "texture\\cub.bmp".
        {"separators.zip", {{L"Gauges\\needle.gau", "needle"}, {L"texture\\cub.bmp", "bmp"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        ASSERT_EQ(archive.Entries().size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(archive.Entries()[i].name, c.entries[i].first);
            EXPECT_EQ(Unpack(archive, archive.Entries()[i]), c.entries[i].second);
        }
    }
}

TEST(ZipArchive, LastWriteIsTheArchivesLocalTimeInUtc) {
    // The script stores 2004-06-15 12:30:44 local time, by zipfile and by hand.
    for (const char* name : {"deflated.zip", "zip64.zip"}) {
        SCOPED_TRACE(name);
        const ZipArchive archive = ZipArchive::Open(ArchivePath(name));
        SYSTEMTIME utc{};
        SYSTEMTIME local{};
        ASSERT_TRUE(FileTimeToSystemTime(&archive.Entries()[0].lastWrite, &utc));
        ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
        EXPECT_EQ(local.wYear, 2004);
        EXPECT_EQ(local.wMonth, 6);
        EXPECT_EQ(local.wDay, 15);
        EXPECT_EQ(local.wHour, 12);
        EXPECT_EQ(local.wMinute, 30);
        EXPECT_EQ(local.wSecond, 44);
    }
}

TEST(ZipArchive, DosAttributesComeOnlyFromArchivesMadeWhereTheyExist) {
    struct Case {
        const char* archive;
        std::wstring entry;
        DWORD attributes;
    };
    const Case cases[] = {
        {"attributes.zip", L"dos-hidden.txt", FILE_ATTRIBUTE_HIDDEN},
        {"attributes.zip", L"ntfs-read-only.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {"attributes.zip", L"vfat-system.txt", FILE_ATTRIBUTE_SYSTEM},
        // Made on Unix: the low byte means nothing there, even with the hidden bit in it.
        {"attributes.zip", L"unix.txt", 0},
        {"steps.zip", L"Only Hidden Gauges\\Gauges\\h.gau", FILE_ATTRIBUTE_HIDDEN},
        {"steps.zip", L"All Three\\aircraft.cfg", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.entry));
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        EXPECT_EQ(EntryNamed(archive, c.entry).attributes, c.attributes);
    }
}

TEST(ZipArchive, OpenRefusesDamagedOrHostileArchivesNamingTheEntry) {
    struct Case {
        const char* archive;
        ArchiveFault fault;
        std::wstring reason;              // a fragment of the reason
        std::vector<std::wstring> named;  // entries the message must name
    };
    using enum ArchiveFault;
    const Case cases[] = {
        {"not-a-zip.zip", NotZip, L"not a zip archive", {}},
        {"empty.zip", NotZip, L"not a zip archive", {}},
        {"cut-short.zip", NotZip, L"cut short", {}},
        {"last-byte-cut.zip", NotZip, L"cut short", {}},
        {"absolute.zip", Unsafe, L"absolute name", {L"\"\\Windows\\evil.dll\""}},
        {"absolute-backslash.zip", Unsafe, L"absolute name", {L"\"\\Windows\\evil.dll\""}},
        {"drive.zip", Unsafe, L"names a drive", {L"\"C:\\Windows\\evil.dll\""}},
        {"dot-dot.zip", Unsafe, L"climbs out", {L"\"Gauges\\..\\..\\evil.dll\""}},
        {"case-duplicate.zip",
         NameUnfit,
         L"differ only in letter case",
         {L"\"Gauges\\Needle.gau\"", L"\"gauges\\NEEDLE.gau\""}},
        {"file-and-folder.zip",
         NameUnfit,
         L"needs a folder of that name",
         {L"\"Effects\"", L"\"effects\\fx_smoke.fx\""}},
        {"twice.zip", Ambiguous, L"in the archive twice", {L"\"panel\\panel.cfg\""}},
        {"colon.zip", NameUnfit, L"holds \":\", which Windows does not allow", {L"\"texture\\cub.bmp:hidden\""}},
        {"device-name.zip", NameUnfit, L"device", {L"\"sound\\con.wav\""}},
        {"trailing-dot.zip", NameUnfit, L"ending in a dot", {L"\"Gauges.\\needle.gau\""}},
        {"dot-file.zip", NameUnfit, L"has no name", {L"\".\""}},  // a file: "." names no place for its data
        {"bad-utf8.zip", NameUnfit, L"not valid UTF-8", {L"entry number 2"}},
        // Longer than the 32,767 characters of an extended-length path, once unpacked anywhere,
        // and a name longer than NTFS and FAT hold.
        {"too-long.zip", NameUnfit, L"longer than any path Windows can hold", {L"\"ffffffff"}},
        {"long-name.zip", NameUnfit, L"has a name 256 characters long", {L"\"Gauges\\nnnnnnnn"}},
        // Nested deeper than the simulators could ever open: 129 folders, and thousands.
        {"too-deep.zip", NameUnfit, L"lies 129 folders deep", {L"\"a\\a\\a\\a\\"}},
        {"deep.zip", NameUnfit, L"lies 6000 folders deep", {L"\"a\\a\\a\\a\\"}},
        {"deeper.zip", NameUnfit, L"lies 16000 folders deep", {L"\"a\\a\\a\\a\\"}},
        {"deepest.zip", NameUnfit, L"lies 32000 folders deep", {L"\"a\\a\\a\\a\\"}},
        {"count-too-high.zip", Damaged, L"directory is damaged", {}},
        {"count-too-low.zip", Damaged, L"directory is damaged", {}},
        {"directory-outside.zip", Damaged, L"directory is damaged", {}},
        {"data-outside.zip", Damaged, L"directory is damaged", {L"\"model\\cub.mdl\""}},
        {"data-into-directory.zip", Damaged, L"would run past the directory", {L"\"Gauges\\a.gau\""}},
        {"zip64-missing.zip", Damaged, L"ZIP64 end record is missing", {}},
        // The ZIP64 locator records two disks: its 8-byte offset read at its full width.
        {"zip64-two-disks.zip", Split, L"split over several files", {}},
        // Two damaged end records: the real one, whose comment reaches the end, is the one named,
        // not the false one (of a second disk) in its comment, nearer the end.
        {"two-damaged-ends.zip", Damaged, L"its directory is damaged (it lies outside the file)", {}},
        {"stored-sizes-differ.zip", Damaged, L"two different sizes", {L"\"aircraft.air\""}},
        // Two directory records pointing at one entry's data, and data running over the next header.
        {"shared-data.zip", Unsafe, L"overlap", {L"\"Gauges\\a.gau\"", L"\"Gauges\\b.gau\""}},
        {"overlapping-data.zip", Unsafe, L"overlap", {L"\"Gauges\\a.gau\"", L"\"Gauges\\b.gau\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        try {
            ZipArchive::Open(ArchivePath(c.archive));
            ADD_FAILURE() << "opened";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.Fault(), c.fault) << ToUtf8(error.Message());
            EXPECT_EQ(error.Operation(), L"open the zip archive");
            EXPECT_EQ(error.Paths(), std::vector<std::wstring>{ArchivePath(c.archive)});
            EXPECT_TRUE(Contains(error.Reason(), c.reason)) << ToUtf8(error.Message());
            for (const std::wstring& name : c.named) {
                EXPECT_TRUE(Contains(error.Message(), name)) << ToUtf8(error.Message());
            }
        }
    }
}

TEST(ZipArchive, OpenGivesTheSystemsReasonForAFileThatIsMissing) {
    fixtures::TempFolder folder;
    try {
        ZipArchive::Open(folder / L"addon.zip");
        ADD_FAILURE() << "opened";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(error.Paths(), std::vector<std::wstring>{folder / L"addon.zip"});
    }
}

TEST(ZipArchive, EncryptedEntriesAndOtherMethodsAreRefusedBeforeAnyData) {
    struct Case {
        const char* archive;
        std::wstring entry;
        std::wstring reason;  // the whole reason, or a fragment ending in ")"
    };
    const std::wstring password = L"it is password-protected, and Wingdock can't unpack protected archives";
    const Case cases[] = {
        {"methods.zip", L"lzma.txt", L"compression method 14 (LZMA)"},
        {"methods.zip", L"bzip2.txt", L"compression method 12 (bzip2)"},
        {"more-methods.zip", L"zstd.txt", L"compression method 93 (Zstandard)"},
        {"more-methods.zip", L"xz.txt", L"compression method 95 (XZ)"},
        {"more-methods.zip", L"encrypted.txt", password},
        {"more-methods.zip", L"aes.txt", password},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.entry));
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        const ZipEntry& entry = EntryNamed(archive, c.entry);
        for (const bool extract : {false, true}) {
            bool wrote = false;
            try {
                if (extract) {
                    archive.Extract(entry, [&](std::span<const char>) { wrote = true; });
                } else {
                    archive.CheckExtractable(entry);
                }
                ADD_FAILURE() << "accepted, extract=" << extract;
            } catch (const ArchiveError& error) {
                EXPECT_EQ(error.Fault(),
                          c.reason == password ? ArchiveFault::Encrypted : ArchiveFault::UnsupportedMethod);
                if (c.reason.ends_with(L")")) {
                    EXPECT_TRUE(Contains(error.Reason(), c.reason)) << ToUtf8(error.Reason());
                } else {
                    EXPECT_EQ(error.Reason(), c.reason);
                }
                EXPECT_TRUE(Contains(error.Message(), L"\"" + c.entry + L"\""));
                EXPECT_EQ(error.Paths(), std::vector<std::wstring>{ArchivePath(c.archive)});
            }
            EXPECT_FALSE(wrote);
        }
    }
    // The deflated entry beside them unpacks.
    const ZipArchive archive = ZipArchive::Open(ArchivePath("methods.zip"));
    EXPECT_NO_THROW(archive.CheckExtractable(EntryNamed(archive, L"plain.txt")));
    EXPECT_EQ(Unpack(archive, EntryNamed(archive, L"plain.txt")), "plain data");
}

TEST(ZipArchive, ExtractRefusesDamagedDataAndNeverHandsOnMoreThanDeclared) {
    struct Case {
        const char* archive;
        std::wstring entry;
        ArchiveFault fault;
        std::wstring reason;  // a fragment of the reason
        bool beforeAnyData;   // found in the local header, before the first byte is handed on
    };
    using enum ArchiveFault;
    const Case cases[] = {
        {"bomb.zip", L"model\\bomb.mdl", Unsafe, L"zip bomb", false},  // 1 MiB of zeros declared as 1000 bytes
        {"crc-stored.zip", L"aircraft.air", Damaged, L"CRC-32 check failed", false},
        {"crc-deflated.zip", L"aircraft.air", Damaged, L"CRC-32 check failed", false},
        {"size-too-large.zip", L"aircraft.air", Damaged, L"unpacks to 9890 bytes, not the 9891", false},
        {"deflate-cut.zip", L"aircraft.air", Damaged, L"ends too early", false},
        {"deflate-garbage.zip", L"aircraft.air", Damaged, L"compressed data is damaged", false},
        {"local-header-missing.zip", L"aircraft.air", Damaged, L"local header is missing", true},
        // The local header names "aircraft.aiR" (one byte off), or says the entry is encrypted.
        {"local-name-differs.zip", L"aircraft.air", Damaged, L"local header names another file", true},
        {"local-encryption-differs.zip", L"aircraft.air", Damaged, L"disagree on whether it is password-protected",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        const ZipEntry& entry = EntryNamed(archive, c.entry);
        std::uint64_t handedOn = 0;
        try {
            archive.Extract(entry, [&](std::span<const char> chunk) { handedOn += chunk.size(); });
            ADD_FAILURE() << "unpacked";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.Fault(), c.fault) << ToUtf8(error.Message());
            EXPECT_TRUE(Contains(error.Reason(), c.reason)) << ToUtf8(error.Message());
            EXPECT_TRUE(Contains(error.Message(), L"\"" + c.entry + L"\"")) << ToUtf8(error.Message());
            EXPECT_EQ(error.Paths(), std::vector<std::wstring>{ArchivePath(c.archive)});
        }
        EXPECT_LE(handedOn, entry.size);
        if (c.beforeAnyData) {
            EXPECT_EQ(handedOn, 0U);
        }
        // The sound entry before it still unpacks.
        EXPECT_EQ(Unpack(archive, EntryNamed(archive, L"aircraft.cfg")), "fine");
    }
}

TEST(ZipArchive, ExtractInTheCallersBufferHandsOnChunksInsideIt) {
    struct Case {
        const char* archive;
        size_t bufferSize;
        bool insideBuffer;  // else too small: the reader uses a buffer of its own
    };
    const Case cases[] = {
        {"stored.zip", 64 * 1024, true},      {"deflated.zip", 64 * 1024, true}, {"stored.zip", 1 << 20, true},
        {"deflated.zip", 1 << 20, true},      {"deflated.zip", 100000, true},  // a quarter of it is not a round number
        {"descriptor.zip", 200 * 1024, true}, {"stored.zip", 100, false},        {"deflated.zip", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + ", buffer of " + std::to_string(c.bufferSize));
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        std::vector<char> buffer(c.bufferSize);
        const std::vector<ExpectedEntry>& expected = AddonEntries();
        for (size_t i = 0; i < expected.size(); ++i) {
            std::string data;
            bool outside = false;
            archive.Extract(archive.Entries()[i], buffer, [&](std::span<const char> chunk) {
                const bool inside = chunk.empty() || (chunk.data() >= buffer.data() &&
                                                      chunk.data() + chunk.size() <= buffer.data() + buffer.size());
                outside = outside || !inside;
                data.append(chunk.data(), chunk.size());
            });
            EXPECT_TRUE(data == expected[i].content) << ToUtf8(expected[i].name);
            EXPECT_EQ(!outside, c.insideBuffer || data.empty()) << ToUtf8(expected[i].name);
        }
    }
}

TEST(ZipArchive, SeveralThreadsExtractFromOneArchiveAtOnce) {
    const ZipArchive archive = ZipArchive::Open(ArchivePath("deflated.zip"));
    const std::vector<ExpectedEntry>& expected = AddonEntries();
    constexpr int kThreads = 4;
    std::vector<std::vector<std::string>> results(kThreads);
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            try {
                // Each thread starts at another entry, so big and small reads overlap.
                for (size_t n = 0; n < 3 * expected.size(); ++n) {
                    const size_t i = (n + static_cast<size_t>(t)) % expected.size();
                    const std::string data = Unpack(archive, archive.Entries()[i]);
                    if (data != expected[i].content) {
                        results[t].push_back(ToUtf8(expected[i].name));
                    }
                }
            } catch (const SystemError& error) {
                failures[t] = ToUtf8(error.Message());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(results[t].empty()) << "thread " << t << " got other data for " << results[t].front();
        EXPECT_EQ(failures[t], "") << "thread " << t;
    }
}

// A name Windows reserves or can't keep, in any place of a path: refused on opening and
// named, under Wine (whose file systems would hold most of them) as on Windows, where only
// an extended-length path could write them, and Explorer could then not delete them.
TEST(ZipArchive, NamesWindowsCantHoldAreRefusedNamingTheEntry) {
    struct Case {
        std::string name;    // as packed, UTF-8
        std::wstring shown;  // as the message names it
        std::wstring reason;
    };
    const std::wstring device = L"uses a name Windows keeps for a device";
    const std::wstring dotOrSpace = L"has a name ending in a dot or a space";
    const std::wstring control = L"holds a control character";
    const Case cases[] = {
        {"CON", L"CON", device},
        {"Gauges/prn.gau", L"Gauges\\prn.gau", device},
        {"aux.cfg", L"aux.cfg", device},
        {"NuL.tar.gz", L"NuL.tar.gz", device},
        {"sound/Com1.wav", L"sound\\Com1.wav", device},
        {"COM9", L"COM9", device},
        {"lpt1.txt", L"lpt1.txt", device},
        {"LPT9/readme.txt", L"LPT9\\readme.txt", device},
        {"COM\xC2\xB9.gau", L"COM\u00B9.gau", device},  // superscript digits
        {"com\xC2\xB2", L"com\u00B2", device},
        {"Lpt\xC2\xB3.txt", L"Lpt\u00B3.txt", device},
        {"CON .txt", L"CON .txt", device},  // spaces before the extension
        {"model/plane.", L"model\\plane.", dotOrSpace},
        {"model /plane.mdl", L"model \\plane.mdl", dotOrSpace},
        {"texture/t.bmp ", L"texture\\t.bmp ", dotOrSpace},
        {"a<b.txt", L"a<b.txt", L"holds \"<\""},
        {"a>b.txt", L"a>b.txt", L"holds \">\""},
        {"Gauges/a:b.gau", L"Gauges\\a:b.gau", L"holds \":\""},
        {"a\"b.txt", L"a\"b.txt", L"holds \"\"\""},
        {"a|b/c.txt", L"a|b\\c.txt", L"holds \"|\""},
        {"what?.txt", L"what?.txt", L"holds \"?\""},
        {"all*.txt", L"all*.txt", L"holds \"*\""},
        {"tab\there.txt", L"tab\there.txt", control},
        {"bell\x07/x.txt", L"bell\x07\\x.txt", control},
        {"\x1f.txt", L"\x1f.txt", control},
    };
    fixtures::TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.shown));
        const std::wstring path = temp / L"unfit.zip";
        fixtures::WriteZip(path, {{"aircraft.cfg", "c"}, {c.name, "x"}});
        try {
            ZipArchive::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.Fault(), ArchiveFault::NameUnfit) << ToUtf8(error.Message());
            EXPECT_TRUE(Contains(error.Reason(), L"the entry \"" + c.shown + L"\" " + c.reason))
                << ToUtf8(error.Message());
        }
    }
    // Names that only look like them are kept.
    const std::vector<std::string> fine = {"CONSOLE.cfg",
                                           "COM10.txt",
                                           "nul2",
                                           "con-fig/x.txt",
                                           "LPT\xC2\xB9"
                                           "0",
                                           "aux_/y.txt",
                                           ".hidden",
                                           "a.b.c",
                                           "Prn Manual.txt"};
    std::vector<fixtures::PackedEntry> packed;
    for (const std::string& name : fine) {
        packed.push_back({name, "x"});
    }
    const std::wstring path = temp / L"fit.zip";
    fixtures::WriteZip(path, packed);
    const ZipArchive archive = ZipArchive::Open(path);
    ASSERT_EQ(archive.Entries().size(), fine.size());
    for (size_t i = 0; i < fine.size(); ++i) {
        std::wstring name = FromUtf8(fine[i]);
        std::replace(name.begin(), name.end(), L'/', L'\\');
        EXPECT_EQ(archive.Entries()[i].name, name);
    }
}

// Runs `work` on a thread whose stack is 1 MiB (Wine gives no thread less), half the
// program's: a reader that recursed once per folder level would overflow it on the deep
// names below, whatever its frames. Under Wine a thread that overflows its stack ends
// there, silently, and the process goes on: the work must say it got to its end.
void OnASmallStack(const std::function<void()>& work) {
    struct Job {
        const std::function<void()>& work;
        std::string failure;
        bool ended = false;
    } job{work, {}};
    const auto run = [](void* parameter) -> DWORD {
        Job& running = *static_cast<Job*>(parameter);
        try {
            running.work();
        } catch (const SystemError& error) {
            running.failure = ToUtf8(error.Message());
        } catch (const std::exception& error) {
            running.failure = error.what();
        }
        running.ended = true;
        return 0;
    };
    const HANDLE thread = CreateThread(nullptr, 1024 * 1024, run, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_TRUE(job.ended) << "the work ended part-way: its stack overflowed";
    EXPECT_EQ(job.failure, "");
}

// "a\a\...\a", `depth` folders deep.
std::wstring NestedFolder(int depth, wchar_t letter = L'a') {
    std::wstring folder(1, letter);
    for (int i = 1; i < depth; ++i) {
        folder += L'\\';
        folder += letter;
    }
    return folder;
}

// Reading names, checking them against each other and indexing their folders cost the
// length of the names and need no deeper stack for deeper nesting: run here on a small
// stack, with names nested far deeper than any archive may hold.
TEST(ZipArchive, DeepNestingIsReadAndIndexedWithoutRecursingPerLevel) {
    OnASmallStack([] {
        // Refused on opening, before their folders are listed.
        for (const char* name : {"deep.zip", "deeper.zip", "deepest.zip"}) {
            SCOPED_TRACE(name);
            EXPECT_THROW(ZipArchive::Open(ArchivePath(name)), ArchiveError);
        }
        // The deepest that opens.
        const ZipArchive archive = ZipArchive::Open(ArchivePath("deep-enough.zip"));
        ASSERT_EQ(archive.Entries().size(), 1U);
        EXPECT_EQ(archive.Entries()[0].name, NestedFolder(128) + L"\\aircraft.cfg");
        EXPECT_EQ(Unpack(archive, archive.Entries()[0]), "128 deep");
    });
    // The name check and the index alone, given entries 100,000 folders deep: at even ten
    // bytes of stack a level, recursion would take the whole stack.
    constexpr int kDepth = 100000;
    const std::wstring deep = NestedFolder(kDepth);
    std::vector<ZipEntry> entries(3);
    entries[0].name = deep + L"\\aircraft.cfg";
    entries[1].name = NestedFolder(kDepth, L'A') + L"\\model.mdl";  // the same folders in other letter case
    entries[2].name = deep;
    entries[2].isFolder = true;
    entries[2].attributes = FILE_ATTRIBUTE_HIDDEN;
    OnASmallStack([&] {
        EXPECT_EQ(zip::FindNameClash(entries), std::nullopt);
        const ArchiveIndex index(entries);
        const ArchiveIndex::Folder* deepest = index.Find(deep);
        ASSERT_NE(deepest, nullptr);
        ASSERT_EQ(deepest->files.size(), 2U);
        EXPECT_EQ(deepest->files[0].name, L"aircraft.cfg");
        EXPECT_EQ(deepest->files[1].name, L"model.mdl");
        EXPECT_EQ(deepest->attributes, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
        EXPECT_TRUE(deepest->subfolders.empty());
        EXPECT_EQ(index.Find(NestedFolder(kDepth, L'A')), deepest) << "found in any letter case";
        EXPECT_EQ(index.Find(deep + L"\\aircraft.cfg"), nullptr) << "a file is no folder";
        // One folder per level, each holding only the next.
        const ArchiveIndex::Folder* top = index.Find(L"");
        ASSERT_NE(top, nullptr);
        ASSERT_EQ(top->subfolders.size(), 1U);
        EXPECT_EQ(index.At(top->subfolders[0]).name, L"a");
        EXPECT_EQ(index.Find(NestedFolder(kDepth / 2))->subfolders.size(), 1U);

        // A file where the deep folders need a folder is found as well.
        std::vector<ZipEntry> clashing = entries;
        clashing.push_back({});
        clashing.back().name = NestedFolder(kDepth / 2, L'A');
        const std::optional<ArchiveProblem> clash = zip::FindNameClash(clashing);
        ASSERT_TRUE(clash.has_value());
        EXPECT_EQ(clash->fault, ArchiveFault::NameUnfit);
        EXPECT_TRUE(Contains(clash->reason, L"needs a folder of that name")) << ToUtf8(clash->reason);
    });
}

// A symbolic link stored by a Unix tool (mode S_IFLNK) holds its target as data: it
// unpacks as a small file holding that text, never as a link.
TEST(ZipArchive, SymbolicLinksUnpackAsSmallFilesHoldingTheirTarget) {
    const ZipArchive archive = ZipArchive::Open(ArchivePath("links.zip"));
    struct Case {
        std::wstring name;
        std::string content;
    };
    const Case cases[] = {
        {L"model\\real.mdl", "the model"},
        {L"model\\link.mdl", "real.mdl"},
        {L"model\\outside", "../../../../Windows/System32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        const ZipEntry& entry = EntryNamed(archive, c.name);
        EXPECT_FALSE(entry.isFolder);
        EXPECT_EQ(entry.attributes, 0U) << "made on Unix: no DOS attributes";
        EXPECT_EQ(Unpack(archive, entry), c.content);
    }
}

}  // namespace
}  // namespace wingdock
