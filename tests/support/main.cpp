// Every test program's entry: one world, made before the first test and bound on the test thread, that the
// tests set up and play; then GoogleTest's run.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    const int status = RUN_ALL_TESTS();
    game::SetGameWorld(nullptr);
    return status;
}
