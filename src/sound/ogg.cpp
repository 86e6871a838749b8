// Ogg Vorbis loading: the decoder reads through the object's own file stream and fills buffers.
#include <AL/al.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "platform/platform.h"
#include "sound/remsnd.h"
#include "sound/sound.h"

namespace game {

namespace {

constexpr int kStreamBufferCount = 2;
constexpr std::size_t kStreamBufferSize = 10024;
constexpr long kBytesPerPlannedFrame = 4;  // room for 16-bit stereo, whatever the channel count

std::ifstream& StreamOf(void* source) { return *static_cast<std::ifstream*>(source); }

// The decoder's data source: the Sound's own stream, reading bytes.
std::size_t OggRead(void* ptr, std::size_t size, std::size_t count, void* source) {
    std::ifstream& stream = StreamOf(source);
    stream.read(static_cast<char*>(ptr), static_cast<std::streamsize>(size * count));
    return static_cast<std::size_t>(stream.gcount());
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
    std::ifstream& stream = StreamOf(source);
    stream.clear();
    std::ios::seekdir dir;
    switch (whence) {
    case 0: dir = std::ios::beg; break;
    case 1: dir = std::ios::cur; break;
    case 2: dir = std::ios::end; break;
    default: return -1;
    }
    stream.seekg(static_cast<std::int32_t>(offset), dir);
    return stream.fail() || stream.bad() ? -1 : 0;
}

// The stream stays open until its Sound goes away.
int OggClose(void*) { return 0; }

long OggTell(void* source) {
    std::ifstream& stream = StreamOf(source);
    if (stream.fail() || stream.bad()) return -1;
    return static_cast<long>(stream.tellg());
}

int OggFormat(const vorbis_info* info) { return info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// No sound of the game comes near this; a file claiming more is cut here rather than trusted.
constexpr ogg_int64_t kMaxPlannedFrames = 48000 * 60 * 5;

// Bytes for the whole file decoded at four bytes per frame; 0 when the length is unknown.
std::size_t WholeFilePlan(OggVorbis_File* file) {
    const ogg_int64_t frames = ov_pcm_total(file, -1);
    if (frames <= 0) return 0;
    return static_cast<std::size_t>(frames < kMaxPlannedFrames ? frames : kMaxPlannedFrames) *
           kBytesPerPlannedFrame;
}

// What keeps the stream from being played; empty when it can be. The header's rate is a 32-bit count
// that OpenAL takes as an int: beyond that it would be refused at the first upload.
std::string PlayFault(const vorbis_info* info) {
    if (info->channels < 1 || info->channels > 2) {
        return std::to_string(info->channels) + " channels; only mono or stereo is played";
    }
    if (info->rate < 1 || info->rate > INT_MAX) return "sample rate " + std::to_string(info->rate);
    return "";
}

ALint BufferBytes(ALuint buffer) {
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    return size;
}

} // namespace

void Sound::ReleaseDecoder() {
    if (!vorbisFile) return;
    ov_clear(vorbisFile);
    delete vorbisFile;
    vorbisFile = nullptr;
    vorbisComment = nullptr;
    vorbisInfo = nullptr;
}

bool Sound::LoadOgg(const std::string& fileName, bool streamed) {
    ReleaseDecoder();
    vorbisFile = new OggVorbis_File();
    stream.close();
    stream.clear();
    if (!PlatformDataFileReadable(fileName)) return false;
    stream.open(PlatformDataPath(fileName), std::ios::in | std::ios::binary);

    const ov_callbacks callbacks{OggRead, OggSeek, OggClose, OggTell};
    if (ov_open_callbacks(&stream, vorbisFile, nullptr, 0, callbacks) < 0) {
        ReleaseDecoder();
        SkippedSound(fileName, "not an Ogg Vorbis stream");
        return false;
    }
    const std::string fault = PlayFault(ov_info(vorbisFile, -1));
    if (!fault.empty()) {
        ReleaseDecoder();
        SkippedSound(fileName, fault);
        return false;
    }

    std::size_t planSize = kStreamBufferSize;
    int planCount = kStreamBufferCount;
    unsigned cached = 0;
    if (streamed) {
        alSourcei(source, AL_LOOPING, AL_FALSE);
    } else {
        cached = FindCachedBuffer(fileName);
        planSize = WholeFilePlan(vorbisFile);
        planCount = 1;
    }
    vorbisComment = ov_comment(vorbisFile, -1);
    vorbisInfo = ov_info(vorbisFile, -1);
    const int rate = static_cast<int>(vorbisInfo->rate);
    const int format = OggFormat(vorbisInfo);

    if (!streamed && cached != 0) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(cached));
        return true;
    }
    for (int i = 0; i < planCount; ++i) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (!CheckALError()) return false;
        soundCache[buffer] = CachedSound{buffer, fileName, rate, format};  // FillBuffer reads it
        FillBuffer(buffer, planSize);
        if (!CheckALError()) return false;
        if (streamed && BufferBytes(buffer) == 0) {
            // The stream ended in an earlier buffer: an empty one has no format and cannot be queued
            // behind it.
            soundCache.erase(buffer);
            alDeleteBuffers(1, &buffer);
            return i > 0;
        }
        if (streamed) {
            alSourceQueueBuffers(source, 1, &buffer);
            if (!CheckALError()) return false;
        } else {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        }
    }
    return true;
}

bool Sound::FillBuffer(unsigned buffer, std::size_t size) {
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    char* block = new (std::nothrow) char[size];
    if (!block) return false;
    std::size_t filled = 0;
    long last = 0;
    int section = 0;
    while (filled < size) {
        const int wanted = static_cast<int>(size - filled);
        last = ov_read(vorbisFile, block + filled, wanted, 0, 2, 1, &section);
        if (last == 0) break;
        if (last > 0) {
            filled += static_cast<std::size_t>(last);
        } else if (last != OV_HOLE) {
            break;  // a broken link or a decoder that cannot go on: stop rather than spin
        }
        // A hole in the stream adds nothing; decoding goes on after it.
    }
    if (filled > 0) {
        const CachedSound& info = soundCache[buffer];
        alBufferData(buffer, info.format, block, static_cast<ALsizei>(filled), info.rate);
        CheckALError();
    }
    delete[] block;
    return last > 0;
}

} // namespace game
