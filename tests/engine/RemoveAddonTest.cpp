// Every install is recorded, and removing it leaves the simulator's folders exactly as
// they were before it, or names what was changed since and keeps what it replaced.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ChildInstall.h"
#include "InstallFixture.h"
#include "engine/addon/AddonTree.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/files/TemporaryName.h"
#include "engine/journal/ReplaceFile.h"
#include "engine/package/AddonPackage.h"
#include "engine/records/InstallRecord.h"
#include "engine/removal/RemoveAddon.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"
#include "support/ZipWriter.h"

namespace wingdock {
namespace {

using fixtures::AddonFile;
using fixtures::MakeAddon;
using fixtures::MakeSimulatorRoot;
using fixtures::ReadTextFile;
using fixtures::TempFolder;
using fixtures::TreeChanges;
using fixtures::TreeOf;
using fixtures::WriteTextFile;

// The record of the install made last into `root`.
InstallRecord NewestRecord(const std::wstring& root) {
    const std::vector<InstallRecord> records = ReadRecords(root);
    EXPECT_FALSE(records.empty()) << "no record in " << ToUtf8(root);
    return records.empty() ? InstallRecord{} : records.front();
}

// Installs the add-on at `path` (a folder, or a path through a .zip) as the window would:
// an aircraft folder by the four steps, a package by its own steps.
void Install(const std::wstring& path, const SimulatorProfile& profile, const std::wstring& root) {
    const PackageShape shape = fixtures::RecogniseAndInstall(path, profile, root);
    ASSERT_TRUE(shape == PackageShape::AircraftFolder || shape == PackageShape::Package);
}

// Cub (aircraft.cfg, a model and a texture) installed into a fresh FSX root.
struct InstalledCub {
    InstalledCub() {
        MakeSimulatorRoot(root, FsxProfile);
        before = TreeOf(root);
        MakeAddon(temp / L"Cub", {{L"aircraft.cfg", "c"}, {L"model\\m.mdl", "m"}, {L"texture\\t.bmp", "t"}});
        Install(temp / L"Cub", FsxProfile, root);
        installed = TreeOf(root);
        record = NewestRecord(root);
    }

    TempFolder temp;
    std::wstring root = temp / L"FSX";
    std::map<std::wstring, std::string> before;     // the root before the install
    std::map<std::wstring, std::string> installed;  // and after it
    InstallRecord record;
};

TEST(RemoveAddon, InstallThenRemoveLeavesTheRootAsItWasByteForByte) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        std::vector<AddonFile> addon;
        std::vector<AddonFile> before;  // in the root beforehand
        bool zipped;
    };
    const Case cases[] = {
        {"an aircraft folder",
         &FsxProfile,
         {{L"aircraft.cfg", "c"}, {L"model\\m.mdl", "m"}, {L"panel\\empty\\", ""}},
         {},
         false},
        {"an aircraft folder replacing shared gauges and effects",
         &Fs2004Profile,
         {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", "new shared"}, {L"Effects\\fx.fx", "new effect"}},
         {{L"Gauges\\shared.gau", "the simulator's own gauge"}, {L"Effects\\fx.fx", "old effect"}},
         false},
        {"a package from a zip, creating every folder it needs",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
          {L"SimObjects\\Airplanes\\Comet 4\\texture.x\\deep\\t.bmp", "t"},
          {L"Gauges\\CometXml\\needle.xml", "xml"},
          {L"Gauges\\comet.gau", "new gauge"},
          {L"readme.txt", "r"}},
         {{L"Gauges\\comet.gau", "an older gauge"}},
         true},
        {"a package merging a panel into an installed aircraft",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "new panel"}, {L"Aircraft\\Comet 4\\panel\\new.bmp", "n"}},
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "installed"}, {L"Aircraft\\Comet 4\\panel\\panel.cfg", "old panel"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"Sim";
        MakeSimulatorRoot(root, *c.profile);
        MakeAddon(root, c.before);
        const std::wstring folder = temp / L"Downloads\\comet4";
        MakeAddon(folder, c.addon);
        std::wstring path = folder;
        if (c.zipped) {
            path = temp / L"Downloads\\comet4.zip";
            fixtures::WriteZipOf(folder, path, "");
        }
        const auto before = TreeOf(root);

        Install(path, *c.profile, root);
        const InstallRecord record = NewestRecord(root);
        ASSERT_NE(TreeChanges(before, TreeOf(root)), "") << "installed";
        EXPECT_EQ(record.fromArchive, c.zipped);
        WorkProgress progress;
        const RemovalResult result = RemoveAddon(root, record.name, &progress);

        EXPECT_EQ(TreeChanges(before, TreeOf(root)), "");
        EXPECT_TRUE(result.leftInPlace.empty());
        EXPECT_EQ(result.filesRemoved + result.filesRestored, record.files.size());
        // Each file counted once, whether it went by itself or with the folder created for it.
        EXPECT_EQ(progress.FilesDone(), progress.FilesTotal());
        EXPECT_EQ(progress.BytesDone(), progress.BytesTotal());
    }
}

