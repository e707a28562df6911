// The manifest in the built Wingdock.exe: what Windows reads before the program runs. Wine
// draws every program at its prefix's DPI whatever it declares, so only this test sees
// what Windows will be told.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "support/ShippedProgram.h"

namespace wingdock::test {
namespace {

// The text of the element `name` in `xml` whose namespace is `space`, trimmed; empty if none.
std::string ElementText(const std::string& xml, const std::string& name, const std::string& space) {
    const std::string open = "<" + name + " xmlns=\"" + space + "\">";
    const size_t start = xml.find(open);
    if (start == std::string::npos) {
        return {};
    }
    const size_t textStart = start + open.size();
    const size_t end = xml.find("</" + name + ">", textStart);
    if (end == std::string::npos) {
        return {};
    }
    std::string text = xml.substr(textStart, end - textStart);
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(program_.Module(), nullptr);
        const auto bytes = program_.Resource(RT_MANIFEST, 1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
        ASSERT_FALSE(bytes.empty()) << "no manifest in Wingdock.exe";
        xml_.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    ShippedProgram program_;
    std::string xml_;
};

// Per-monitor v2 where Windows knows it (Windows 10 1703 and later), per-monitor before
// that, and the older setting for systems that read only that one.
TEST_F(Manifest, DeclaresPerMonitorDpiAwarenessV2WithTheOlderDeclarationsAsFallback) {
    EXPECT_EQ(ElementText(xml_, "dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings"),
              "PerMonitorV2, PerMonitor");
    EXPECT_EQ(ElementText(xml_, "dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings"), "true/pm");
    // Both inside the application's windowsSettings, where Windows looks for them.
    const size_t settings = xml_.find("<windowsSettings>");
    const size_t settingsEnd = xml_.find("</windowsSettings>");
    ASSERT_NE(settings, std::string::npos);
    for (const char* element : {"<dpiAwareness ", "<dpiAware ", "<longPathAware "}) {
        const size_t at = xml_.find(element);
        EXPECT_TRUE(at > settings && at < settingsEnd) << element;
    }
}

TEST_F(Manifest, KeepsTheCommonControlsVersion6AndRunsAsTheUser) {
    EXPECT_NE(xml_.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(xml_.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}

}  // namespace
}  // namespace wingdock::test
