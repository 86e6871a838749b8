// The WAV reader: formats, rates and sizes of well-formed files, and refusal of broken ones.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstring>

#include "sound/wav_reader.h"
#include "sound_fixture.h"
#include "sound_test_util.h"

namespace {

using game::ReadWavFile;
using game::WavFile;
using soundtest::Bytes;
using soundtest::Chunk;
using soundtest::Counting;
using soundtest::PcmFmt;
using soundtest::Riff;

using WavReaderTest = soundtest::FolderTest;

// Writes WAV files to the test's folder, reads them back with ReadWavFile and checks the WavFile
// it fills. A GoodFile pairs the bytes of a file with the values expected from it; refused files
// must instead leave the values listed in ExpectDefaults. After a successful read the caller owns
// the samples and has to hand them to FreeWavData once the last check on them is done.
struct GoodFile {
    const char* name;
    Bytes file;
    int format;
    int rate;
    Bytes samples;
    bool loop;
};

TEST_F(WavReaderTest, ReadsFormatRateAndSamplesOfWellFormedFiles) {
    // The lengths fill whole blocks in the cases that use them, so no tail is zeroed: 5 bytes go
    // with one-byte blocks, 8 with blocks of one or two bytes, and 32 with blocks of four or
    // eight.
    const Bytes five = Counting(5), thirtyTwo = Counting(32), eight = Counting(8);
    const GoodFile cases[] = {
        {"8-bit mono, odd data with pad byte, chunk after it",
         Riff({{"fmt ", PcmFmt(1, 11025, 8)}, {"data", five}, {"LIST", Counting(6)}}), AL_FORMAT_MONO8, 11025,
         five, false},
        {"16-bit stereo", Riff({{"fmt ", PcmFmt(2, 44100, 16)}, {"data", thirtyTwo}}), AL_FORMAT_STEREO16, 44100,
         thirtyTwo, false},
        {"8-bit stereo", Riff({{"fmt ", PcmFmt(2, 8000, 8)}, {"data", eight}}), AL_FORMAT_STEREO8, 8000, eight,
         false},
        {"four channels read as stereo", Riff({{"fmt ", PcmFmt(4, 22050, 16)}, {"data", thirtyTwo}}),
         AL_FORMAT_STEREO16, 22050, thirtyTwo, false},
        {"odd unknown chunk and its pad byte before the samples",
         Riff({{"fmt ", PcmFmt(1, 16000, 16)}, {"junk", Counting(3)}, {"data", eight}}), AL_FORMAT_MONO16, 16000,
         eight, false},
        {"fmt chunk longer than 16 bytes",
         Riff({{"fmt ", [] { Bytes b = PcmFmt(1, 32000, 16); b.insert(b.end(), {0, 0}); return b; }()},
               {"data", eight}}),
         AL_FORMAT_MONO16, 32000, eight, false},
        {"smpl loop after the samples", Riff({{"fmt ", PcmFmt(1, 22050, 16)}, {"data", eight}, {"smpl", soundtest::SmplBody(1)}}),
         AL_FORMAT_MONO16, 22050, eight, true},
        {"smpl without loops", Riff({{"fmt ", PcmFmt(1, 22050, 16)}, {"smpl", soundtest::SmplBody(0)}, {"data", eight}}),
         AL_FORMAT_MONO16, 22050, eight, false},
    };
    for (const GoodFile& c : cases) {
        SCOPED_TRACE(c.name);
        WavFile wav;
        // Everything below relies on a successful read, so a failure ends the test here. The same
        // file name serves each case, since writing replaces the old content.
        ASSERT_TRUE(ReadWavFile(Write("good.wav", c.file).c_str(), wav));
        EXPECT_EQ(wav.format, c.format);
        EXPECT_EQ(wav.rate, c.rate);
        EXPECT_EQ(wav.loop, c.loop);
        // Size and pointer are asserted before the comparison, because memcmp on a short or null
        // buffer would read memory that is not there.
        ASSERT_EQ(wav.size, static_cast<int>(c.samples.size()));
        ASSERT_NE(wav.data, nullptr);
        EXPECT_EQ(0, std::memcmp(wav.data, c.samples.data(), c.samples.size()));
        // The buffer must reach at least 31 bytes past the samples, all of them zero. These bytes
        // are not part of wav.size, and an allocation of just the sample size would make this
        // check read out of bounds.
        const Bytes zeros(31, 0);
        EXPECT_EQ(0, std::memcmp(wav.data + wav.size, zeros.data(), zeros.size()));
        game::FreeWavData(wav.data);
    }
}

// The samples are read in whole blocks; a tail shorter than a block is zero, and the chunks after
// it are still found at their places.
TEST_F(WavReaderTest, PartialLastBlockIsZeroAndLaterChunksStayAligned) {
    // Five bytes in two-byte blocks make two whole blocks, 1 to 4, and a lone fifth byte. That
    // byte comes back as 0 instead of 5, while the size stays 5. With the pad byte the chunk takes
    // up 6 bytes, and the smpl chunk is only found if the reader skips all of them.
    const Bytes file = Riff({{"fmt ", PcmFmt(1, 22050, 16)}, {"data", Counting(5)}, {"smpl", soundtest::SmplBody(2)}});
    WavFile wav;
    ASSERT_TRUE(ReadWavFile(Write("tail.wav", file).c_str(), wav));
    ASSERT_EQ(wav.size, 5);
    EXPECT_EQ(wav.data[3], 4);
    EXPECT_EQ(wav.data[4], 0);
    EXPECT_TRUE(wav.loop);
    game::FreeWavData(wav.data);
}

// The checks here do not stop the caller, and a failure is reported at these lines, so callers
// that loop over files need a trace to name the case.
void ExpectDefaults(const WavFile& wav) {
    EXPECT_EQ(wav.format, AL_FORMAT_MONO16);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.data, nullptr);
    EXPECT_EQ(wav.size, 0);
    EXPECT_FALSE(wav.loop);
}

