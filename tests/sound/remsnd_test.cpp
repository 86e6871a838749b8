// Opening sound objects: extensions, the shared buffer cache, failures and the sound bank.
#include <gtest/gtest.h>

#include <AL/alc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>

#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

using namespace soundtest;
using game::Sound;

// Opens sounds through Sound and the sound bank, then compares what OpenAL holds on the source and
// buffer with the bytes written to disk and with the entries in soundCache. The failure tests also
// look at the source number, the recorded boxes and the pending OpenAL error, because a failed
// Open may or may not leave a source behind. The cache is shared by the whole program and keyed by
// buffer number, so the fixture clears it before each test. Tests that use relative "Sound\" paths
// run in SoundFolderTest, which moves the working folder.
TEST(FileExtension, IsTheUpperCasedTextAfterTheLastDot) {
    // Without a dot, the first character is dropped and the rest is taken as the extension:
    // "nodot" gives "ODOT". A dot in a folder name counts as well, so "dir.d\file" gives "D\FILE",
    // and a dot at the end leaves nothing.
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"Sound\\Shoot1.wav", "WAV"}, {"a.WaV", "WAV"},     {"music.ogg", "OGG"}, {"x.wave", "WAVE"},
        {"a.b.wav", "WAV"},           {"dir.d\\file", "D\\FILE"}, {"nodot", "ODOT"}, {"a.", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(game::FileExtension(c.path), c.extension) << c.path;
}

