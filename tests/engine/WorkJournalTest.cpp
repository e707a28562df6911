#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal/WorkJournal.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::FileLock;
using fixtures::LongForm;
using fixtures::MakeFolders;
using fixtures::PathExists;
using fixtures::ReadTextFile;
using fixtures::TempFolder;
using fixtures::TreeOf;
using fixtures::WriteTextFile;
using Tree = std::map<std::wstring, std::string>;

// Undo on real files: each case makes what an install would have made, records
// it, and may hold one file open the way another program would.
TEST(WorkJournal, UndoPutsBackWhatItCanAndNamesWhatItCannot) {
    struct Case {
        const char* what;
        std::function<void(const std::wstring& folder, WorkJournal& journal)> make;
        std::wstring heldOpen;  // inside the folder; empty for none
        Tree after;
        std::vector<std::wstring> failed;  // paths the undo names, inside the folder
        std::vector<std::wstring> keptAs;  // where each one's original is, or empty
    };
    const Case cases[] = {
        {"a new file goes",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\new.gau", "new");
             j.FileCreated(LongForm(f + L"\\new.gau"));
         },
         L"",
         {},
         {},
         {}},
        {"a new file held open stays and is named",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\new.gau", "new");
             j.FileCreated(LongForm(f + L"\\new.gau"));
         },
         L"new.gau",
         {{L"new.gau", "new"}},
         {L"new.gau"},
         {L""}},
        {"a replaced file gets its original back",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\g.gau", "new");
             WriteTextFile(f + L"\\~wingdock-1-2.orig", "old");
             j.OriginalLinked(LongForm(f + L"\\~wingdock-1-2.orig"));
             j.Replaced(LongForm(f + L"\\g.gau"), LongForm(f + L"\\~wingdock-1-2.orig"));
         },
         L"",
         {{L"g.gau", "old"}},
         {},
         {}},
        {"a replaced file held open keeps its new copy, and the undo says where the original is",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\g.gau", "new");
             WriteTextFile(f + L"\\~wingdock-1-2.orig", "old");
             j.Replaced(LongForm(f + L"\\g.gau"), LongForm(f + L"\\~wingdock-1-2.orig"));
         },
         L"g.gau",
         {{L"g.gau", "new"}, {L"~wingdock-1-2.orig", "old"}},
         {L"g.gau"},
         {L"~wingdock-1-2.orig"}},
        {"an original linked but not yet replaced loses only its second name",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\g.gau", "old");
             const std::wstring original = LongForm(f + L"\\~wingdock-1-2.orig");
             ASSERT_TRUE(CreateHardLinkW(original.c_str(), LongForm(f + L"\\g.gau").c_str(), nullptr));
             j.OriginalLinked(LongForm(f + L"\\~wingdock-1-2.orig"));
         },
         L"",
         {{L"g.gau", "old"}},
         {},
         {}},
        {"an original moved aside takes its name back",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\~wingdock-1-2.orig", "old");
             j.OriginalMovedAside(LongForm(f + L"\\g.gau"), LongForm(f + L"\\~wingdock-1-2.orig"));
         },
         L"",
         {{L"g.gau", "old"}},
         {},
         {}},
        {"a new copy beside a file goes, the file stays",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\g.gau", "old");
             WriteTextFile(f + L"\\~wingdock-1-3.tmp", "new");
             j.TemporaryWritten(LongForm(f + L"\\~wingdock-1-3.tmp"));
         },
         L"",
         {{L"g.gau", "old"}},
         {},
         {}},
        {"a new folder moved into place goes with everything in it",
         [](const std::wstring& f, WorkJournal& j) {
             WriteTextFile(f + L"\\~wingdock-1-4.tmp\\model\\plane.mdl", "model");
             j.FolderCreated(LongForm(f + L"\\~wingdock-1-4.tmp"));
             const std::wstring made = LongForm(f + L"\\~wingdock-1-4.tmp");
             ASSERT_TRUE(MoveFileExW(made.c_str(), LongForm(f + L"\\Cessna").c_str(), 0));
             j.Moved(LongForm(f + L"\\~wingdock-1-4.tmp"), LongForm(f + L"\\Cessna"));
         },
         L"",
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring folder = temp.Path();
        WorkJournal journal;
        // An assertion that fails while the case makes its files ends the test here, not just the lambda.
        ASSERT_NO_FATAL_FAILURE(c.make(folder, journal));
        std::vector<UndoFailure> failures;
        {
            std::optional<FileLock> lock;
            if (!c.heldOpen.empty()) {
                lock.emplace(folder + L"\\" + c.heldOpen);
            }
            failures = journal.Undo();
        }
        EXPECT_EQ(TreeOf(folder), c.after);
        ASSERT_EQ(failures.size(), c.failed.size());
        for (std::size_t i = 0; i < failures.size(); ++i) {
            EXPECT_EQ(failures[i].path, folder + L"\\" + c.failed[i]);
            EXPECT_EQ(failures[i].original, c.keptAs[i].empty() ? L"" : folder + L"\\" + c.keptAs[i]);
            EXPECT_FALSE(failures[i].reason.empty());
        }
        EXPECT_TRUE(journal.Undo().empty()) << "an undo is done once";
    }
}

// The originals are kept with the install's record, which moved them there already: after
// success the journal deletes nothing and undoes nothing.
TEST(WorkJournal, AfterSuccessNothingIsUndoneOrDeleted) {
    TempFolder temp;
    const std::wstring f = temp.Path();
    WorkJournal journal;
    WriteTextFile(f + L"\\new.gau", "new");
    journal.FileCreated(LongForm(f + L"\\new.gau"));
    WriteTextFile(f + L"\\g.gau", "new");
    WriteTextFile(f + L"\\~wingdock-1-2.orig", "old");
    journal.OriginalLinked(LongForm(f + L"\\~wingdock-1-2.orig"));
    journal.Replaced(LongForm(f + L"\\g.gau"), LongForm(f + L"\\~wingdock-1-2.orig"));
    MakeFolders(f + L"\\Cessna");
    journal.Moved(LongForm(f + L"\\~wingdock-1-4.tmp"), LongForm(f + L"\\Cessna"));

    journal.Forget();

    EXPECT_EQ(TreeOf(f),
              (Tree{{L"Cessna\\", ""}, {L"g.gau", "new"}, {L"new.gau", "new"}, {L"~wingdock-1-2.orig", "old"}}));
    EXPECT_TRUE(journal.Undo().empty()) << "nothing is left to undo";
    EXPECT_TRUE(PathExists(f + L"\\new.gau"));
}

}  // namespace
}  // namespace wingdock