// The record a person can read: what, from where, when, and every file with its size and CRC-32.
TEST(RemoveAddon, TheRecordNamesEveryFileWrittenAndKeepsWhatItReplaced) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    MakeSimulatorRoot(root, FsxProfile);
    WriteTextFile(root + L"\\Gauges\\shared.gau", "the old one");
    const std::wstring addon = temp / L"Cub";
    MakeAddon(addon, {{L"aircraft.cfg", "cfg"}, {L"Gauges\\shared.gau", "123456789"}});

    Install(addon, FsxProfile, root);

    const InstallRecord record = NewestRecord(root);
    EXPECT_EQ(record.addon, L"Cub");
    EXPECT_EQ(record.source, addon);
    EXPECT_FALSE(record.fromArchive);
    // "123456789" is the check value of CRC-32.
    ASSERT_GE(record.files.size(), 1U);
    EXPECT_EQ(record.files.front().path, L"Gauges\\shared.gau");
    EXPECT_TRUE(record.files.front().replaced);
    EXPECT_EQ(record.files.front().size, 9U);
    EXPECT_EQ(record.files.front().crc32, 0xCBF43926U);
    EXPECT_EQ(record.files.front().originalSize, 11U);
    EXPECT_EQ(record.createdFolders,
              (std::vector<std::wstring>{L"SimObjects\\Airplanes\\Cub", L"SimObjects\\Airplanes\\Cub\\Gauges"}));
    EXPECT_EQ(ReadTextFile(OriginalsFolderOf(root, record.name) + L"\\Gauges\\shared.gau"), "the old one");
    const auto text = ReadTextFile(RecordFileOf(root, record.name));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("file\treplaced\t9\tcbf43926\t11\t"), std::string::npos) << *text;
    EXPECT_EQ(ParseRecord(*text, record.name).record, record) << "read back as written";
}

// A installs shared.gau, B replaces it. Whichever goes first, removing both gives back the
// simulator from before A.
TEST(RemoveAddon, ChainsOfInstallsComeOutInEitherOrder) {
    for (const bool firstA : {true, false}) {
        SCOPED_TRACE(firstA ? "A first" : "B first");
        TempFolder temp;
        const std::wstring root = temp / L"FS9";
        MakeSimulatorRoot(root, Fs2004Profile);
        WriteTextFile(root + L"\\Gauges\\stock.gau", "the simulator's");
        const auto before = TreeOf(root);
        MakeAddon(temp / L"A", {{L"aircraft.cfg", "a"}, {L"Gauges\\shared.gau", "A's"}, {L"Gauges\\stock.gau", "A"}});
        MakeAddon(temp / L"B", {{L"aircraft.cfg", "b"}, {L"Gauges\\shared.gau", "B's"}});
        Install(temp / L"A", Fs2004Profile, root);
        const std::wstring a = NewestRecord(root).name;
        Install(temp / L"B", Fs2004Profile, root);
        const std::wstring b = NewestRecord(root).name;
        const std::wstring shared = root + L"\\Gauges\\shared.gau";

        const RemovalResult first = RemoveAddon(root, firstA ? a : b);

        if (firstA) {
            EXPECT_EQ(ReadTextFile(shared), "B's") << "removing A leaves B's file in place";
            ASSERT_EQ(first.leftInPlace.size(), 1U);
            EXPECT_EQ(first.leftInPlace[0].path, L"Gauges\\shared.gau");
            EXPECT_EQ(first.leftInPlace[0].laterAddon, L"B");
            EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\stock.gau"), "the simulator's");
        } else {
            EXPECT_EQ(ReadTextFile(shared), "A's") << "removing B puts A's file back";
            EXPECT_TRUE(first.leftInPlace.empty());
        }
        const RemovalResult second = RemoveAddon(root, firstA ? b : a);

        EXPECT_TRUE(second.leftInPlace.empty());
        EXPECT_EQ(TreeChanges(before, TreeOf(root)), "") << "as before A";
    }
}

