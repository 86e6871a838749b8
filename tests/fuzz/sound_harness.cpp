// The sound fuzz targets' shared set-up: the null device and one input file per process.
#include "sound_harness.h"

#include <AL/al.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"
#include "platform/platform_test.h"
#include "sound/sound.h"

namespace fuzz {

namespace {

// A bad sound file must never raise a box: the slot stays silent and one line goes to stderr.
void BoxIsAFailure(const char*, const char*, game::BoxIcon) { Fail("a message box was raised"); }

} // namespace

void StartSound() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    game::PlatformSetMessageBoxHook(BoxIsAFailure);
    Check(game::InitSound(), "the null device opens");
}

std::string InputFile(const std::uint8_t* data, std::size_t size, const char* extension) {
    const char* dir = std::getenv("TMPDIR");
    const std::string path = std::string(dir ? dir : "/tmp") + "/fuzz-input-" + std::to_string(getpid()) + "." +
                             extension;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "the input file can be written");
    if (size != 0) Check(std::fwrite(data, 1, size, file) == size, "the input is written whole");
    std::fclose(file);
    return path;
}

void ClearSound() {
    game::DeleteSoundSources();
    for (auto& entry : game::soundCache) alDeleteBuffers(1, &entry.second.buffer);
    game::soundCache.clear();
    Check(alGetError() == AL_NO_ERROR, "no OpenAL error is left behind");
}

} // namespace fuzz
