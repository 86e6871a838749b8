// The entry of every test program that links the game's program folders: one world, made before the first
// test, that is the program's world (bound on the test thread) and the tests' own; then GoogleTest's run.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell.h"
#include "support/world.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    testsupport::SetTestWorld(world.get());
    const int status = RUN_ALL_TESTS();
    testsupport::SetTestWorld(nullptr);
    game::SetGameWorld(nullptr);
    return status;
}