TEST(RemoveAddon, AFileChangedSinceIsLeftNamedWithItsOriginalKept) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    MakeSimulatorRoot(root, FsxProfile);
    WriteTextFile(root + L"\\Gauges\\shared.gau", "the simulator's");
    MakeAddon(temp / L"Cub", {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", "Cub's"}, {L"Gauges\\cub.gau", "x"}});
    Install(temp / L"Cub", FsxProfile, root);
    const std::wstring record = NewestRecord(root).name;
    WriteTextFile(root + L"\\Gauges\\shared.gau", "edited by the user");
    WriteTextFile(root + L"\\Gauges\\cub.gau", "also edited");

    const RemovalResult result = RemoveAddon(root, record);

    EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\shared.gau"), "edited by the user");
    EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\cub.gau"), "also edited");
    EXPECT_FALSE(fixtures::PathExists(root + L"\\SimObjects\\Airplanes\\Cub"));
    std::map<std::wstring, std::wstring> left;
    for (const LeftInPlace& file : result.leftInPlace) {
        EXPECT_TRUE(file.laterAddon.empty());
        left[file.path] = file.originalKeptAt;
    }
    const std::wstring keptAt = root + L"\\Wingdock\\Kept from " + record + L"\\Gauges\\shared.gau";
    EXPECT_EQ(left, (std::map<std::wstring, std::wstring>{{L"Gauges\\cub.gau", L""}, {L"Gauges\\shared.gau", keptAt}}));
    EXPECT_EQ(ReadTextFile(keptAt), "the simulator's") << "the original is kept where the result says";
    EXPECT_TRUE(ReadRecords(root).empty()) << "the record is gone";
}

// `tree` (as TreeOf gives it) with the file `path` holding `content`, and the folders above it.
std::map<std::wstring, std::string> WithFile(std::map<std::wstring, std::string> tree, const std::wstring& path,
                                             const std::string& content) {
    for (std::size_t end = path.find(L'\\'); end != std::wstring::npos; end = path.find(L'\\', end + 1)) {
        tree.emplace(path.substr(0, end + 1), "");
    }
    tree[path] = content;
    return tree;
}

// A file the user put into a folder the install created (a repaint, notes of their own) is
// no file of the add-on's: the removal takes the add-on's files out around it and leaves it
// byte for byte, with the folders that hold it.
TEST(RemoveAddon, AFileTheUserAddedToAFolderTheInstallCreatedStays) {
    struct Case {
        const char* what;
        std::wstring added;  // under the aircraft folder the install created
    };
    const Case cases[] = {
        {"a repaint beside the add-on's texture", L"texture\\repaint.bmp"},
        {"a texture folder of the user's own", L"texture.user\\t.bmp"},
        {"notes at the top of the aircraft folder", L"notes.txt"},
    };
    std::string content;
    for (int i = 0; i < 512; ++i) {
        content += static_cast<char>(i % 256);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstalledCub cub;
        const std::wstring added = L"SimObjects\\Airplanes\\Cub\\" + c.added;
        WriteTextFile(cub.root + L"\\" + added, content);

        const RemovalResult result = RemoveAddon(cub.root, cub.record.name);

        EXPECT_EQ(ReadTextFile(cub.root + L"\\" + added), content) << "the user's file, byte for byte";
        EXPECT_EQ(TreeChanges(WithFile(cub.before, added, content), TreeOf(cub.root)), "")
            << "the add-on's files all gone";
        EXPECT_EQ(result.filesRemoved, cub.record.files.size());
        EXPECT_TRUE(result.leftInPlace.empty());
    }
}

// The user deleted the add-on's files by hand and left its folders, nested: the removal still
// takes out every folder the install created, the deepest first.
TEST(RemoveAddon, EveryFolderTheInstallCreatedGoesWhenItsFilesWereDeletedByHand) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        std::vector<AddonFile> addon;
    };
    const Case cases[] = {
        {"an aircraft folder with folders three deep",
         &FsxProfile,
         {{L"aircraft.cfg", "c"}, {L"texture\\night\\hd\\t.bmp", "t"}, {L"model\\m.mdl", "m"}}},
        {"a package's XML gauge, folders inside the simulator's Gauges",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\CometXml\\needles\\n.xml", "xml"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"Sim";
        MakeSimulatorRoot(root, *c.profile);
        const auto before = TreeOf(root);
        MakeAddon(temp / L"Comet", c.addon);
        Install(temp / L"Comet", *c.profile, root);
        const InstallRecord record = NewestRecord(root);
        ASSERT_GE(record.createdFolders.size(), 3U);
        for (const RecordedFile& file : record.files) {
            ASSERT_TRUE(DeleteFileW(fixtures::LongForm(root + L"\\" + file.path).c_str())) << ToUtf8(file.path);
        }

        const RemovalResult result = RemoveAddon(root, record.name);

        EXPECT_EQ(TreeChanges(before, TreeOf(root)), "") << "every folder the install created is gone";
        EXPECT_TRUE(result.leftInPlace.empty());
    }
}