TEST_F(SoundTest, WavInAnyCaseLoadsOtherExtensionsFail) {
    // Both loops write the same valid bytes, so the extension alone decides between success and
    // failure.
    const Bytes wav = SmallWav(100);
    for (const char* name : {"a.wav", "b.WAV", "c.WaV"}) {
        Sound sound;
        EXPECT_TRUE(sound.Open(Write(name, wav), false, false)) << name;
        EXPECT_NE(SourceInt(sound.source, AL_BUFFER), 0) << name;
    }
    for (const char* name : {"d.wave", "nodot", "e.mp3"}) {
        Sound sound;
        EXPECT_FALSE(sound.Open(Write(name, wav), false, false)) << name;
        EXPECT_NE(sound.source, 0u) << name;  // the source exists, with nothing to play
        EXPECT_EQ(SourceInt(sound.source, AL_BUFFER), 0) << name;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SoundTest, MissingFileFailsBeforeAnySourceIsMade) {
    Sound sound;
    // A missing file ends the opening earlier than a wrong extension does, which leaves a source
    // without a buffer. A nonzero source therefore does not prove that Open succeeded; its return
    // value does.
    EXPECT_FALSE(sound.Open(dir + "/absent.wav", false, false));
    EXPECT_EQ(sound.source, 0u);
    EXPECT_TRUE(game::soundCache.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

class SoundFolderTest : public SoundTest {
protected:
    // Taken when the fixture is constructed, before SetUp moves the working folder, which belongs
    // to the whole process.
    std::filesystem::path previous = std::filesystem::current_path();
    void SetUp() override {
        SoundTest::SetUp();
        std::filesystem::create_directory(dir + "/Sound");
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        // The process must leave the folder before the base TearDown deletes it; otherwise later
        // tests would start in a folder that no longer exists, and current_path() would throw.
        std::filesystem::current_path(previous);
        SoundTest::TearDown();
    }
};

TEST_F(SoundFolderTest, SamePathTextSharesOneBufferAndOneCacheEntry) {
    Write("Sound/Expl.wav", SmallWav(300));
    Sound first, second;
    // The file was written with a slash and is opened with a backslash, so Open has to translate
    // the separator to reach it. The cache entry still keeps the text exactly as passed.
    ASSERT_TRUE(first.Open("Sound\\Expl.wav", false, false));
    ASSERT_TRUE(second.Open("Sound\\Expl.wav", false, false));
    // Each Sound needs a source of its own to play independently; only the samples are shared.
    EXPECT_NE(first.source, second.source);
    EXPECT_EQ(SourceInt(first.source, AL_BUFFER), SourceInt(second.source, AL_BUFFER));
    EXPECT_EQ(CacheEntriesFor("Sound\\Expl.wav"), 1);
    EXPECT_EQ(game::soundCache.size(), 1u);
}

TEST_F(SoundFolderTest, DifferentPathTextsForOneFileLoadTwice) {
    Write("Sound/Expl.wav", SmallWav(300));
    Sound backslash, slash;
    ASSERT_TRUE(backslash.Open("Sound\\Expl.wav", false, false));
    ASSERT_TRUE(slash.Open("Sound/Expl.wav", false, false));
    const ALint a = SourceInt(backslash.source, AL_BUFFER), b = SourceInt(slash.source, AL_BUFFER);
    EXPECT_NE(a, b);
    // 300 mono frames of two bytes each make 600 bytes, so both buffers hold the whole file
    // although they are separate.
    EXPECT_EQ(BufferInt(a, AL_SIZE), 600);
    EXPECT_EQ(BufferInt(b, AL_SIZE), 600);
    EXPECT_EQ(game::soundCache.size(), 2u);
}

TEST_F(SoundTest, CacheLookupTakesTheLastEntryForThePath) {
    // Entries 3 and 9 carry the same text, and the later one, 9, is found. Case matters in the
    // comparison, so "P.wav" finds 12, and 0 stands for no entry. The numbers are made up; no
    // OpenAL buffer is needed for the lookup.
    game::soundCache[3] = {3, "p.wav", 22050, AL_FORMAT_MONO16};
    game::soundCache[9] = {9, "p.wav", 22050, AL_FORMAT_MONO16};
    game::soundCache[12] = {12, "P.wav", 22050, AL_FORMAT_MONO16};
    EXPECT_EQ(game::FindCachedBuffer("p.wav"), 9u);
    EXPECT_EQ(game::FindCachedBuffer("P.wav"), 12u);
    EXPECT_EQ(game::FindCachedBuffer("q.wav"), 0u);
}

TEST_F(SoundTest, LoadedWavKeepsFormatRateAndSizeAndNeverLoops) {
    // The smpl chunk announces a loop, yet the source must not loop: looping follows the flag
    // given to Open, not the file. The 40 bytes are 20 whole frames of two 8-bit channels.
    const Bytes file = Riff({{"fmt ", PcmFmt(2, 11025, 8)}, {"data", Counting(40)}, {"smpl", SmplBody(1)}});
    Sound sound;
    ASSERT_TRUE(sound.Open(Write("loop.wav", file), false, false));
    const ALint buffer = SourceInt(sound.source, AL_BUFFER);
    EXPECT_EQ(BufferInt(buffer, AL_SIZE), 40);
    EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), 2);
    EXPECT_EQ(BufferInt(buffer, AL_BITS), 8);
    EXPECT_EQ(BufferInt(buffer, AL_FREQUENCY), 11025);
    EXPECT_EQ(SourceInt(sound.source, AL_LOOPING), AL_FALSE);
    // The buffer number is the key of the cache, and at() throws when the entry is missing, which
    // fails the test.
    const game::CachedSound& info = game::soundCache.at(static_cast<unsigned>(buffer));
    EXPECT_EQ(info.fileName, dir + "/loop.wav");
    EXPECT_EQ(info.rate, 11025);
    EXPECT_EQ(info.format, AL_FORMAT_STEREO8);
}

TEST_F(SoundTest, LoopFlagOfOpenReachesTheSource) {
    Sound sound;
    // This file has no smpl chunk, so the looping seen on the source can only come from the second
    // argument.
    ASSERT_TRUE(sound.Open(Write("l.wav", SmallWav(10)), true, false));
    EXPECT_EQ(SourceInt(sound.source, AL_LOOPING), AL_TRUE);
}

TEST_F(SoundTest, BrokenWavFilesFailQuietlyAndLeaveTheSourceEmpty) {
    for (const NamedFile& c : BrokenWavFiles()) {
        SCOPED_TRACE(c.name);
        Sound sound;
        // The same name is written again for each case. That works only while a failed load leaves
        // no cache entry; a leftover one could answer for the next file without reading it.
        EXPECT_FALSE(sound.Open(Write("broken.wav", c.bytes), false, false));
        EXPECT_EQ(SourceInt(sound.source, AL_BUFFER), 0);
        EXPECT_TRUE(game::soundCache.empty());
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
}

// Samples that OpenAL would refuse never reach it: the slot stays silent, one line on stderr says
// which file and why, and no box stops the game.
TEST_F(SoundTest, SamplesOpenALWouldRefuseLeaveTheSlotSilentWithOneLine) {
    // Five bytes of 16-bit mono leave one byte over after two frames. Six bytes of 16-bit stereo
    // are whole samples but only one and a half frames of four bytes. The rate 0x80000000 turns
    // negative as a signed 32-bit number, hence the minus sign in the expected text.
    const struct {
        const char* name;
        Bytes file;
        const char* why;
    } cases[] = {
        {"odd16.wav", Riff({{"fmt ", PcmFmt(1, 22050, 16)}, {"data", Counting(5)}}), "do not fill whole frames"},
        {"stereo16.wav", Riff({{"fmt ", PcmFmt(2, 22050, 16)}, {"data", Counting(6)}}), "do not fill whole frames"},
        {"rate0.wav", Riff({{"fmt ", PcmFmt(1, 0, 8)}, {"data", Counting(8)}}), "sample rate 0"},
        {"rate-neg.wav", Riff({{"fmt ", PcmFmt(1, 0x80000000u, 8)}, {"data", Counting(8)}}), "sample rate -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.file);
        Sound sound;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(sound.Open(path, false, false));
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The line is compared with its own tail after the first ": ", so this check fixes only
        // the beginning, and the next one looks for the reason. It needs a path that does not
        // contain ": " itself.
        EXPECT_EQ(err, "Sound \"" + path + "\" skipped: " + err.substr(err.find(": ") + 2));
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(SourceInt(sound.source, AL_BUFFER), 0);
        EXPECT_TRUE(game::soundCache.empty());
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
}

// A FIFO in place of a sound file would block the opening for ever: it is refused at once.
TEST_F(SoundTest, FifoInPlaceOfASoundFileIsRefusedAtOnce) {
    for (const char* name : {"fifo.wav", "fifo.ogg"}) {
        const std::string path = dir + "/" + name;
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        Sound sound;
        EXPECT_FALSE(sound.Open(path, false, false)) << name;
        EXPECT_TRUE(Boxes().empty());
    }
    Sound folder;
    EXPECT_FALSE(folder.Open(dir, false, false));
}

TEST_F(SoundTest, ErrorChecksShowTheLibraryTextOnce) {
    // No source has this number, so OpenAL records an invalid name. Reading the error also clears
    // it, which is why the first check fails and the second passes without another box.
    alSourcePlay(0xFFFF);
    EXPECT_FALSE(game::CheckALError());
    EXPECT_TRUE(game::CheckALError());

    // ALC errors are kept per device, so the bad query has to go to the device of the current
    // context, and the expected text is asked from the same one.
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ALCint value = 0;
    alcGetIntegerv(device, 0x7FFF, 1, &value);
    EXPECT_FALSE(game::CheckALCError());
    EXPECT_TRUE(game::CheckALCError());

    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, std::string("OpenAL error: ") + alGetString(AL_INVALID_NAME));
    EXPECT_EQ(Boxes()[1].text, std::string("ALC error: ") + alcGetString(device, ALC_INVALID_ENUM));
    for (const RecordedBox& box : Boxes()) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.icon, game::BoxIcon::Warning);
    }
}

// The position in this list is the slot number. Upper and lower case must match what the bank asks
// for wherever file names are case sensitive.
const char* const kBankFiles[game::kSoundSlotCount] = {
    "Shoot1.wav", "Shoot2.wav", "Shoot3.wav", "Shoot4.wav", "Shoot5.wav", "duck.wav",  "Expl.wav",  "FIRE2.wav",
    "FIRE1.wav",  "GOODS.wav",  "looser.wav", "MDeath.wav", "pica1.wav",  "pica2.wav", "pica3.wav", "PLASTIC.wav",
    "PMon1.wav",  "PMon2.wav",  "PMon3.wav",  "PMon4.wav",  "PMon5.wav",  "Expl2.wav", "exp.wav",
};

// Each slot's file has its own length, so a slot holding the wrong file shows.
TEST_F(SoundFolderTest, BankOpensEverySlotFromItsFileInSlotOrder) {
    // One file is left out to show that a failed slot does not keep the slots after it from
    // opening.
    constexpr int kMissing = 3;
    for (int slot = 0; slot < game::kSoundSlotCount; ++slot) {
        // Slot 0 gets 10 frames and slot 1 gets 20; at two bytes a frame their buffers must
        // measure 20 and 40 bytes.
        if (slot != kMissing) Write(std::string("Sound/") + kBankFiles[slot], SmallWav(10 * (slot + 1)));
    }
    game::OpenSoundBank();

    std::vector<std::string> loadOrder;
    // The cache is keyed by buffer number, so this gives the order of loading only as long as
    // buffers made later come later in the walk.
    for (const auto& entry : game::soundCache) loadOrder.push_back(entry.second.fileName);
    std::vector<std::string> slotOrder;
    for (int slot = 0; slot < game::kSoundSlotCount; ++slot) {
        if (slot == kMissing) {
            EXPECT_EQ(game::sounds[slot].source, 0u);
            continue;
        }
        slotOrder.push_back(std::string("Sound\\") + kBankFiles[slot]);
        const ALint buffer = SourceInt(game::sounds[slot].source, AL_BUFFER);
        EXPECT_EQ(BufferInt(buffer, AL_SIZE), 20 * (slot + 1)) << kBankFiles[slot];
        EXPECT_EQ(SourceInt(game::sounds[slot].source, AL_LOOPING), AL_FALSE);
    }
    EXPECT_EQ(loadOrder, slotOrder);

    game::PlaySlot(kMissing);  // silent, and nothing to report
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
