// Every test of the sound_tests executable plays into OpenAL Soft's null backend, with message
// boxes recorded instead of shown.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sound/sound.h"
#include "sound_test_util.h"

namespace {

class NullDevice : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        soundtest::RecordBoxes();
        ASSERT_TRUE(game::InitSound());
    }
    void TearDown() override { game::ShutdownSound(); }
};

[[maybe_unused]] ::testing::Environment* const nullDevice = ::testing::AddGlobalTestEnvironment(new NullDevice);

} // namespace