TEST(RemoveAddon, AFailurePartWayOrAHeldFilePutsEverythingBack) {
    struct Case {
        const char* what;
        const wchar_t* held;  // under the root; "*" stands for the record's name
        bool undone;          // found part-way, and what was done was undone; else refused before
    };
    const Case cases[] = {
        {"a gauge the running simulator holds", L"Gauges\\shared.gau", false},
        {"the original kept with the record, put back after the gauge was moved aside",
         L"Wingdock\\*\\Gauges\\shared.gau", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        MakeSimulatorRoot(root, FsxProfile);
        WriteTextFile(root + L"\\Gauges\\shared.gau", "the simulator's");
        MakeAddon(temp / L"Cub", {{L"aircraft.cfg", "c"}, {L"Gauges\\shared.gau", "Cub's"}, {L"model\\m.mdl", "m"}});
        Install(temp / L"Cub", FsxProfile, root);
        const std::wstring record = NewestRecord(root).name;
        std::wstring held = root + L"\\" + c.held;
        if (const std::size_t star = held.find(L'*'); star != std::wstring::npos) {
            held.replace(star, 1, record);
        }
        const auto installed = TreeOf(root);
        std::optional<fixtures::CaughtError> error;
        bool undone = false;
        {
            const fixtures::FileLock lock(held);
            try {
                RemoveAddon(root, record);
            } catch (const WorkError& thrown) {
                error = fixtures::CaughtError(thrown);
                undone = thrown.UndoFailures().empty();
            } catch (const SystemError& thrown) {
                error = fixtures::CaughtError(thrown);
            }
        }

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Cause(), InstallCause::FileInUse) << ToUtf8(error->Message());
        EXPECT_TRUE(fixtures::Mentions(*error, L"\"" + root + L"\\Gauges\\shared.gau\"")) << ToUtf8(error->Message());
        EXPECT_EQ(undone, c.undone) << ToUtf8(error->Message());
        EXPECT_EQ(TreeChanges(installed, TreeOf(root)), "") << "everything as it was before the removal";
        EXPECT_EQ(ReadRecords(root).size(), 1U) << "so it can be removed again";
        EXPECT_NO_THROW(RemoveAddon(root, record));
    }
}

