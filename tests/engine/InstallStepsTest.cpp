#include <gtest/gtest.h>

#include <vector>

#include "engine/install/InstallSteps.h"
#include "engine/simulator/SimulatorProfile.h"
#include "engine/simulator/Variables.h"

namespace wingdock {
namespace {

std::vector<InstallStep> StepsFor(const SimulatorProfile& profile, const std::wstring& addon,
                                  const std::wstring& root) {
    Variables variables;
    LoadProfile(variables, profile);
    return InstallSteps(variables, addon, root);
}

TEST(InstallSteps, StepsInOrderForBothProfiles) {
    struct Case {
        const SimulatorProfile* profile;
        std::wstring addon;
        std::wstring root;
        std::vector<InstallStep> steps;
    };
    const Case cases[] = {
        {&Fs2004Profile,
         L"D:\\Addons\\Cessna",
         L"C:\\FS9",
         {
             {CopyKind::FilesInFolder, L"D:\\Addons\\Cessna\\Effects\\texture\\", L"C:\\FS9\\Effects\\texture\\"},
             {CopyKind::FilesInFolder, L"D:\\Addons\\Cessna\\Effects\\", L"C:\\FS9\\Effects\\"},
             {CopyKind::FilesInFolder, L"D:\\Addons\\Cessna\\Gauges\\", L"C:\\FS9\\Gauges\\"},
             {CopyKind::WholeFolder, L"D:\\Addons\\Cessna", L"C:\\FS9\\Aircraft\\"},
         }},
        {&FsxProfile,
         L"D:\\Addons\\Cessna",
         L"C:\\FSX",
         {
             {CopyKind::FilesInFolder, L"D:\\Addons\\Cessna\\Effects\\texture\\", L"C:\\FSX\\Effects\\texture\\"},
             {CopyKind::FilesInFolder, L"D:\\Addons\\Cessna\\Effects\\", L"C:\\FSX\\Effects\\"},
             {CopyKind::FilesInFolder, L"D:\\Addons\\Cessna\\Gauges\\", L"C:\\FSX\\Gauges\\"},
             {CopyKind::WholeFolder, L"D:\\Addons\\Cessna", L"C:\\FSX\\SimObjects\\Airplanes\\"},
         }},
        // Plain concatenation: a drive root doubles the backslash, an empty root leaves the bare segment.
        {&FsxProfile,
         L"D:\\",
         L"",
         {
             {CopyKind::FilesInFolder, L"D:\\\\Effects\\texture\\", L"\\Effects\\texture\\"},
             {CopyKind::FilesInFolder, L"D:\\\\Effects\\", L"\\Effects\\"},
             {CopyKind::FilesInFolder, L"D:\\\\Gauges\\", L"\\Gauges\\"},
             {CopyKind::WholeFolder, L"D:\\", L"\\SimObjects\\Airplanes\\"},
         }},
        {&Fs2004Profile,
         L"E:\\Cessna",
         L"C:\\",
         {
             {CopyKind::FilesInFolder, L"E:\\Cessna\\Effects\\texture\\", L"C:\\\\Effects\\texture\\"},
             {CopyKind::FilesInFolder, L"E:\\Cessna\\Effects\\", L"C:\\\\Effects\\"},
             {CopyKind::FilesInFolder, L"E:\\Cessna\\Gauges\\", L"C:\\\\Gauges\\"},
             {CopyKind::WholeFolder, L"E:\\Cessna", L"C:\\\\Aircraft\\"},
         }},
    };
    for (const Case& c : cases) {
        const std::vector<InstallStep> steps = StepsFor(*c.profile, c.addon, c.root);
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].kind, c.steps[i].kind) << "step " << i + 2 << " for " << c.addon;
            EXPECT_EQ(steps[i].source, c.steps[i].source) << "step " << i + 2;
            EXPECT_EQ(steps[i].destination, c.steps[i].destination) << "step " << i + 2;
        }
    }
}

TEST(InstallSteps, FollowsTheProfileLoadedLast) {
    Variables variables;
    LoadProfile(variables, FsxProfile);
    LoadProfile(variables, Fs2004Profile);
    EXPECT_EQ(InstallSteps(variables, L"D:\\Cessna", L"C:\\FS9").back().destination, L"C:\\FS9\\Aircraft\\");
    LoadProfile(variables, FsxProfile);
    EXPECT_EQ(InstallSteps(variables, L"D:\\Cessna", L"C:\\FSX").back().destination,
              L"C:\\FSX\\SimObjects\\Airplanes\\");
}

}  // namespace
}  // namespace wingdock
