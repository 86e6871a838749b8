// Helpers shared by the sound tests: recorded message boxes, temporary folders and WAV files built
// byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace soundtest {

using Bytes = std::vector<std::uint8_t>;

struct RecordedBox {
    std::string text;
    std::string caption;
    game::BoxIcon icon;
};

// Sends message boxes to a list instead of the screen.
void RecordBoxes();
std::vector<RecordedBox>& Boxes();

// A fresh, empty folder of its own for one test.
std::string MakeTempDir();
void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);
// Runs a shell command; its exit status.
int RunCommand(const std::string& command);

// One RIFF chunk. A body of odd length gets its pad byte when written.
struct Chunk {
    std::string id;
    Bytes body;
};
Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
              std::uint16_t bits);
Bytes PcmFmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);
// A "smpl" chunk body with the given loop count and one loop record.
Bytes SmplBody(std::uint32_t loopCount);
// A whole RIFF WAVE file whose header size covers the chunks.
Bytes Riff(const std::vector<Chunk>& chunks);
// Sample bytes 1, 2, 3, ... so that misplaced reads show.
Bytes Counting(std::size_t count);
// A full-scale 16-bit mono square wave.
Bytes LoudSquare16(std::size_t frames);

struct NamedFile {
    const char* name;
    Bytes bytes;
};
// WAV files that are broken in the ways a reader must not trust: each must fail to load.
std::vector<NamedFile> BrokenWavFiles();
// A small well-formed 16-bit mono file of `frames` frames.
Bytes SmallWav(std::size_t frames);

void PutLe16(Bytes& out, std::uint32_t value);
void PutLe32(Bytes& out, std::uint32_t value);

} // namespace soundtest
