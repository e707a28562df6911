#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"

namespace wingdock {
namespace {

// The error a failing call left behind is the one the message gives; a call that failed
// without setting one is not reported as having "completed successfully".
TEST(SystemError, ThrowLastErrorGivesTheSystemsReasonOrSaysThereIsNone) {
    struct Case {
        DWORD lastError;
        std::wstring reason;
    };
    const Case cases[] = {
        {ERROR_ACCESS_DENIED, SystemReason(ERROR_ACCESS_DENIED)},
        {ERROR_SUCCESS, kNoReasonGiven},
    };
    for (const Case& c : cases) {
        SetLastError(c.lastError);
        try {
            ThrowLastError(L"create the window \"Wingdock\"", {});
            ADD_FAILURE() << "nothing thrown";
        } catch (const SystemError& error) {
            EXPECT_EQ(error.Code(), c.lastError);
            EXPECT_EQ(error.Reason(), c.reason);
            EXPECT_EQ(error.Message().find(L"successfully"), std::wstring::npos) << ToUtf8(error.Message());
        }
    }
}

}  // namespace
}  // namespace wingdock
