// The entry of every test program of the core alone: one world, made before the first test and bound on
// the test thread, that the tests set up and play; then GoogleTest's run.
#include <gtest/gtest.h>

#include <memory>

#include "support/world.h"
#include "world/world.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto world = std::make_unique<game::World>();
    const game::WorldBinding binding(*world);
    testsupport::SetTestWorld(world.get());
    const int status = RUN_ALL_TESTS();
    testsupport::SetTestWorld(nullptr);
    return status;
}