TEST_F(WavReaderTest, FileWithoutFmtChunkKeepsTheDefaults) {
    // The first file does hold eight sample bytes, but without a fmt chunk before them they are
    // not kept: data stays null and size 0.
    for (const Bytes& file : {Riff({{"data", Counting(8)}}), Riff({{"LIST", Counting(4)}})}) {
        WavFile wav;
        EXPECT_FALSE(ReadWavFile(Write("nofmt.wav", file).c_str(), wav));
        ExpectDefaults(wav);
    }
}

TEST_F(WavReaderTest, MissingFileAndNullPathGiveTheDefaults) {
    WavFile wav;
    EXPECT_FALSE(ReadWavFile((dir + "/absent.wav").c_str(), wav));
    ExpectDefaults(wav);
    // A null path is an accepted argument and is answered with false, like a file that does not
    // exist.
    EXPECT_FALSE(ReadWavFile(nullptr, wav));
    ExpectDefaults(wav);
}

TEST_F(WavReaderTest, BrokenFilesAreRefusedWithNothingToFree) {
    for (const soundtest::NamedFile& c : soundtest::BrokenWavFiles()) {
        SCOPED_TRACE(c.name);
        WavFile wav;
        // Some of these files go wrong only after a valid fmt chunk, such as the one cut inside
        // its samples, where 16 of 64 bytes are present. Even then no partly filled buffer may
        // come back.
        EXPECT_FALSE(ReadWavFile(Write("broken.wav", c.bytes).c_str(), wav));
        ExpectDefaults(wav);
    }
}

// Files written by an outside tool, checked for what the tool was asked to write.
TEST_F(WavReaderTest, ReadsFilesWrittenBySox) {
    struct SoxCase {
        const char* options;
        int format;
        int rate;
        int size;
    };
    // The sizes follow from half a second of sound: 44100 frames a second give 22050 frames, and
    // 16-bit stereo takes 4 bytes for each, 88200 in all.
    const SoxCase cases[] = {
        {"-r 22050 -c 1 -b 8 -e unsigned-integer", AL_FORMAT_MONO8, 22050, 11025},
        {"-r 44100 -c 2 -b 16 -e signed-integer", AL_FORMAT_STEREO16, 44100, 22050 * 4},
        {"-r 48000 -c 1 -b 16 -e signed-integer", AL_FORMAT_MONO16, 48000, 24000 * 2},
        {"-r 8000 -c 2 -b 8 -e unsigned-integer", AL_FORMAT_STEREO8, 8000, 4000 * 2},
    };
    for (const SoxCase& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string path = dir + "/sox.wav";
        // Here sox takes no input file (-n) and synthesizes the tone itself. The program has to be
        // installed, as a nonzero status fails the test rather than skipping it. The quotes keep a
        // path with spaces in one piece.
        ASSERT_EQ(0, soundtest::RunCommand(std::string("sox -n ") + c.options + " '" + path + "' synth 0.5 sine 440"));
        WavFile wav;
        ASSERT_TRUE(ReadWavFile(path.c_str(), wav));
        EXPECT_EQ(wav.format, c.format);
        EXPECT_EQ(wav.rate, c.rate);
        EXPECT_EQ(wav.size, c.size);
        game::FreeWavData(wav.data);
    }
}

} // namespace
