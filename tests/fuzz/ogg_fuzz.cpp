// Fuzz target: an Ogg Vorbis file opened as a sound, whole or streamed, through the game's own
// decoder callbacks.
#include <AL/al.h>
#include <vorbis/codec.h>

#include "fuzz_target.h"
#include "sound/sound.h"
#include "sound_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartSound();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::InputFile(data, size, "ogg");
    // The last byte of the input chooses between the whole-file and the streamed load.
    const bool streamed = size > 0 && (data[size - 1] & 1) != 0;
    {
        game::Sound sound;
        if (sound.Open(path, false, streamed)) {
            fuzz::Check(sound.vorbisInfo != nullptr, "an opened stream has its info");
            fuzz::Check(sound.vorbisInfo->channels == 1 || sound.vorbisInfo->channels == 2, "mono or stereo");
        }
    }
    fuzz::ClearSound();
    return 0;
}
