// The engine test program's entry: GoogleTest, or an install or a removal of its own
// when a test starts it as a child process to end it part-way.
#include <gtest/gtest.h>

#include "ChildInstall.h"

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == wingdock::fixtures::kChildInstallFlag) {
        return wingdock::fixtures::RunChildInstall();
    }
    if (argc > 1 && argv[1] == wingdock::fixtures::kChildRemovalFlag) {
        return wingdock::fixtures::RunChildRemoval();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
