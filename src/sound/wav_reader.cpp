// The RIFF WAVE reader: walks the chunks of a file, keeping every read inside the file's length.
#include "sound/wav_reader.h"

#include <AL/al.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/platform.h"

namespace game {

namespace {

constexpr std::uint16_t kPcmTag = 1;
constexpr std::size_t kDataSlack = 31;   // zero bytes kept after the samples
constexpr std::uint32_t kFmtSize = 16;
constexpr std::uint32_t kSmplSize = 60;  // sampler header and one loop record
constexpr std::size_t kSmplLoopCount = 28;

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int64_t RoundUpEven(std::uint32_t size) { return (static_cast<std::int64_t>(size) + 1) & ~std::int64_t{1}; }

// A file together with the count of bytes still unread, so that a chunk size can be checked
// against what the file really holds before anything is allocated or read.
class WavInput {
public:
    explicit WavInput(std::FILE* file) : file_(file) {
        if (std::fseek(file, 0, SEEK_END) == 0) {
            const long end = std::ftell(file);
            if (end > 0) left_ = static_cast<std::uint64_t>(end);
        }
        std::rewind(file);
    }

    std::uint64_t Left() const { return left_; }

    bool Read(void* out, std::size_t count) {
        if (count > left_) return false;
        if (std::fread(out, 1, count, file_) != count) return false;
        left_ -= count;
        return true;
    }

    bool Skip(std::uint64_t count) {
        if (count > left_) return false;
        if (count != 0 && std::fseek(file_, static_cast<long>(count), SEEK_CUR) != 0) return false;
        left_ -= count;
        return true;
    }

private:
    std::FILE* file_;
    std::uint64_t left_ = 0;
};

// The "fmt " fields the data chunk depends on; tag 0 until a "fmt " chunk was read.
struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t blockAlign = 0;
};

int PcmFormat(std::uint16_t channels, std::uint16_t bits) {
    if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool ReadFmtChunk(WavInput& in, std::uint32_t size, WavFile& wav, WavFormat& fmt) {
    if (size < kFmtSize) return false;
    unsigned char b[kFmtSize];
    if (!in.Read(b, sizeof b)) return false;
    fmt.tag = Le16(b);
    fmt.blockAlign = Le16(b + 12);
    if (fmt.tag == kPcmTag) {
        wav.format = PcmFormat(Le16(b + 2), Le16(b + 14));
        wav.rate = static_cast<int>(Le32(b + 4));
    }
    // Other encodings keep the format and rate; their extra fields are skipped with the rest.
    return in.Skip(size - kFmtSize);
}

// Reads the samples block by block; a tail shorter than one block is left zero and skipped.
bool ReadDataChunk(WavInput& in, std::uint32_t size, WavFile& wav, const WavFormat& fmt) {
    if (fmt.tag != kPcmTag || fmt.blockAlign == 0) return false;  // no PCM format known yet
    if (size > static_cast<std::uint32_t>(INT_MAX) - kDataSlack) return false;
    unsigned char* block = new (std::nothrow) unsigned char[size + kDataSlack];
    if (!block) return false;
    const std::uint32_t whole = size / fmt.blockAlign * fmt.blockAlign;
    if (!in.Read(block, whole) || !in.Skip(size - whole)) {
        delete[] block;
        return false;
    }
    std::memset(block + whole, 0, size - whole + kDataSlack);
    FreeWavData(wav.data);  // a later "data" chunk replaces an earlier one
    wav.data = block;
    wav.size = static_cast<int>(size);
    return true;
}

bool ReadSmplChunk(WavInput& in, std::uint32_t size, WavFile& wav) {
    unsigned char b[kSmplSize] = {};
    const std::uint32_t count = std::min(size, kSmplSize);
    if (!in.Read(b, count)) return false;
    wav.loop = count >= kSmplLoopCount + 4 && Le32(b + kSmplLoopCount) != 0;
    return in.Skip(size - count);
}

bool ReadChunk(WavInput& in, const unsigned char* id, std::uint32_t size, WavFile& wav, WavFormat& fmt) {
    if (std::memcmp(id, "fmt ", 4) == 0) return ReadFmtChunk(in, size, wav, fmt);
    if (std::memcmp(id, "data", 4) == 0) return ReadDataChunk(in, size, wav, fmt);
    if (std::memcmp(id, "smpl", 4) == 0) return ReadSmplChunk(in, size, wav);
    return in.Skip(size);
}

// Walks the chunks that the RIFF header's size covers. False for any chunk that runs past the
// end of the file or cannot be read as its id says.
bool ReadRiff(WavInput& in, WavFile& wav) {
    unsigned char header[12];
    if (!in.Read(header, sizeof header)) return false;
    std::int64_t remaining = RoundUpEven(Le32(header + 4)) - 4;
    WavFormat fmt;
    while (remaining > 0) {
        unsigned char chunk[8];
        if (!in.Read(chunk, sizeof chunk)) break;
        const std::uint32_t size = Le32(chunk + 4);
        if (size > in.Left()) return false;
        if (!ReadChunk(in, chunk, size, wav, fmt)) return false;
        if (size % 2 != 0) in.Skip(1);  // pad byte; a file may end without it
        remaining -= RoundUpEven(size) + 8;
    }
    return wav.data != nullptr;
}

} // namespace

WavFile DefaultWavFile() { return WavFile{AL_FORMAT_MONO16, nullptr, 0, 22050, false}; }

bool ReadWavFile(const char* path, WavFile& wav) {
    wav = DefaultWavFile();
    if (!path) return false;
    std::FILE* file = PlatformOpenFile(path, "rb");
    if (!file) return false;
    WavInput in(file);
    const bool ok = ReadRiff(in, wav);
    std::fclose(file);
    if (!ok) {
        FreeWavData(wav.data);
        wav = DefaultWavFile();
    }
    return ok;
}

void FreeWavData(unsigned char* data) { delete[] data; }

} // namespace game
