// The inverted mouse in a recording: the game's own recorder writes it, the simulator's replay pitches the
// view the other way, and a replay never writes a screenshot.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "record/recorder.h"
#include "record/script.h"
#include "sim_run.h"

namespace {

using namespace simtest;

// A recording of two ticks: the pointer moves up 100 pixels (screen y grows downwards) before the first.
std::string RecordPointerUp(const std::string& name, bool inverted) {
    const std::string path = OwnTempPath(name);
    game::Recorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Open(path, 1, error)) << error;
    if (inverted) recorder.RecordInvertMouse();
    const game::Event timer = game::TimerEvent(1);
    recorder.OnEvent(timer);
    recorder.OnMouseMotion(0, -100);
    recorder.OnEvent(timer);
    recorder.Close();
    return path;
}

double PitchAfter(const std::string& script) {
    const Result result = RunSim("--script " + script);
    EXPECT_EQ(result.status, 0) << result.err;
    const size_t at = result.out.find("\"pitch\": ");
    if (at == std::string::npos) return 0;
    return std::strtod(result.out.c_str() + at + 9, nullptr);
}

TEST(InvertedMouse, TheRecordedLineTurnsTheReplayTheOtherWay) {
    const double plain = PitchAfter(RecordPointerUp("up.txt", false));
    const double inverted = PitchAfter(RecordPointerUp("up-inverted.txt", true));
    EXPECT_GT(plain, 0.25) << "100 pixels at 0.003 per pixel";
    EXPECT_EQ(inverted, -plain) << "inverted, the same motion looks down as far";

    const std::string later =
        WriteScript("later.txt", "start 1\n@0 mouse 0 -100\n@1 invert on\n@1 mouse 0 -100\n@2\n");
    EXPECT_EQ(PitchAfter(later), 0) << "turned on after the first tick, the second tick's motion undoes it";
}

TEST(InvertedMouse, AReplayThatPressesTheScreenshotKeyWritesNoFile) {
    const std::filesystem::path home = OwnTempPath("home");
    std::filesystem::create_directories(home);
    const std::string script = WriteScript("f12.txt", "start 1\n@1 key F12 down\n@1 key F12 up\n@3\n");
    // A shell variable for this run alone: the replay sees this home and its ~/Pictures/Arena.
    const Result withHome =
        testsupport::RunProgram("HOME=" + home.string() + " " SIM_PATH, "--render --script " + script);
    EXPECT_EQ(withHome.status, 0) << withHome.err;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "no folder and no picture";
    EXPECT_EQ(withHome.out.find("screenshot"), std::string::npos);
    // The player with a home is told what the simulator does with the key, not that HOME is missing.
    EXPECT_EQ(withHome.err, "screenshot: no folder to write screenshots into: the simulator keeps none of F12's "
                            "pictures (--screenshot FILE writes its last frame)\n");
    std::filesystem::remove_all(home);
}

} // namespace
