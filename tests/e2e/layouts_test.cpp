// Keys by their place on every layout: on an X server of the test's own set to a US, French or German layout,
// the key the player presses is typed as its own layout prints it (xdotool finds the key by that letter), and
// the game records the key of that place, as a US keyboard names it: the controls stay under the same
// fingers, and the recording is the same whatever the player's layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

struct Typed {
    const char* printed;  // the letter on the key in the layout, as xdotool types it
    const char* recorded; // the key of that place in the recording
};

struct Layout {
    const char* name;
    std::vector<Typed> keys;
};

// Forward and left are W and A by place; Y and Z trade places in German, A/Q and Z/W in French.
const Layout kLayouts[] = {
    {"us", {{"w", "W"}, {"a", "A"}, {"q", "Q"}, {"z", "Z"}, {"y", "Y"}}},
    {"fr", {{"z", "W"}, {"q", "A"}, {"a", "Q"}, {"w", "Z"}, {"y", "Y"}}},
    {"de", {{"w", "W"}, {"a", "A"}, {"q", "Q"}, {"y", "Z"}, {"z", "Y"}}},
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class KeyboardLayouts : public testing::TestWithParam<Layout> {};

TEST_P(KeyboardLayouts, EachKeyIsRecordedByItsPlace) {
    const Layout& layout = GetParam();
    e2e::OwnXServer server(1280, 1024);
    ASSERT_TRUE(server.ok()) << "Xvfb did not start";
    int status = -1;
    e2e::Run(std::string("setxkbmap -layout ") + layout.name, &status);
    ASSERT_EQ(status, 0) << "setxkbmap " << layout.name;
    ASSERT_NE(e2e::Run("setxkbmap -query").find(std::string("layout:     ") + layout.name), std::string::npos);

    e2e::Game game;
    game.setArguments({"--start", "5"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(20)) << game.errorOutput();
    for (const Typed& key : layout.keys) {
        const int tick = game.giveAndWaitForLine(std::string("key ") + key.recorded + " down",
                                                 [&] { game.key(key.printed); });
        EXPECT_GE(tick, 0) << layout.name << ": the key printed " << key.printed << " is recorded as "
                           << key.recorded;
    }
    EXPECT_EQ(game.quit(), 0) << game.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(UsFrenchGerman, KeyboardLayouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
