#include "ui/toolkit/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wingdock {
namespace {

// What the self-replacing handler sees; kept outside it, since it must not touch its own
// captures once it may be gone.
Event<>* theEvent = nullptr;
bool heldGone = false;
bool goneWhileRunning = false;
int replacementRuns = 0;

struct Held {
    ~Held() { heldGone = true; }
};

TEST(Event, AHandlerMayReplaceItselfAndWhatItHoldsLivesUntilItReturns) {
    Event<> event;
    theEvent = &event;
    heldGone = false;
    event.Connect([held = std::make_shared<Held>()] {
        theEvent->Connect([] { ++replacementRuns; });
        goneWhileRunning = heldGone;
    });
    event.Raise();
    EXPECT_FALSE(goneWhileRunning) << "the running handler was destroyed under it";
    EXPECT_TRUE(heldGone) << "the replaced handler is released once it has returned";
    event.Raise();
    EXPECT_EQ(replacementRuns, 1);
    theEvent = nullptr;
}

TEST(Event, RaisePassesItsArgumentsAndDoesNothingWithoutAHandler) {
    Event<int, const std::wstring&> event;
    event.Raise(1, L"before any handler");
    std::vector<std::wstring> seen;
    event.Connect([&seen](int number, const std::wstring& text) { seen.push_back(std::to_wstring(number) + text); });
    event.Raise(2, L"a");
    event.Raise(3, L"b");
    event.Connect({});
    event.Raise(4, L"after the handler was disconnected");
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"2a", L"3b"}));
}

}  // namespace
}  // namespace wingdock
