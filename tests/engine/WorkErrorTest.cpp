#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/journal/WorkError.h"

namespace wingdock {
namespace {

TEST(WorkError, CarriesTheCauseAndNamesEachUndoFailure) {
    const SystemError cause(L"replace the file", {L"C:\\FS9\\Aircraft\\Cessna\\aircraft.cfg"},
                            L"The process cannot access the file because it is being used by another process.", 32);
    struct Case {
        const char* what;
        std::vector<UndoFailure> failures;
        std::wstring message;
    };
    const Case cases[] = {
        {"everything undone", {}, cause.Message()},
        {"an original that could not be put back",
         {{L"C:\\FS9\\Gauges\\g.gau", L"C:\\FS9\\Gauges\\~wingdock-12-3.orig", L"Access is denied."}},
         cause.Message() +
             L" The original of \"C:\\FS9\\Gauges\\g.gau\" could not be put back (Access is denied); it is kept as "
             L"\"C:\\FS9\\Gauges\\~wingdock-12-3.orig\": rename it back by hand."},
        {"a new file that could not be removed, and an original",
         {{L"C:\\FS9\\Effects\\fx.fx", L"", L"Access is denied."},
          {L"C:\\FS9\\Gauges\\g.gau", L"C:\\FS9\\Gauges\\~wingdock-12-3.orig", L""}},
         cause.Message() +
             L" \"C:\\FS9\\Effects\\fx.fx\", which the install had made, could not be removed (Access is denied): "
             L"delete it by hand. The original of \"C:\\FS9\\Gauges\\g.gau\" could not be put back; it is kept as "
             L"\"C:\\FS9\\Gauges\\~wingdock-12-3.orig\": rename it back by hand."},
    };
    for (const Case& c : cases) {
        for (const bool stopped : {false, true}) {
            const WorkError error(cause, stopped ? WorkEnding::Stopped : WorkEnding::Failed, c.failures, Work::Install);
            EXPECT_EQ(error.Message(), c.message) << c.what << "\n" << ToUtf8(error.Message());
            EXPECT_EQ(error.CauseMessage(), cause.Message()) << c.what;
            EXPECT_EQ(error.UndoFailures(), c.failures) << c.what;
            EXPECT_EQ(error.Stopped(), stopped) << c.what;
            EXPECT_EQ(error.Operation(), cause.Operation()) << c.what;
            EXPECT_EQ(error.Paths(), cause.Paths()) << c.what;
            EXPECT_EQ(error.Code(), cause.Code()) << c.what;
            EXPECT_EQ(std::string(error.what()), ToUtf8(error.Message())) << c.what;
        }
    }
}

TEST(WorkError, AStopIsTheUsersCancelNamingTheAddonInTheWordsOfItsWork) {
    const struct {
        Work work;
        const wchar_t* message;
    } cases[] = {
        {Work::Install,
         L"Could not finish installing the add-on \"D:\\Addons\\Cessna\": the install was stopped before it was "
         L"complete."},
        {Work::Remove,
         L"Could not finish removing the add-on \"D:\\Addons\\Cessna\": the removal was stopped before it was "
         L"complete."},
    };
    for (const auto& c : cases) {
        const SystemError stop = StopCause(c.work, L"D:\\Addons\\Cessna");
        EXPECT_EQ(stop.Code(), static_cast<unsigned long>(ERROR_CANCELLED));
        EXPECT_EQ(stop.Message(), c.message);
    }
}

// A removal's undo names what it had made as the removal's, not an install's.
TEST(WorkError, AnUndoFailureOfARemovalIsTheRemovals) {
    const SystemError cause(L"put back", {L"C:\\FS9\\Gauges\\g.gau"}, L"Access is denied.", ERROR_ACCESS_DENIED);
    const WorkError error(cause, WorkEnding::Failed, {{L"C:\\FS9\\Gauges\\new", L"", L""}}, Work::Remove);
    EXPECT_EQ(error.Message(),
              cause.Message() +
                  L" \"C:\\FS9\\Gauges\\new\", which the removal had made, could not be removed: delete it "
                  L"by hand.");
    EXPECT_EQ(error.UndoneWork(), Work::Remove);
}

}  // namespace
}  // namespace wingdock
