// Which sound slots played: the cues the game asked for, played through the real sound bank on OpenAL
// Soft's null device, every source rewound between looks so that a source that left its initial state was
// played since.
#pragma once

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>
#include <vector>

#include "sound/sound.h"

namespace slottest {

// Opens the device and the 23 slots from the data folder once for the whole test program.
class SoundBank : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(game::InitSound());
        game::OpenSoundBank();
        for (int slot = 0; slot < game::kSoundSlotCount; ++slot) ASSERT_NE(game::sounds[slot].source, 0u) << slot;
    }
    void TearDown() override { game::ShutdownSound(); }
};

// Drops the cues not yet played and rewinds every source.
inline void RewindAll() {
    game::TakeCues();
    for (const game::Sound& s : game::sounds) alSourceRewind(s.source);
}

// The cues asked for since the last RewindAll played as the program plays them, then the slots played, in
// slot order.
inline std::vector<int> Played() {
    game::PlayCues(game::TakeCues());
    std::vector<int> slots;
    for (int slot = 0; slot < game::kSoundSlotCount; ++slot) {
        ALint state = AL_INITIAL;
        alGetSourcei(game::sounds[slot].source, AL_SOURCE_STATE, &state);
        if (state != AL_INITIAL) slots.push_back(slot);
    }
    return slots;
}

} // namespace slottest
