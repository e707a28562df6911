#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/simulator/SimulatorProfile.h"
#include "engine/simulator/Variables.h"

namespace wingdock {
namespace {

TEST(Variables, RootsAreIndependent) {
    Variables variables;
    RecordRoot(variables, Simulator::FSX, L"C:\\FSX");
    EXPECT_EQ(variables.FsxRoot, L"C:\\FSX");
    EXPECT_TRUE(variables.Fs9Root.empty());
    RecordRoot(variables, Simulator::FS2004, L"D:\\FS9");
    EXPECT_EQ(variables.FsxRoot, L"C:\\FSX");
    EXPECT_EQ(variables.Fs9Root, L"D:\\FS9");
}

std::vector<std::wstring> SegmentsOf(const Variables& v) {
    return {v.GaugesFrom, v.GaugesTo, v.EffectsFrom, v.EffectsTo, v.TextureFrom, v.TextureTo, v.AircraftTo};
}

std::vector<std::wstring> SegmentsOf(const SimulatorProfile& p) {
    return {std::wstring(p.GaugesFrom), std::wstring(p.GaugesTo),    std::wstring(p.EffectsFrom),
            std::wstring(p.EffectsTo),  std::wstring(p.TextureFrom), std::wstring(p.TextureTo),
            std::wstring(p.AircraftTo)};
}

TEST(Variables, StartEmpty) {
    const Variables& variables = TheVariables();
    EXPECT_TRUE(variables.FsxRoot.empty());
    EXPECT_TRUE(variables.Fs9Root.empty());
    for (const std::wstring& segment : SegmentsOf(variables)) {
        EXPECT_TRUE(segment.empty());
    }
}

TEST(Variables, LoadingTheOtherProfileReplacesAllSevenSegments) {
    const SimulatorProfile* orders[][2] = {{&FsxProfile, &Fs2004Profile}, {&Fs2004Profile, &FsxProfile}};
    for (const auto& order : orders) {
        Variables variables;
        variables.GaugesFrom = variables.GaugesTo = variables.EffectsFrom = variables.EffectsTo = L"stale";
        variables.TextureFrom = variables.TextureTo = variables.AircraftTo = L"stale";
        RecordRoot(variables, Simulator::FSX, L"C:\\FSX");
        RecordRoot(variables, Simulator::FS2004, L"D:\\FS9");
        LoadProfile(variables, *order[0]);
        EXPECT_EQ(SegmentsOf(variables), SegmentsOf(*order[0]));
        LoadProfile(variables, *order[1]);
        EXPECT_EQ(SegmentsOf(variables), SegmentsOf(*order[1]));
        EXPECT_EQ(RecordedRoot(variables, Simulator::FSX), L"C:\\FSX");
        EXPECT_EQ(RecordedRoot(variables, Simulator::FS2004), L"D:\\FS9");
    }
}

}  // namespace
}  // namespace wingdock
