// The game's command line: the options it knows and one clear line for anything else.
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace game {
namespace {

bool Parse(std::vector<const char*> arguments, GameOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "game");
    return ParseGameOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(GameOptions, ReadsStartRecordAndState) {
    GameOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--start", "65535", "--record", "r.txt", "--state", "s.json"}, options, error)) << error;
    EXPECT_TRUE(options.startGiven);
    EXPECT_EQ(options.start, 65535u);
    EXPECT_EQ(options.record, "r.txt");
    EXPECT_EQ(options.state, "s.json");
    EXPECT_FALSE(options.help);

    GameOptions none;
    ASSERT_TRUE(Parse({}, none, error));
    EXPECT_FALSE(none.startGiven) << "without --start the clock chooses the arena";
    EXPECT_FALSE(none.windowed) << "full screen is the default";
    EXPECT_EQ(none.sensitivity, 0.003);
    EXPECT_FALSE(none.version);
}

TEST(GameOptions, ReadsWindowedSensitivityAndVersion) {
    GameOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--windowed", "--sensitivity", "0.0015", "--version"}, options, error)) << error;
    EXPECT_TRUE(options.windowed);
    EXPECT_EQ(options.sensitivity, 0.0015);
    EXPECT_TRUE(options.version);
    ASSERT_TRUE(Parse({"--sensitivity", "0.1"}, options, error)) << "the largest scale is allowed";
    EXPECT_EQ(options.sensitivity, 0.1);
}

TEST(GameOptions, MessagesAndUsageUseTheProgramsName) {
    GameOptions options;
    std::string error;
    const char* arguments[] = {"/usr/games/bin/arena", "--bogus"};
    EXPECT_FALSE(ParseGameOptions(2, arguments, options, error));
    EXPECT_EQ(error, "arena: unknown option '--bogus' (see --help)");
    EXPECT_EQ(ProgramName("/usr/bin/arena"), "arena");
    EXPECT_EQ(ProgramName("game"), "game");
    EXPECT_EQ(GameVersion("arena").rfind("arena ", 0), 0u);

    const std::string usage = GameUsage("arena");
    EXPECT_EQ(usage.rfind("usage: arena ", 0), 0u);
    for (const char* option : {"--windowed", "--sensitivity", "--start", "--record", "--state", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(GameOptions, FaultsAreOneLine) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"--fullscreen"}, "game: unknown option '--fullscreen' (see --help)"},
        {{"--start"}, "game: --start needs a value"},
        {{"--start", "65536"}, "game: --start wants a whole number from 0 to 65535, not '65536'"},
        {{"--start", "-1"}, "game: --start wants a whole number from 0 to 65535, not '-1'"},
        {{"--start", "12x"}, "game: --start wants a whole number from 0 to 65535, not '12x'"},
        {{"--start", "+7"}, "game: --start wants a whole number from 0 to 65535, not '+7'"},
        {{"--start", " 7"}, "game: --start wants a whole number from 0 to 65535, not ' 7'"},
        {{"--start", ""}, "game: --start wants a whole number from 0 to 65535, not ''"},
        {{"--record"}, "game: --record needs a value"},
        {{"--sensitivity"}, "game: --sensitivity needs a value"},
    };
    for (const Case& c : cases) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(GameOptions, BadSensitivitiesAreRefused) {
    for (const char* value : {"0", "-0.003", "+0.003", "0.2", "fast", "0.003x", " 0.003", "", "nan", "inf", "1e999",
                              "0x1p-9"}) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(Parse({"--sensitivity", value}, options, error)) << value;
        EXPECT_EQ(error, std::string("game: --sensitivity wants radians per pixel above 0 and at most 0.1 "
                                     "(default 0.003), not '") + value + "'");
        EXPECT_EQ(options.sensitivity, 0.003) << "a refused value leaves the default";
    }
}

} // namespace
} // namespace game
