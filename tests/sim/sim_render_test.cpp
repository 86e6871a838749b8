// The simulator drawing every frame on a real OpenGL context reaches exactly the headless state.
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

} // namespace
