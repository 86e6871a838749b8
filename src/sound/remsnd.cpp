// Opening a Sound: its source, the choice of loader by extension, the WAV loader and the cache.
#include "sound/remsnd.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "sound/sound.h"
#include "sound/wav_reader.h"

namespace game {

std::map<unsigned, CachedSound> soundCache;

namespace {

// Every source Open generated, so that the shutdown can free their buffers.
std::vector<unsigned> generatedSources;

int FrameBytes(int format) {
    switch (format) {
    case AL_FORMAT_MONO8: return 1;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: return 2;
    default: return 4;
    }
}

// What OpenAL would refuse in the samples the reader found; empty when they can be uploaded.
std::string UploadFault(const WavFile& wav) {
    if (wav.rate < 1) return "sample rate " + std::to_string(wav.rate);
    if (wav.size % FrameBytes(wav.format) != 0) {
        return std::to_string(wav.size) + " bytes of samples do not fill whole frames";
    }
    return "";
}

} // namespace

void SkippedSound(const std::string& fileName, const std::string& why) {
    std::fprintf(stderr, "Sound \"%s\" skipped: %s\n", PlatformDataPath(fileName).c_str(), why.c_str());
}

unsigned FindCachedBuffer(const std::string& fileName) {
    unsigned found = 0;
    for (const auto& entry : soundCache) {
        if (entry.second.fileName == fileName) found = entry.second.buffer;
    }
    return found;
}

std::string FileExtension(const std::string& path) {
    std::size_t i = path.size();
    while (i > 1 && path[i - 1] != '.') --i;
    // i is just past the last dot, or 1 when the scan reached the second character.
    std::string ext = path.size() > 1 ? path.substr(i) : std::string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

Sound::Sound()
    : vel{0, 0, 0}, pos{0, 0, 0}, loop(false), source(0), vorbisFile(nullptr), vorbisComment(nullptr),
      vorbisInfo(nullptr), streamed(false) {}

Sound::~Sound() {
    ReleaseDecoder();
    stream.close();
}

bool Sound::Open(const std::string& fileName, bool loop, bool streamed) {
    if (!PlatformDataFileReadable(fileName)) return false;
    // Without a device there is no context: every load fails quietly, after the one warning
    // InitSound gave.
    if (!alcGetCurrentContext()) return false;

    this->loop = loop;
    alGenSources(1, &source);
    if (!CheckALError()) return false;
    generatedSources.push_back(source);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcefv(source, AL_POSITION, pos);
    alSourcefv(source, AL_VELOCITY, vel);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);

    const std::string ext = FileExtension(fileName);
    if (ext == "WAV") return LoadWav(fileName);
    if (ext == "OGG") {
        this->streamed = streamed;
        return LoadOgg(fileName, streamed);
    }
    return false;
}

// An object that was never opened has no source: playing or moving it does nothing, and leaves
// no error behind for the next load's check to report.
void Sound::Play() {
    if (source != 0) alSourcePlay(source);
}

void Sound::SetPos(float x, float y, float z) {
    if (source == 0) return;
    const float at[3] = {x, y, z};
    alSourcefv(source, AL_POSITION, at);
}

void Sound::Rewind() {
    if (source == 0) return;
    alSourceRewind(source);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcefv(source, AL_POSITION, pos);
}

bool Sound::LoadWav(const std::string& fileName) {
    if (const unsigned cached = FindCachedBuffer(fileName)) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(cached));
        return true;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!CheckALError()) return false;

    // A file that is not usable PCM WAV leaves the slot silent; the buffer it would have
    // filled goes back at once.
    WavFile wav;
    if (!ReadWavFile(fileName.c_str(), wav) || !CheckALError()) {
        FreeWavData(wav.data);
        alDeleteBuffers(1, &buffer);
        return false;
    }
    const std::string fault = UploadFault(wav);
    if (!fault.empty()) {
        SkippedSound(fileName, fault);
        FreeWavData(wav.data);
        alDeleteBuffers(1, &buffer);
        return false;
    }
    alBufferData(buffer, wav.format, wav.data, wav.size, wav.rate);
    FreeWavData(wav.data);
    if (!CheckALError()) {
        alDeleteBuffers(1, &buffer);
        return false;
    }

    soundCache[buffer] = CachedSound{buffer, fileName, wav.rate, wav.format};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    return true;
}

void DeleteSoundSources() {
    for (ALuint s : generatedSources) {
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    generatedSources.clear();
}

} // namespace game
