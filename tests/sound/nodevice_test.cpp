// Without an audio device: one warning at start, every load and play silent, a safe shutdown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "sound/sound.h"
#include "sound_test_util.h"

namespace {

using namespace soundtest;

TEST(NoSoundDevice, OneWarningAtStartThenEverythingIsSilent) {
    setenv("ALSOFT_DRIVERS", "none", 1);  // no backend by that name: no device can open
    RecordBoxes();
    const std::string dir = MakeTempDir();
    std::filesystem::create_directory(dir + "/Sound");
    for (const char* name : {"GOODS.wav", "PLASTIC.wav", "Expl.wav"}) WriteFile(dir + "/Sound/" + name, SmallWav(500));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);

    EXPECT_FALSE(game::InitSound());
    game::OpenSoundBank();
    game::PlaySlot(game::kSlotGoods);
    game::PlaySlotAt(game::kSlotPlastic, 1, 2, 3, game::Listener());
    game::spareSound.Play();
    game::ShutdownSound();
    game::ShutdownSound();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Default sound device not present");
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_EQ(Boxes()[0].icon, game::BoxIcon::Warning);
    for (int slot = 0; slot < game::kSoundSlotCount; ++slot) EXPECT_EQ(game::sounds[slot].source, 0u) << slot;
    EXPECT_TRUE(game::soundCache.empty());
}

} // namespace
