// Ogg Vorbis loading: whole-file buffers, streamed buffers, cache sharing and rejected files.
#include <gtest/gtest.h>

#include <vorbis/codec.h>

#include "fuzz/ogg_pages.h"
#include "sound_fixture.h"

namespace {

using namespace soundtest;
using game::Sound;

class OggTest : public SoundTest {
protected:
    // An Ogg Vorbis file made by the outside encoder from a WAV file of a tone (or other signal).
    std::string MakeOgg(const std::string& name, int channels, int rate, double seconds,
                        const std::string& signal = "sine 440") {
        const std::string wav = dir + "/" + name + ".wav", ogg = dir + "/" + name + ".ogg";
        const std::string sox = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) +
                                " -b 16 '" + wav + "' synth " + std::to_string(seconds) + " " + signal;
        EXPECT_EQ(0, RunCommand(sox));
        EXPECT_EQ(0, RunCommand("oggenc -Q -o '" + ogg + "' '" + wav + "'"));
        return ogg;
    }
};

TEST_F(OggTest, MonoFileDecodesWholeIntoOneBuffer) {
    const std::string path = MakeOgg("mono", 1, 22050, 0.5);
    Sound sound;
    ASSERT_TRUE(sound.Open(path, false, false));
    ASSERT_NE(sound.vorbisInfo, nullptr);
    EXPECT_EQ(sound.vorbisInfo->channels, 1);
    EXPECT_NE(sound.vorbisComment, nullptr);
    const ALint buffer = SourceInt(sound.source, AL_BUFFER);
    // Planned at four bytes a frame, filled with two: the upload has the decoded length.
    EXPECT_EQ(BufferInt(buffer, AL_SIZE), 11025 * 2);
    EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), 1);
    EXPECT_EQ(BufferInt(buffer, AL_BITS), 16);
    EXPECT_EQ(BufferInt(buffer, AL_FREQUENCY), 22050);
    EXPECT_EQ(game::soundCache.at(static_cast<unsigned>(buffer)).format, AL_FORMAT_MONO16);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OggTest, StereoFileFillsItsBufferAndSecondObjectSharesIt) {
    const std::string path = MakeOgg("stereo", 2, 44100, 0.25);
    Sound first, second;
    ASSERT_TRUE(first.Open(path, false, false));
    ASSERT_TRUE(second.Open(path, false, false));
    const ALint buffer = SourceInt(first.source, AL_BUFFER);
    EXPECT_EQ(BufferInt(buffer, AL_SIZE), 11025 * 4);
    EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), 2);
    EXPECT_EQ(SourceInt(second.source, AL_BUFFER), buffer);
    EXPECT_EQ(CacheEntriesFor(path), 1);
}

TEST_F(OggTest, StreamedFileQueuesTwoBuffersAndNeverLoops) {
    const std::string path = MakeOgg("long", 2, 44100, 1.0);
    Sound sound;
    ASSERT_TRUE(sound.Open(path, true, true));
    EXPECT_TRUE(sound.streamed);
    EXPECT_EQ(SourceInt(sound.source, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(SourceInt(sound.source, AL_LOOPING), AL_FALSE);
    ASSERT_EQ(CacheEntriesFor(path), 2);
    for (const auto& entry : game::soundCache) {
        EXPECT_EQ(BufferInt(entry.first, AL_SIZE), 10024);
        EXPECT_EQ(entry.second.format, AL_FORMAT_STEREO16);
        EXPECT_EQ(entry.second.rate, 44100);
    }
}

// A stream shorter than one buffer queues only the buffer that holds it: an empty second buffer has
// no format and OpenAL would refuse it behind the first.
TEST_F(OggTest, StreamShorterThanOneBufferQueuesOnlyThatBuffer) {
    const std::string path = MakeOgg("short", 1, 8000, 0.1);
    Sound sound;
    ASSERT_TRUE(sound.Open(path, false, true));
    EXPECT_EQ(SourceInt(sound.source, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(CacheEntriesFor(path), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OggTest, FileTheDecoderRejectsFailsSilently) {
    Sound sound;
    EXPECT_FALSE(sound.Open(Write("noise.ogg", Counting(4000)), false, false));
    EXPECT_EQ(SourceInt(sound.source, AL_BUFFER), 0);
    EXPECT_EQ(sound.vorbisFile, nullptr);  // the decoder's records go at once
    EXPECT_TRUE(Boxes().empty());
}

// Only mono and stereo can be played: a file of more channels is refused with one line on stderr,
// never uploaded as if it were stereo.
TEST_F(OggTest, MoreThanTwoChannelsAreRefusedWithOneLine) {
    const std::string path = MakeOgg("surround", 4, 22050, 0.25);
    Sound sound;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sound.Open(path, false, false));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Sound \"" + path + "\" skipped: 4 channels; only mono or stereo is played\n");
    EXPECT_EQ(sound.vorbisFile, nullptr);
    EXPECT_EQ(SourceInt(sound.source, AL_BUFFER), 0);
    EXPECT_TRUE(game::soundCache.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// The identification header's rate is a 32-bit count, OpenAL's an int: a file claiming more is refused
// with one line, never uploaded to be answered with "Invalid Value".
TEST_F(OggTest, RateBeyondWhatOpenAlTakesIsRefusedWithOneLine) {
    const std::string path = MakeOgg("fast", 1, 22050, 0.25);
    Bytes bytes = ReadFile(path);
    const std::vector<fuzz::OggPage> pages = fuzz::FindOggPages(bytes.data(), bytes.size());
    ASSERT_FALSE(pages.empty());
    // The rate follows the packet type, "vorbis", the version and the channel count (little-endian).
    const std::size_t rateAt = pages[0].offset + pages[0].HeaderSize() + 12;
    const std::uint8_t rate[4] = {0x00, 0x00, 0x00, 0xD9};
    std::copy(rate, rate + 4, bytes.begin() + static_cast<long>(rateAt));
    fuzz::SealOggPage(bytes.data(), pages[0]);  // so the stream reader takes the page
    WriteFile(path, bytes);
    Sound sound;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(sound.Open(path, false, true));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Sound \"" + path + "\" skipped: sample rate 3640655872\n");
    EXPECT_EQ(sound.vorbisFile, nullptr);
    EXPECT_TRUE(game::soundCache.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Damage inside an audio page: the decoder reports a hole, decoding goes on after it and the
// load ends with what could be decoded.
TEST_F(OggTest, DamagedAudioPagesDecodeWhatRemains) {
    const std::string path = MakeOgg("damaged", 1, 22050, 2.0, "pinknoise");
    Bytes bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 4000u);
    const std::size_t from = bytes.size() * 6 / 10;
    for (std::size_t i = from; i < from + 300; ++i) bytes[i] ^= 0x5A;
    WriteFile(path, bytes);
    Sound sound;
    ASSERT_TRUE(sound.Open(path, false, false));
    const ALint size = BufferInt(SourceInt(sound.source, AL_BUFFER), AL_SIZE);
    EXPECT_GT(size, 44100);      // over half of the tone survives
    EXPECT_LT(size, 44100 * 2);  // less than the whole tone
}

} // namespace
