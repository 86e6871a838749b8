// The simulator drawing every frame on a real OpenGL context reaches exactly the headless state.
#include <fstream>
#include <sstream>
#include <string>

#include "sim_run.h"

namespace {

using namespace simtest;
using testsupport::WithoutFigures;

TEST(Simulator, DrawingChangesNothing) {
    const Result headless = RunSim("--script " + kWalk);
    const Result rendered = RunSim("--render --script " + kWalk);
    ASSERT_EQ(headless.status, 0) << headless.err;
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(WithoutFigures(headless.out), WithoutFigures(rendered.out));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// --frame T writes what --ticks T+1 --screenshot writes, several ticks in one run, and a paused tick
// shows the pause picture drawn before it.
TEST(Simulator, FramesAtChosenTicksAreTheScreenshotsOfThoseTicks) {
    const std::string script =
        WriteScript("frames.txt", "start 1\nplace 200 60 200 0 0\n@5 key W down\n@20 key P down\n@21 key P up\n@40\n");
    const std::string walking = OwnTempPath("walking.ppm"), pausing = OwnTempPath("pausing.ppm"),
                      paused = OwnTempPath("paused.ppm"), screenshot = OwnTempPath("screenshot.ppm");
    const Result frames = RunSim("--render --script " + script + " --frame 12 " + walking + " --frame 20 " + pausing +
                                 " --frame 39 " + paused);
    ASSERT_EQ(frames.status, 0) << frames.err;
    const Result single = RunSim("--render --script " + script + " --ticks 13 --screenshot " + screenshot);
    ASSERT_EQ(single.status, 0) << single.err;

    const std::string walkingBytes = ReadBytes(walking);
    ASSERT_EQ(walkingBytes.size(), std::string("P6\n1280 1024\n255\n").size() + 1280u * 1024 * 3);
    EXPECT_EQ(walkingBytes, ReadBytes(screenshot));
    EXPECT_EQ(ReadBytes(pausing), ReadBytes(paused)) << "no tick draws while the game is paused";
    EXPECT_NE(ReadBytes(pausing), walkingBytes);
}

// A binary PPM as the simulator writes it: its size and its RGB bytes, top row first.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    // The mean of one channel over the pixels x0 <= x < x1, y0 <= y < y1.
    double Mean(int channel, int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += static_cast<unsigned char>(rgb[(static_cast<size_t>(y) * width + x) * 3 + channel]);
        return sum / (static_cast<double>(x1 - x0) * (y1 - y0));
    }
};

Picture ReadPicture(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    Picture picture;
    std::istringstream header(bytes);
    std::string magic;
    int maximum = 0;
    header >> magic >> picture.width >> picture.height >> maximum;
    const size_t size = static_cast<size_t>(picture.width) * picture.height * 3;
    if (magic == "P6" && maximum == 255 && bytes.size() >= size)
        picture.rgb = bytes.substr(bytes.size() - size);
    return picture;
}

// Walking, turning with the mouse, jumping and firing: input whose every effect on the game could come
// through the screen's size, if anything did.
const char kLookAround[] = "start 2\nplace 200 60 200 0 0\n@3 key W down\nmouse 120 -40\n@8 mouse -300 25\n"
                           "@10 lbutton down\n@14 lbutton up\nrbutton\n@20 key 3 down\n@21 key 3 up\n"
                           "@30 mouse 75 80\nlbutton down\n@31 lbutton up\nkey W up\n@60\n";

TEST(Simulator, TheWindowsSizeAndRenderScaleNeverReachTheGame) {
    const std::string script = WriteScript("lookaround.txt", kLookAround);
    const Result game = RunSim("--render --size 1280x1024 --script " + script);
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.out.find("\"hash\""), std::string::npos);
    for (const char* other : {"--size 1920x1080", "--size 1920x1080 --render-scale 0.5", "--size 640x1000"}) {
        const Result result = RunSim(std::string("--render ") + other + " --script " + script);
        ASSERT_EQ(result.status, 0) << other << ": " << result.err;
        EXPECT_EQ(WithoutFigures(result.out), WithoutFigures(game.out)) << other;
    }
}

