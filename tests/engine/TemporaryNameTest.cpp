#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <set>
#include <string>

#include "engine/base/Utf8.h"
#include "engine/files/TemporaryName.h"

namespace wingdock {
namespace {

TEST(TemporaryName, OnePatternNeverGivenOutTwice) {
    std::set<std::wstring> names;
    for (int i = 0; i < 1000; ++i) {
        const TemporaryKind kind = i % 2 == 0 ? TemporaryKind::Work : TemporaryKind::Original;
        const std::wstring name = TemporaryName(kind);
        EXPECT_TRUE(names.insert(name).second) << ToUtf8(name);
        EXPECT_EQ(ParseTemporaryName(name), (TemporaryNameParts{GetCurrentProcessId(), kind})) << ToUtf8(name);
    }
}

TEST(TemporaryName, OnlyExactlyThePatternIsRecognised) {
    struct Case {
        std::wstring name;
        std::optional<TemporaryNameParts> parts;
    };
    const Case cases[] = {
        {L"~wingdock-1234-0.tmp", TemporaryNameParts{1234, TemporaryKind::Work}},
        {L"~wingdock-7-99.orig", TemporaryNameParts{7, TemporaryKind::Original}},
        {L"~WINGDOCK-42-3.TMP", TemporaryNameParts{42, TemporaryKind::Work}},
        {L"~wingdock-4294967295-1.tmp", TemporaryNameParts{4294967295U, TemporaryKind::Work}},
        {L"~wingdock-4294967296-1.tmp", std::nullopt},
        {L"~wingdock-12-.tmp", std::nullopt},
        {L"~wingdock--3.tmp", std::nullopt},
        {L"~wingdock-12-3.tmp.bak", std::nullopt},
        {L"~wingdock-12-3.bmp", std::nullopt},
        {L"~wingdock-12-3x.tmp", std::nullopt},
        {L"~wingdock-a-3.tmp", std::nullopt},
        {L"wingdock-12-3.tmp", std::nullopt},
        {L"panel.gau", std::nullopt},
        {L"~wingdock-.tmp", std::nullopt},
        {L"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTemporaryName(c.name), c.parts) << ToUtf8(c.name);
    }
}

FILETIME Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return now;
}

TEST(TemporaryName, StaleWhenNoRunningInstallCanOwnIt) {
    const std::wstring self = std::to_wstring(GetCurrentProcessId());
    const FILETIME longAgo{0, 0x01C00000};  // 1985, before this process started
    struct Case {
        const char* what;
        std::wstring name;
        FILETIME lastWrite;
        bool stale;
    };
    const Case cases[] = {
        {"work of this running process", L"~wingdock-" + self + L"-5.tmp", Now(), false},
        {"work written before this process with its number started", L"~wingdock-" + self + L"-5.tmp", longAgo, true},
        {"work of a process that does not exist", L"~wingdock-4294967292-5.tmp", Now(), true},
        {"an original is never stale: it may be a user's only copy", L"~wingdock-4294967292-5.orig", longAgo, false},
        {"not of the pattern", L"panel.gau", longAgo, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsStaleTemporary(c.name, c.lastWrite), c.stale) << c.what;
    }
}

TEST(TemporaryName, StaleWhenItsProcessHasEnded) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --gtest_list_tests --gtest_filter=None";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &child));
    CloseHandle(child.hThread);
    const bool ended = WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0;
    // While its handle stays open here, no other process can take its number.
    const std::wstring name = L"~wingdock-" + std::to_wstring(child.dwProcessId) + L"-0.tmp";
    const bool stale = IsStaleTemporary(name, Now());
    CloseHandle(child.hProcess);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(stale);
}

}  // namespace
}  // namespace wingdock
