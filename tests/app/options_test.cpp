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
}

TEST(GameOptions, FaultsAreOneLine) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"--windowed"}, "game: unknown option '--windowed' (see --help)"},
        {{"--start"}, "game: --start needs a value"},
        {{"--start", "65536"}, "game: --start wants a whole number from 0 to 65535, not '65536'"},
        {{"--start", "-1"}, "game: --start wants a whole number from 0 to 65535, not '-1'"},
        {{"--start", "12x"}, "game: --start wants a whole number from 0 to 65535, not '12x'"},
        {{"--record"}, "game: --record needs a value"},
    };
    for (const Case& c : cases) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace game
