// The version block of the built Wingdock.exe, read back as Windows reads it.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShippedProgram.h"

namespace wingdock::test {
namespace {

// Each test reads the program's whole version block into block_ in SetUp. Query returns pointers
// into block_, so they stay valid only while the fixture lives. When GetFileVersionInfoSizeW
// returns 0 there is no block, and the test stops at that ASSERT.
class VersionInfo : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = ShippedProgramPath();
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_NE(size, 0u) << "no version block in Wingdock.exe, error " << GetLastError();
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
    }

    // The value at `query`, or nullptr if the block has none.
    const void* Query(const std::wstring& query, UINT* length = nullptr) {
        void* value = nullptr;
        UINT size = 0;
        // A key that is found but has zero length counts as absent, so callers get nullptr and
        // never an empty value.
        if (!VerQueryValueW(block_.data(), query.c_str(), &value, &size) || size == 0) {
            return nullptr;
        }
        if (length != nullptr) {
            *length = size;
        }
        return value;
    }

    std::vector<BYTE> block_;
};

TEST_F(VersionInfo, NumericVersionsAreOnePointZero) {
    UINT length = 0;
    // The root query "\\" gives the fixed-size structure with the numeric versions.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    // This is the fixed signature every VS_FIXEDFILEINFO carries, so a match shows the bytes
    // really are that structure.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG(0, 1) puts 1 in the high word and 0 in the low one, and with LS 0 the version reads
    // 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInfo, LanguageIsUsEnglishUnicode) {
    UINT length = 0;
    const auto* translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // Translation holds (language, code page) pairs of WORDs, so 4 bytes is exactly one pair.
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "exactly one language";
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
}

TEST_F(VersionInfo, StringsNameTheProgram) {
    struct Case {
        const wchar_t* name;
        const wchar_t* expected;  // nullptr: any non-empty text
    };
    const Case cases[] = {
        {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},
        {L"ProductName", L"Wingdock"},
        {L"InternalName", L"Wingdock"},
        {L"OriginalFilename", L"Wingdock.exe"},
        {L"FileDescription", L"Wingdock add-on installer"},
        {L"CompanyName", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "string " << c.name);
        // The key 040904B0 is language 0409 and code page 0x04B0, which is 1200, the same pair the
        // Translation test expects.
        const auto* text = static_cast<const wchar_t*>(Query(std::wstring(L"\\StringFileInfo\\040904B0\\") + c.name));
        // An ASSERT inside the loop ends the whole test at the first missing string, and
        // SCOPED_TRACE names that string in the failure.
        ASSERT_NE(text, nullptr);
        if (c.expected != nullptr) {
            EXPECT_EQ(std::wstring(text), c.expected);
        } else {
            EXPECT_NE(std::wstring(text), L"");
        }
    }
}

}  // namespace
}  // namespace wingdock::test
