// Fuzz target: a WAV file opened as a sound slot opens it, through the reader and the upload.
#include <AL/al.h>

#include "fuzz_target.h"
#include "sound/sound.h"
#include "sound/wav_reader.h"
#include "sound_harness.h"

// Each input takes two paths: the reader alone, whose samples are checked and freed here, then a
// whole sound opened from the same file. The device stays open between inputs, so the sources and
// buffers are cleared after each one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartSound();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::InputFile(data, size, "wav");
    game::WavFile wav;
    if (game::ReadWavFile(path.c_str(), wav)) {
        fuzz::Check(wav.data != nullptr && wav.size >= 0, "read samples are there");
        fuzz::Check(static_cast<std::size_t>(wav.size) <= size, "no more samples than the file holds");
        game::FreeWavData(wav.data);
    } else {
        fuzz::Check(wav.data == nullptr, "a refused file leaves nothing to free");
    }
    {
        game::Sound sound;
        if (sound.Open(path, false, false)) {
            // Zero beforehand, so a query that writes nothing fails the check below.
            ALint buffer = 0;
            alGetSourcei(sound.source, AL_BUFFER, &buffer);
            fuzz::Check(buffer != 0, "an opened sound has its buffer");
        }
    }
    fuzz::ClearSound();
    return 0;
}
