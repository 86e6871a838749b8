// The RIFF WAVE reader: PCM sample data, its OpenAL format and rate, from a file on disk.
#pragma once

namespace game {

// What ReadWavFile yields; the defaults are what a file without a usable "fmt " chunk gives.
struct WavFile {
    int format;            // OpenAL sample format
    unsigned char* data;   // the samples followed by 31 zero bytes, or null; free with FreeWavData
    int size;              // bytes of sample data
    int rate;              // Hz
    bool loop;             // a "smpl" chunk with a loop; the game ignores it
};

WavFile DefaultWavFile();

// Reads the file named by the game's path text. True when it held PCM sample data; otherwise
// the results are the defaults and nothing is left to free. The reader never trusts a size field:
// no chunk may claim more bytes than the file still holds.
bool ReadWavFile(const char* path, WavFile& wav);

void FreeWavData(unsigned char* data);

} // namespace game
