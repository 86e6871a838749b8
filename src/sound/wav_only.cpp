// The web build's sounds: the page's data are the generated WAVs and it has no data folder of the player's
// to hold an Ogg Vorbis file in their place, so it plays WAV only and has no Ogg decoder. An Ogg asked for
// is skipped, said once.
#ifdef __EMSCRIPTEN__

#include "sound/remsnd.h"

namespace game {

bool Sound::LoadOgg(const std::string& fileName, bool) {
    static bool told = false;
    if (!told) SkippedSound(fileName, "the web build plays WAV only");
    told = true;
    return false;
}

// Without an Ogg decoder no sound holds one.
void Sound::ReleaseDecoder() {}

bool Sound::FillBuffer(unsigned, std::size_t) { return false; }

} // namespace game

#endif
