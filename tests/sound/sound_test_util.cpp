// Helpers shared by the sound tests.
#include "sound_test_util.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform_test.h"

namespace soundtest {

namespace {

// Builds WAV files in memory, puts them on disk and records message boxes in place of showing
// them. The builders stack up: PutLe16 and PutLe32 write numbers low byte first, FmtBody and
// PcmFmt make a fmt body from them, Riff wraps the chunks into a file, and BrokenWavFiles damages
// such a file at fixed offsets. RecordBoxes installs the hook that appends to the one list
// returned by Boxes, which tests share and must clear for themselves; a null text or caption is
// recorded as empty.
void RecordBox(const char* text, const char* caption, game::BoxIcon icon) {
    Boxes().push_back({text ? text : "", caption ? caption : "", icon});
}

} // namespace

void RecordBoxes() { game::PlatformSetMessageBoxHook(RecordBox); }

std::vector<RecordedBox>& Boxes() {
    static std::vector<RecordedBox> boxes;
    return boxes;
}

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sound-test-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so it needs the string's own writable buffer. On
    // failure the result is an empty path.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunCommand(const std::string& command) { return std::system(command.c_str()); }

void PutLe16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLe32(Bytes& out, std::uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
              std::uint16_t bits) {
    Bytes body;
    PutLe16(body, tag);
    PutLe16(body, channels);
    PutLe32(body, rate);
    // The byte rate follows the given alignment, even a false one: 44100 with 4 gives 176400, and
    // alignment 0 gives 0.
    PutLe32(body, rate * blockAlign);
    PutLe16(body, blockAlign);
    PutLe16(body, bits);
    return body;
}

Bytes PcmFmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    return FmtBody(1, channels, rate, static_cast<std::uint16_t>(channels * bits / 8), bits);
}

Bytes SmplBody(std::uint32_t loopCount) {
    // The 36 bytes of fixed fields and one loop record of 24. The loop count sits at byte 28, and
    // only its low byte is stored, so counts above 255 do not fit.
    Bytes body(60, 0);
    body[28] = static_cast<std::uint8_t>(loopCount);
    return body;
}

Bytes Riff(const std::vector<Chunk>& chunks) {
    Bytes body;
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        // The size leaves out the pad byte: a body of 5 bytes is recorded as 5 but takes up 6.
        PutLe32(body, static_cast<std::uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 != 0) body.push_back(0);
    }
    Bytes file = {'R', 'I', 'F', 'F'};
    // The 4 is for "WAVE"; the "RIFF" mark and this size field do not count themselves.
    PutLe32(file, static_cast<std::uint32_t>(body.size() + 4));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes Counting(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    return bytes;
}

Bytes LoudSquare16(std::size_t frames) {
    Bytes bytes;
    // The sign flips every 25 frames, between -28672 and 28672, starting low.
    for (std::size_t i = 0; i < frames; ++i) PutLe16(bytes, (i / 25) % 2 ? 0x7000 : 0x9000);
    return bytes;
}

namespace {

Bytes WithLe32At(Bytes file, std::size_t at, std::uint32_t value) {
    // The file is a copy, so the caller's bytes stay intact. All four bytes from `at` must already
    // exist, as nothing is appended.
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return file;
}

Bytes Truncated(Bytes file, std::size_t length) {
    file.resize(length);
    return file;
}

} // namespace

std::vector<NamedFile> BrokenWavFiles() {
    // Offsets in `good`: fmt size at 16, data size at 40, samples from 44.
    const Bytes good = Riff({{"fmt ", PcmFmt(1, 22050, 16)}, {"data", Counting(64)}});
    // The good file has 108 bytes. Cut to 60 it keeps 16 of its 64 sample bytes, cut to 30 it ends
    // 10 bytes into the fmt body, and cut to 6 it ends inside the RIFF size.
    return {
        {"block alignment 0", Riff({{"fmt ", FmtBody(1, 1, 22050, 0, 16)}, {"data", Counting(8)}})},
        {"data before fmt", Riff({{"data", Counting(8)}, {"fmt ", PcmFmt(1, 22050, 16)}})},
        {"fmt shorter than 16 bytes", Riff({{"fmt ", Truncated(PcmFmt(1, 22050, 16), 14)}, {"data", Counting(8)}})},
        {"samples not PCM", Riff({{"fmt ", FmtBody(3, 1, 22050, 4, 32)}, {"data", Counting(8)}})},
        {"data size past the end", WithLe32At(good, 40, 1000)},
        {"data size absurd", WithLe32At(good, 40, 0xFFFFFFF0u)},
        {"fmt size past the end", WithLe32At(good, 16, 0x7FFFFFF0u)},
        {"file cut inside the samples", Truncated(good, 60)},
        {"file cut inside the fmt chunk", Truncated(good, 30)},
        {"header cut short", Truncated(good, 6)},
        {"empty file", Bytes{}},
    };
}

Bytes SmallWav(std::size_t frames) { return Riff({{"fmt ", PcmFmt(1, 22050, 16)}, {"data", LoudSquare16(frames)}}); }

} // namespace soundtest