// Cub's removal while another program (a file manager, the simulator reading its aircraft,
// a scanner) holds a listing of Cub's folder.
class ListedWhileRemoved : public InstalledCub {
public:
    ListedWhileRemoved() {
        WIN32_FIND_DATAW found;
        listing_ = FindFirstFileW((root + L"\\SimObjects\\Airplanes\\Cub\\*").c_str(), &found);
    }
    ~ListedWhileRemoved() { EndListing(); }
    ListedWhileRemoved(const ListedWhileRemoved&) = delete;
    ListedWhileRemoved& operator=(const ListedWhileRemoved&) = delete;

    bool Listing() const noexcept { return listing_ != INVALID_HANDLE_VALUE; }
    void EndListing() {
        if (Listing()) {
            FindClose(listing_);
            listing_ = INVALID_HANDLE_VALUE;
        }
    }
    // Runs the removal; what it threw, if anything.
    std::optional<fixtures::CaughtError> Remove() const {
        try {
            RemoveAddon(root, record.name);
        } catch (const SystemError& thrown) {
            return fixtures::CaughtError(thrown);
        }
        return std::nullopt;
    }

private:
    HANDLE listing_ = INVALID_HANDLE_VALUE;
};

// Counts the temporary names other threads of this process take, by taking one now and
// then: the removal takes one for each attempt at moving a folder aside.
class TemporaryNamesTaken {
public:
    TemporaryNamesTaken() : start_(Take()) {}
    unsigned long long ByOthers() {
        const unsigned long long now = Take();
        ++ours_;
        return now - start_ - ours_;
    }

private:
    // The number of the name taken ("~wingdock-<process>-<number>.tmp").
    static unsigned long long Take() {
        const std::wstring name = TemporaryName(TemporaryKind::Work);
        const std::size_t number = name.rfind(L'-') + 1;
        return std::stoull(name.substr(number, name.rfind(L'.') - number));
    }

    unsigned long long start_;
    unsigned long long ours_ = 0;
};

// Runs `observer` on the removal's thread each time a move aside is about to be tried
// again, while it lives.
class MoveAsideRetries {
public:
    explicit MoveAsideRetries(std::function<void(const std::wstring& path)> observer)
        : replaced_(WhenMoveAsideRetries(std::move(observer))) {}
    ~MoveAsideRetries() { WhenMoveAsideRetries(std::move(replaced_)); }
    MoveAsideRetries(const MoveAsideRetries&) = delete;
    MoveAsideRetries& operator=(const MoveAsideRetries&) = delete;

private:
    std::function<void(const std::wstring& path)> replaced_;
};

// A listing holds a folder for a moment: the removal tries the move again for a while. A
// listing that lasts is named, with everything left as it was; one that ends while the
// removal still tries is waited out.
TEST(RemoveAddon, AFolderBeingListedElsewhereIsMovedOnceTheListingEnds) {
    {
        SCOPED_TRACE("a listing that lasts");
        ListedWhileRemoved listed;
        ASSERT_TRUE(listed.Listing());
        TemporaryNamesTaken names;

        const std::optional<fixtures::CaughtError> error = listed.Remove();

        const unsigned long long attempts = names.ByOthers();
        listed.EndListing();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Cause(), InstallCause::FileInUse) << ToUtf8(error->Message());
        EXPECT_TRUE(fixtures::Mentions(*error, L"\"" + listed.root + L"\\SimObjects\\Airplanes\\Cub\""))
            << ToUtf8(error->Message());
        EXPECT_EQ(TreeChanges(listed.installed, TreeOf(listed.root)), "") << "everything as it was before the removal";
        ASSERT_GT(attempts, 1U) << "the move was not tried again";
    }
    {
        // The listing ends when the removal, refused once, is about to try again: on the
        // removal's own thread, so its next attempt comes after the end however the threads
        // of a loaded machine are scheduled.
        SCOPED_TRACE("a listing that ends while the removal tries again");
        ListedWhileRemoved listed;
        ASSERT_TRUE(listed.Listing());
        std::vector<std::wstring> retried;
        const MoveAsideRetries endsTheListing([&](const std::wstring& path) {
            retried.push_back(path::Display(path));
            listed.EndListing();
        });

        const std::optional<fixtures::CaughtError> error = listed.Remove();

        EXPECT_FALSE(error.has_value()) << ToUtf8(error->Message());
        EXPECT_EQ(retried, std::vector<std::wstring>{listed.root + L"\\SimObjects\\Airplanes\\Cub"})
            << "refused once while listed, and moved at the next attempt";
        EXPECT_EQ(TreeChanges(listed.before, TreeOf(listed.root)), "");
    }
}

