#include <gtest/gtest.h>

#include "engine/SimulatorProfile.h"
#include "engine/Variables.h"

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

}  // namespace
}  // namespace wingdock
