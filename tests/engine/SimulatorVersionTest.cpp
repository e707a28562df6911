// Which simulator a download's folder is named for, as authors name the folders of the
// versions they ship side by side.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Utf8.h"
#include "engine/package/SimulatorVersion.h"

namespace wingdock {
namespace {

TEST(SimulatorVersion, AFolderNamesASimulatorOnlyAsAWordOfItsOwn) {
    struct Case {
        std::wstring name;
        std::optional<Simulator> named;
    };
    const Case cases[] = {
        {L"FS2004", Simulator::FS2004},
        {L"fs9", Simulator::FS2004},
        {L"FS 2004", Simulator::FS2004},
        {L"FS2004 version", Simulator::FS2004},
        {L"Comet_4_FS9_v2.1", Simulator::FS2004},
        {L"for fs 9", Simulator::FS2004},
        {L"FSX", Simulator::FSX},
        {L"FSX version", Simulator::FSX},
        {L"for FSX", Simulator::FSX},
        {L"FSX-SE", Simulator::FSX},
        {L"FS X (Acceleration)", Simulator::FSX},
        {L"Comet 4 [fsx]", Simulator::FSX},
        // Inside a longer word, a simulator's name is no name.
        {L"FSXtreme", std::nullopt},
        {L"FS20045", std::nullopt},
        {L"FS98", std::nullopt},
        {L"Textures", std::nullopt},
        {L"MSFS", std::nullopt},
        {L"2004 pack", std::nullopt},
        // Both simulators: not one version's folder.
        {L"FS9 and FSX", std::nullopt},
        {L"Comet FSX-FS2004", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        EXPECT_EQ(SimulatorNamedBy(c.name), c.named);
    }
}

}  // namespace
}  // namespace wingdock
