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

} // namespace