// The field of view changes the picture and nothing else: at 45 degrees, the game's own, the picture is the
// one drawn without --fov, byte for byte; at 90 it differs; the state is the same either way.
TEST(Simulator, TheFieldOfViewChangesOnlyThePicture) {
    const std::string run =
        "--render --script " + std::string(SCENARIO_DIR) + "/screenshot.txt --screenshot ";
    const std::string plain = OwnTempPath("plain.ppm"), at45 = OwnTempPath("fov45.ppm"),
                      at90 = OwnTempPath("fov90.ppm");
    const Result plainRun = RunSim(run + plain);
    const Result run45 = RunSim(run + at45 + " --fov 45");
    const Result run90 = RunSim(run + at90 + " --fov 90");
    ASSERT_EQ(plainRun.status, 0) << plainRun.err;
    ASSERT_EQ(run45.status, 0) << run45.err;
    ASSERT_EQ(run90.status, 0) << run90.err;
    const std::string plainBytes = ReadBytes(plain);
    ASSERT_EQ(plainBytes.size(), std::string("P6\n1280 1024\n255\n").size() + 1280u * 1024 * 3);
    EXPECT_EQ(ReadBytes(at45), plainBytes);
    const std::string bytes90 = ReadBytes(at90);
    EXPECT_EQ(bytes90.size(), plainBytes.size());
    EXPECT_NE(bytes90, plainBytes);
    EXPECT_EQ(WithoutFigures(run45.out), WithoutFigures(plainRun.out));
    EXPECT_EQ(WithoutFigures(run90.out), WithoutFigures(plainRun.out));
}

// Drawn at half the size and scaled up, the picture keeps its colours, fills the window to every edge and
// keeps the overlays where they were; it is not the same picture, which shows the scaled path drew it.
TEST(Simulator, AViewAtHalfScaleLooksLikeTheFullView) {
    const std::string full = OwnTempPath("full.ppm"), half = OwnTempPath("half.ppm");
    const std::string run = "--render --size 1920x1080 --script " + std::string(SCENARIO_DIR) + "/views.txt ";
    ASSERT_EQ(RunSim(run + "--frame 43 " + full).status, 0);
    ASSERT_EQ(RunSim(run + "--render-scale 0.5 --frame 43 " + half).status, 0);
    const Picture a = ReadPicture(full), b = ReadPicture(half);
    ASSERT_EQ(a.width, 1920);
    ASSERT_EQ(b.width, 1920);
    ASSERT_EQ(b.height, 1080);
    EXPECT_NE(a.rgb, b.rgb);
    const int w = a.width, h = a.height;
    struct Area {
        const char* name;
        int x0, y0, x1, y1;
    } areas[] = {
        {"whole", 0, 0, w, h},      {"left column", 0, 0, 1, h},   {"right column", w - 1, 0, w, h},
        {"top row", 0, 0, w, 1},    {"bottom row", 0, h - 1, w, h}, {"numbers", 0, h - 100, 100, h},
    };
    for (const Area& area : areas)
        for (int channel = 0; channel < 3; ++channel) {
            const double expected = a.Mean(channel, area.x0, area.y0, area.x1, area.y1);
            EXPECT_NEAR(b.Mean(channel, area.x0, area.y0, area.x1, area.y1), expected, 6)
                << area.name << ", channel " << channel;
        }
}

} // namespace

namespace {

// Frames between ticks: the first of each tick's frames is the frame that tick drew alone, the later ones
// differ from it while the player walks and turns, and the game reached is the same with one frame per
// tick or several.
TEST(Simulator, FramesBetweenTicksStartAtTheTicksOwnFrameAndChangeNothing) {
    const std::string script = WriteScript("between.txt", kLookAround);
    const std::string alone = OwnTempPath("alone.ppm"), between = OwnTempPath("between.ppm");
    const Result single = RunSim("--render --script " + script + " --frame 31 " + alone);
    const Result several = RunSim("--render --frames-per-tick 3 --script " + script + " --frame 31 " + between);
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(several.status, 0) << several.err;
    EXPECT_EQ(WithoutFigures(single.out), WithoutFigures(several.out));

    const std::string aloneBytes = ReadBytes(alone);
    ASSERT_FALSE(aloneBytes.empty());
    EXPECT_TRUE(ReadBytes(OwnTempPath("between-0.ppm")) == aloneBytes) << "fraction 0 is the tick's own frame";
    EXPECT_FALSE(ReadBytes(OwnTempPath("between-1.ppm")) == aloneBytes) << "the walk goes on between ticks";
    EXPECT_FALSE(ReadBytes(OwnTempPath("between-2.ppm")) == ReadBytes(OwnTempPath("between-1.ppm")));
}

// Frames between ticks are drawn in the period after their tick: that period must be in the run.
TEST(Simulator, FramesBetweenTicksNeedTheNextTick) {
    const std::string script = WriteScript("short.txt", "start 1\n@10\n");
    const Result last = RunSim("--render --frames-per-tick 2 --script " + script + " --frame 9 " +
                               OwnTempPath("last.ppm"));
    EXPECT_EQ(last.status, 2);
    EXPECT_NE(last.err.find("--frame 9 lies beyond the run of 10 ticks"), std::string::npos) << last.err;
}

} // namespace