// Ended part-way, a removal leaves every file whole under its name, and its record, so it
// can be run again and finish; what the first run put back counts as put back.
TEST(RemoveAddon, KilledPartWayItCanBeRunAgain) {
    struct Case {
        const char* what;
        bool aircraft;       // an aircraft folder with textures of its own; else a package of gauges alone
        bool originalsBack;  // some replaced gauges had their originals put back when it ended
    };
    const Case cases[] = {
        {"while the aircraft folder's files are counted, before any original is put back", true, false},
        // Each original differs in size from the gauge the add-on wrote over it.
        {"after half the replaced gauges had their originals put back", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        MakeSimulatorRoot(root, FsxProfile);
        std::vector<AddonFile> addon;
        if (c.aircraft) {
            addon.push_back({L"aircraft.cfg", "c"});
        }
        for (int i = 0; i < 200; ++i) {
            const std::wstring n = std::to_wstring(i);
            WriteTextFile(root + L"\\Gauges\\g" + n + L".gau", "the simulator's gauge " + ToUtf8(n));
            addon.push_back({L"Gauges\\g" + n + L".gau", "the add-on's gauge " + ToUtf8(n)});
            if (c.aircraft) {
                addon.push_back({L"texture\\t" + n + L".bmp", "texture " + ToUtf8(n)});
            }
        }
        MakeAddon(temp / L"Cub", addon);
        const auto before = TreeOf(root);
        Install(temp / L"Cub", FsxProfile, root);
        const auto installed = TreeOf(root);
        const std::wstring record = NewestRecord(root).name;

        fixtures::ChildInstall child(fixtures::kChildRemovalFlag, {root, record});
        ASSERT_TRUE(child.Started());
        ASSERT_EQ(child.Wait(), 9U) << "ended half-way";

        // Every file under its own name is whole: as before the install, or as it installed it.
        // (A file under a temporary name, or in a folder of one, is no file of the simulator's.)
        const auto underTemporaryName = [](const std::wstring& path) {
            for (std::size_t start = 0; start < path.size();) {
                const std::size_t end = std::min(path.find(L'\\', start), path.size());
                if (ParseTemporaryName(std::wstring_view(path).substr(start, end - start))) {
                    return true;
                }
                start = end + 1;
            }
            return false;
        };
        std::size_t putBack = 0;
        for (const auto& [path, content] : TreeOf(root)) {
            if (path.ends_with(L'\\') || path.starts_with(L"Wingdock\\") || underTemporaryName(path)) {
                continue;
            }
            const auto was = before.find(path);
            const auto is = installed.find(path);
            EXPECT_TRUE((was != before.end() && was->second == content) ||
                        (is != installed.end() && is->second == content))
                << ToUtf8(path);
            putBack += was != before.end() && was->second == content && is != installed.end() && is->second != content;
        }
        EXPECT_EQ(putBack > 0, c.originalsBack) << putBack << " originals put back";
        EXPECT_LT(putBack, 200U) << "not every original was put back";
        EXPECT_EQ(ReadRecords(root).size(), 1U) << "the record is still there";

        const RemovalResult again = RemoveAddon(root, record);

        EXPECT_TRUE(again.leftInPlace.empty()) << again.leftInPlace.size() << " left in place, the first "
                                               << ToUtf8(again.leftInPlace.empty() ? L"" : again.leftInPlace[0].path);
        EXPECT_EQ(TreeChanges(before, TreeOf(root)), "");
    }
}

}  // namespace
}  // namespace wingdock
