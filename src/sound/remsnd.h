// The sound object Sound (one OpenAL source) and the buffer cache its loads share.
#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <string>

// The Ogg Vorbis decoder's records, known here only by name.
struct OggVorbis_File;
struct vorbis_comment;
struct vorbis_info;

namespace game {

// One cached buffer: what was uploaded into it and from which path text.
struct CachedSound {
    unsigned buffer = 0;  // OpenAL buffer name, equal to the entry's key
    std::string fileName; // the path given to Open, character for character
    int rate = 0;         // Hz, as uploaded
    int format = 0;       // OpenAL sample format, as uploaded
};

// Every buffer loaded from a file, by buffer name. Entries are never removed; the shutdown deletes
// their buffers.
extern std::map<unsigned, CachedSound> soundCache;

// The buffer last added (highest buffer name) for exactly this path text; 0 when none.
unsigned FindCachedBuffer(const std::string& fileName);

// The text after the last "." of the path, upper-cased; without a dot, everything after the
// first character.
std::string FileExtension(const std::string& path);

// Says on stderr, in one line, that a sound file is left out and why; its slot stays silent.
void SkippedSound(const std::string& fileName, const std::string& why);

// A sound that can be played: one OpenAL source filled from a WAV or Ogg Vorbis file.
class Sound {
public:
    Sound();
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Creates the source and fills it from the file; true when a buffer is attached or queued.
    // `streamed` applies to OGG files only.
    bool Open(const std::string& fileName, bool loop, bool streamed);
    void Play();
    // Moves the source only; `pos` keeps the position it was opened with.
    void SetPos(float x, float y, float z);
    // Stops the source and puts it back as Open left it: at its start, at `pos`, at full gain.
    void Rewind();

    bool LoadWav(const std::string& fileName);
    bool LoadOgg(const std::string& fileName, bool streamed);
    // Decodes up to `size` bytes into the buffer; true when the last decoder read delivered data.
    bool FillBuffer(unsigned buffer, std::size_t size);

    float vel[3];
    float pos[3];
    bool loop;
    unsigned source;
    OggVorbis_File* vorbisFile;
    vorbis_comment* vorbisComment; // kept, never read
    vorbis_info* vorbisInfo;
    std::ifstream stream;          // the OGG file the decoder reads, open for the rest of the run
    bool streamed;

private:
    void ReleaseDecoder();
};

// Deletes every source that Open created (sources must go before their buffers can be deleted).
void DeleteSoundSources();

} // namespace game
