#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/zip/ZipArchive.h"
#include "support/TempFolder.h"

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
        {"stored.zip", 0, false},      {"deflated.zip", 8, false}, {"descriptor.zip", 8, true},
        {"comment.zip", 8, false},      // a 3 KB comment with a false end-record signature in it
        {"zip64-local.zip", 8, false},  // ZIP64 extra fields in the local headers
        {"zip64.zip", 8, false},        // ZIP64 directory fields, end record and locator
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
        std::wstring reason;              // a fragment of the reason
        std::vector<std::wstring> named;  // entries the message must name
    };
    const Case cases[] = {
        {"not-a-zip.zip", L"not a zip archive", {}},
        {"empty.zip", L"not a zip archive", {}},
        {"cut-short.zip", L"cut short", {}},
        {"last-byte-cut.zip", L"cut short", {}},
        {"absolute.zip", L"absolute name", {L"\"\\Windows\\evil.dll\""}},
        {"absolute-backslash.zip", L"absolute name", {L"\"\\Windows\\evil.dll\""}},
        {"drive.zip", L"names a drive", {L"\"C:\\Windows\\evil.dll\""}},
        {"dot-dot.zip", L"climbs out", {L"\"Gauges\\..\\..\\evil.dll\""}},
        {"case-duplicate.zip", L"differ only in letter case", {L"\"Gauges\\Needle.gau\"", L"\"gauges\\NEEDLE.gau\""}},
        {"file-and-folder.zip", L"needs a folder of that name", {L"\"Effects\"", L"\"effects\\fx_smoke.fx\""}},
        {"twice.zip", L"in the archive twice", {L"\"panel\\panel.cfg\""}},
        {"colon.zip", L"holds \":\", which Windows does not allow", {L"\"texture\\cub.bmp:hidden\""}},
        {"device-name.zip", L"device", {L"\"sound\\con.wav\""}},
        {"trailing-dot.zip", L"ending in a dot", {L"\"Gauges.\\needle.gau\""}},
        {"bad-utf8.zip", L"not valid UTF-8", {L"entry number 2"}},
        {"count-too-high.zip", L"directory is damaged", {}},
        {"count-too-low.zip", L"directory is damaged", {}},
        {"directory-outside.zip", L"directory is damaged", {}},
        {"data-outside.zip", L"directory is damaged", {L"\"model\\cub.mdl\""}},
        {"zip64-missing.zip", L"ZIP64 end record is missing", {}},
        {"stored-sizes-differ.zip", L"two different sizes", {L"\"aircraft.air\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        try {
            ZipArchive::Open(ArchivePath(c.archive));
            ADD_FAILURE() << "opened";
        } catch (const SystemError& error) {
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
        std::wstring reason;  // a fragment of the reason
    };
    const Case cases[] = {
        {"bomb.zip", L"model\\bomb.mdl", L"zip bomb"},  // 1 MiB of zeros declared as 1000 bytes
        {"crc-stored.zip", L"aircraft.air", L"CRC-32 check failed"},
        {"crc-deflated.zip", L"aircraft.air", L"CRC-32 check failed"},
        {"size-too-large.zip", L"aircraft.air", L"unpacks to 9890 bytes, not the 9891"},
        {"deflate-cut.zip", L"aircraft.air", L"ends too early"},
        {"deflate-garbage.zip", L"aircraft.air", L"compressed data is damaged"},
        {"local-header-missing.zip", L"aircraft.air", L"local header is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ZipArchive archive = ZipArchive::Open(ArchivePath(c.archive));
        const ZipEntry& entry = EntryNamed(archive, c.entry);
        std::uint64_t handedOn = 0;
        try {
            archive.Extract(entry, [&](std::span<const char> chunk) { handedOn += chunk.size(); });
            ADD_FAILURE() << "unpacked";
        } catch (const SystemError& error) {
            EXPECT_TRUE(Contains(error.Reason(), c.reason)) << ToUtf8(error.Message());
            EXPECT_TRUE(Contains(error.Message(), L"\"" + c.entry + L"\"")) << ToUtf8(error.Message());
            EXPECT_EQ(error.Paths(), std::vector<std::wstring>{ArchivePath(c.archive)});
        }
        EXPECT_LE(handedOn, entry.size);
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

}  // namespace
}  // namespace wingdock
