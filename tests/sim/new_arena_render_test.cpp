// A new arena drawn on a real OpenGL context: its frames are a fresh start's to the byte (no display
// list of the old world left), and the death picture's line, whose file may be missing.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "dying_game.h"
#include "sim_run.h"

namespace {

using namespace simtest;
using testsupport::WithoutFigures;
namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 1024;
const std::string kPictureHeader = "P6\n1280 1024\n255\n";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// --frame arguments for each tick, into files named after `name` and the tick.
std::string FrameArguments(const std::string& name, std::initializer_list<int> ticks) {
    std::string arguments;
    for (int tick : ticks) {
        arguments += " --frame " + std::to_string(tick) + " " + OwnTempPath(name + std::to_string(tick) + ".ppm");
    }
    return arguments;
}

std::string Frame(const std::string& name, int tick) {
    return ReadBytes(OwnTempPath(name + std::to_string(tick) + ".ppm"));
}

TEST(NewArenaDrawn, ShowsWhatAFreshStartShows) {
    const Result restarted = RunSim("--render --script " + WriteScript("dying.txt", kDyingGame) +
                                    FrameArguments("restarted", {kNewArenaPeriod - 1, kNewArenaPeriod + 1,
                                                                 kNewArenaPeriod + 40}));
    const Result fresh =
        RunSim("--render --script " + WriteScript("fresh.txt", kFreshGame) + FrameArguments("fresh", {1, 40}));
    ASSERT_EQ(restarted.status, 0) << restarted.err;
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    ASSERT_EQ(Frame("fresh", 1).size(), kPictureHeader.size() + 3u * kWidth * kHeight);
    EXPECT_EQ(Frame("restarted", kNewArenaPeriod + 1), Frame("fresh", 1));
    EXPECT_EQ(Frame("restarted", kNewArenaPeriod + 40), Frame("fresh", 40));
    EXPECT_NE(Frame("restarted", kNewArenaPeriod - 1), Frame("fresh", 1)) << "the dead arena looks different";
}

// The pixels that differ between two pictures of the game's size lie within the box (x from left to
// right, rows from top to bottom, counted from the top); true when none lies outside.
bool DifferOnlyWithin(const std::string& a, const std::string& b, int left, int right, int top, int bottom) {
    const size_t start = kPictureHeader.size();
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x) {
            const size_t at = start + (static_cast<size_t>(row) * kWidth + x) * 3;
            const bool inside = x >= left && x < right && row >= top && row < bottom;
            if (!inside && a.compare(at, 3, b, at, 3) != 0) return false;
        }
    return true;
}

class DeathLine : public testing::Test {
protected:
    // A copy of the data folder without the line's picture.
    void SetUp() override {
        folder = OwnTempPath("data-without-line");
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* item : {"textures", "Sound", "icon1.bmp"}) {
            fs::copy(item, fs::path(folder) / item, fs::copy_options::recursive);
        }
        ASSERT_TRUE(fs::remove(fs::path(folder) / "textures" / "15.bmp"));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string folder;
};

// Without its file the game plays on: one line on stderr names the file, the dead player's picture lacks
// only the line (drawn across the middle of the lower half, 1024 x 128 units), and a living one's is the same.
TEST_F(DeathLine, MissingPictureLeavesOnlyTheLineOut) {
    const std::string script = WriteScript("dying.txt", kDyingGame);
    const int dead = kDeathPeriod + 1, alive = 30;
    const Result withLine = RunSim("--render --script " + script + FrameArguments("with", {alive, dead}));
    const Result withoutLine = testsupport::RunProgram(
        "cd " + folder + " && " + SIM_PATH, "--render --script " + script + FrameArguments("without", {alive, dead}));
    ASSERT_EQ(withLine.status, 0) << withLine.err;
    EXPECT_EQ(withLine.err, "");
    ASSERT_EQ(withoutLine.status, 0) << withoutLine.err;
    EXPECT_EQ(withoutLine.err.find('\n'), withoutLine.err.size() - 1) << "one line: " << withoutLine.err;
    EXPECT_NE(withoutLine.err.find("textures/15.bmp"), std::string::npos) << withoutLine.err;
    EXPECT_EQ(WithoutFigures(withLine.out), WithoutFigures(withoutLine.out)) << "the game itself is the same";

    EXPECT_EQ(Frame("with", alive), Frame("without", alive));
    const std::string lined = Frame("with", dead), plain = Frame("without", dead);
    ASSERT_EQ(lined.size(), plain.size());
    EXPECT_NE(lined, plain);
    EXPECT_TRUE(DifferOnlyWithin(lined, plain, 128, 1152, kHeight - 328, kHeight - 200));
}

} // namespace
