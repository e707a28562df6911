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

// Windows gives a program the behaviour of the newest version its manifest names; one
// naming none is treated as written for Windows Vista.
TEST_F(Manifest, NamesEveryWindowsFrom7To11AsSupported) {
    struct Version {
        const char* name;
        const char* id;
    };
    const Version versions[] = {
        {"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
        {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
        {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
        {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
    };
    const size_t section = xml_.find("<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">");
    const size_t sectionEnd = xml_.find("</compatibility>");
    ASSERT_NE(section, std::string::npos);
    ASSERT_NE(sectionEnd, std::string::npos);
    for (const Version& version : versions) {
        const size_t at = xml_.find(std::string("<supportedOS Id=\"") + version.id + "\"/>");
        EXPECT_TRUE(at > section && at < sectionEnd) << version.name;
    }
}

TEST_F(Manifest, KeepsTheCommonControlsVersion6AndRunsAsTheUser) {
    EXPECT_NE(xml_.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(xml_.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}

}  // namespace
}  // namespace wingdock::test
