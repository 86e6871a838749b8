// The game's command line: the options it knows and one clear line for anything else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

namespace game {
namespace {

// Runs the parser as the shell would: argv[0] is the program's name, so "game" goes in front, and
// the messages the tests expect start with "game:". The list is taken by value, so the insertion
// leaves the caller's table as it was.
bool Parse(std::vector<const char*> arguments, GameOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "game");
    // The count includes the name: no arguments gives 1, and {"--fov", "30"} gives 3. The options
    // and the error are the caller's own, so whatever a parse leaves in them can be checked
    // afterwards.
    return ParseGameOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(GameOptions, ReadsStartRecordAndState) {
    GameOptions options;
    std::string error;
    // 65535 is the top of the range --start takes; the fault table below refuses 65536.
    ASSERT_TRUE(Parse({"--start", "65535", "--record", "r.txt", "--state", "s.json"}, options, error)) << error;
    EXPECT_TRUE(options.startGiven);
    EXPECT_EQ(options.start, 65535u);
    EXPECT_EQ(options.record, "r.txt");
    EXPECT_EQ(options.state, "s.json");
    EXPECT_FALSE(options.help);

    // A fresh object, so that what is checked here are the defaults and not what the parse above
    // stored.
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
    // Compared exactly: the text has to convert to the very double the compiler makes of the
    // literal 0.0015.
    EXPECT_EQ(options.sensitivity, 0.0015);
    EXPECT_TRUE(options.version);
    // The upper limit itself is accepted, while the lower limit 0 is refused in
    // BadSensitivitiesAreRefused. This parse writes into the options used above, so just the value
    // it sets is looked at.
    ASSERT_TRUE(Parse({"--sensitivity", "0.1"}, options, error)) << "the largest scale is allowed";
    EXPECT_EQ(options.sensitivity, 0.1);
}

TEST(GameOptions, ReadsTheDisplayMouseSoundAndFiles) {
    GameOptions options;
    std::string error;
    // 0.25 is the smallest render scale and 0 the lowest volume, so both limits are shown to
    // belong to their ranges. --invert-mouse stands between options with values and must not
    // swallow the --screenshots after it.
    ASSERT_TRUE(Parse({"--display", "desktop", "--size", "1920x1080", "--render-scale", "0.25", "--volume", "0",
                       "--invert-mouse", "--screenshots", "shots", "--settings", "my.ini"},
                      options, error))
        << error;
    EXPECT_TRUE(options.displayGiven);
    EXPECT_EQ(options.display, DisplayChoice::Desktop);
    EXPECT_TRUE(options.sizeGiven);
    EXPECT_EQ(options.windowWidth, 1920);
    EXPECT_EQ(options.windowHeight, 1080);
    EXPECT_TRUE(options.renderScaleGiven);
    EXPECT_EQ(options.renderScale, 0.25);
    EXPECT_TRUE(options.volumeGiven);
    EXPECT_EQ(options.volume, 0);
    EXPECT_TRUE(options.invertMouse);
    EXPECT_EQ(options.screenshots, "shots");
    EXPECT_EQ(options.settingsFile, "my.ini");
    // An option that was not on the command line must leave its flag false even when many others
    // were given, since the flag is what tells a default from a choice.
    EXPECT_FALSE(options.sensitivityGiven);
    EXPECT_FALSE(options.fieldOfViewGiven) << "nothing given for the view and the frames";
    EXPECT_FALSE(options.vsyncGiven);
    EXPECT_FALSE(options.maxFpsGiven);

    // --windowed and --display set the same choice, so giving both is no fault: the window asked
    // for first is replaced by the display mode.
    GameOptions later;
    ASSERT_TRUE(Parse({"--windowed", "--display", "mode"}, later, error)) << error;
    EXPECT_EQ(later.display, DisplayChoice::Mode) << "the last of the two names wins";
}

// The field of view and the frames' pacing, each at its edges and in between.
TEST(GameOptions, ReadsTheFieldOfViewAndTheFramesPacing) {
    // Each row pairs a command line with a check of the result. The checks are lambdas without
    // captures, which is what lets them convert to a plain function pointer. The value alone would
    // not do: --max-fps 0 asks for the number that is the default anyway, and maxFpsGiven is the
    // one sign that it was asked for.
    struct Case {
        std::vector<const char*> arguments;
        bool (*holds)(const GameOptions&);
    } cases[] = {
        {{"--fov", "30"}, [](const GameOptions& o) { return o.fieldOfViewGiven && o.fieldOfView == 30; }},
        {{"--fov", "100"}, [](const GameOptions& o) { return o.fieldOfViewGiven && o.fieldOfView == 100; }},
        {{"--fov", "67.5"}, [](const GameOptions& o) { return o.fieldOfViewGiven && o.fieldOfView == 67.5; }},
        {{"--vsync", "off"}, [](const GameOptions& o) { return o.vsyncGiven && !o.vsync; }},
        {{"--vsync", "on"}, [](const GameOptions& o) { return o.vsyncGiven && o.vsync; }},
        {{"--vsync", "off", "--vsync", "on"}, [](const GameOptions& o) { return o.vsync; }},
        {{"--max-fps", "0"}, [](const GameOptions& o) { return o.maxFpsGiven && o.maxFps == 0; }},
        {{"--max-fps", "1000"}, [](const GameOptions& o) { return o.maxFpsGiven && o.maxFps == 1000; }},
        {{"--max-fps", "144", "--fov", "90", "--vsync", "off"},
         [](const GameOptions& o) { return o.maxFps == 144 && o.fieldOfView == 90 && !o.vsync; }},
        {{},
         [](const GameOptions& o) {
             // With nothing given, the flags are down and the defaults stand: 45 degrees, vsync
             // on, no cap on the frames.
             return !o.fieldOfViewGiven && !o.vsyncGiven && !o.maxFpsGiven && o.fieldOfView == 45 &&
                    o.vsync && o.maxFps == 0;
         }},
    };
    for (const Case& c : cases) {
        // New options for each row, or a flag raised by one row could make the check of a later
        // row pass.
        GameOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.arguments, options, error)) << error;
        // The row without arguments has no first element to name, so it is labelled "none"
        // instead.
        EXPECT_TRUE(c.holds(options)) << (c.arguments.empty() ? "none" : c.arguments[0]);
    }
}

// Both options store the recording's name in replay; timedemo tells timing from watching. --state
// may go with --replay, whereas --record is refused beside either of them.
TEST(GameOptions, ReadsARecordingToWatchOrTime) {
    GameOptions watched, timed;
    std::string error;
    ASSERT_TRUE(Parse({"--replay", "walk", "--state", "s.json"}, watched, error)) << error;
    EXPECT_EQ(watched.replay, "walk");
    EXPECT_FALSE(watched.timedemo);
    ASSERT_TRUE(Parse({"--timedemo", "games/mine.txt"}, timed, error)) << error;
    EXPECT_EQ(timed.replay, "games/mine.txt");
    EXPECT_TRUE(timed.timedemo);
}

TEST(GameOptions, MessagesAndUsageUseTheProgramsName) {
    GameOptions options;
    std::string error;
    // Passed to the parser directly, because Parse would put "game" in front. The name in the
    // message is what follows the last slash: /usr/games/bin/arena gives "arena".
    const char* arguments[] = {"/usr/games/bin/arena", "--bogus"};
    EXPECT_FALSE(ParseGameOptions(2, arguments, options, error));
    EXPECT_EQ(error, "arena: unknown option '--bogus' (see --help)");
    EXPECT_EQ(ProgramName("/usr/bin/arena"), "arena");
    EXPECT_EQ(ProgramName("game"), "game");
    // rfind with position 0 can match at the very start and nowhere else, so this checks that the
    // text begins with the name and a space.
    EXPECT_EQ(GameVersion("arena").rfind("arena ", 0), 0u);

    const std::string usage = GameUsage("arena");
    EXPECT_EQ(usage.rfind("usage: arena ", 0), 0u);
    for (const char* option :
         {"--windowed", "--sensitivity", "--start", "--record", "--state", "--version", "--help", "--display",
          "--size", "--render-scale", "--volume", "--invert-mouse", "--screenshots", "--settings", "--replay",
          "--timedemo", "--fov", "--vsync", "--max-fps"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Goes through the usage text line by line: at is where a line starts and end is its newline,
    // so end - at is the length without the newline. A line of 99 characters passes and one of 100
    // fails.
    for (size_t at = 0, end; at < usage.size(); at = end + 1) {
        end = usage.find('\n', at);
        EXPECT_LT(end - at, 100u) << usage.substr(at, end - at);
    }
}

TEST(GameOptions, FaultsAreOneLine) {
    // The messages are compared whole, so a change of wording has to be made here too. A value
    // left out and an empty value are different faults: "--start" alone "needs a value", while
    // "--start" with "" gets the range and not ''. A word after an option that takes a value is
    // its value even with a dash in front, as in "--start" "-1". Long values are cut short with
    // "...", and an escape character is spelled \x1B, which keeps the message printable and on one
    // line.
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
        {{"--display", "full"}, "game: --display wants mode, desktop or window, not 'full'"},
        {{"--display"}, "game: --display needs a value"},
        {{"--size", "1280*1024"}, "game: --size wants WIDTHxHEIGHT, each 320 to 16384, not '1280*1024'"},
        {{"--size", "319x200"}, "game: --size wants WIDTHxHEIGHT, each 320 to 16384, not '319x200'"},
        {{"--render-scale", "0.1"}, "game: --render-scale wants a fraction of the window from 0.25 to 1, not '0.1'"},
        {{"--volume", "1.01"}, "game: --volume wants a volume from 0 (silent) to 1, not '1.01'"},
        {{"--fov", "29"}, "game: --fov wants a vertical field of view in degrees from 30 to 100, not '29'"},
        {{"--fov", "100.01"},
         "game: --fov wants a vertical field of view in degrees from 30 to 100, not '100.01'"},
        {{"--fov", "-90"}, "game: --fov wants a vertical field of view in degrees from 30 to 100, not '-90'"},
        {{"--fov", "inf"}, "game: --fov wants a vertical field of view in degrees from 30 to 100, not 'inf'"},
        {{"--fov", ""}, "game: --fov wants a vertical field of view in degrees from 30 to 100, not ''"},
        {{"--fov"}, "game: --fov needs a value"},
        {{"--vsync", "maybe"}, "game: --vsync wants on or off, not 'maybe'"},
        {{"--vsync"}, "game: --vsync needs a value"},
        {{"--max-fps", "1001"},
         "game: --max-fps wants a whole number of frames a second from 0 (no cap) to 1000, not '1001'"},
        {{"--max-fps", "-1"},
         "game: --max-fps wants a whole number of frames a second from 0 (no cap) to 1000, not '-1'"},
        {{"--max-fps", "60.5"},
         "game: --max-fps wants a whole number of frames a second from 0 (no cap) to 1000, not '60.5'"},
        {{"--max-fps", "fast"},
         "game: --max-fps wants a whole number of frames a second from 0 (no cap) to 1000, not 'fast'"},
        {{"--max-fps"}, "game: --max-fps needs a value"},
        {{"--volume", "loud"}, "game: --volume wants a volume from 0 (silent) to 1, not 'loud'"},
        {{"--volume", "0.50000000000000000000000000000000000000000000000000x"},
         "game: --volume wants a volume from 0 (silent) to 1, not '0.50000000000000000000000000000000000000...'"},
        {{"--screenshots", ""}, "game: --screenshots wants a folder, not ''"},
        {{"--display", "full\x1B[2J"}, "game: --display wants mode, desktop or window, not 'full\\x1B[2J'"},
        {{"--settings"}, "game: --settings needs a value"},
        {{"--invert-mouse", "yes"}, "game: unknown option 'yes' (see --help)"},
        {{"--replay", "a.txt", "--timedemo", "b.txt"},
         "game: --timedemo wants one recording (a file or a shipped demo's name), given once, not 'b.txt'"},
        {{"--timedemo", ""}, "game: --timedemo wants one recording (a file or a shipped demo's name), given once, not ''"},
        {{"--replay", "walk", "--record", "r.txt"}, "game: --record cannot be used with --replay"},
        {{"--record", "r.txt", "--timedemo", "walk"}, "game: --record cannot be used with --timedemo"},
        {{"--record", "game.txt", "--state", "game.txt"}, "game: --record and --state name the same file 'game.txt'"},
        {{"--record", "game.txt", "--state", "./sub/../game.txt"},
         "game: --record and --state name the same file './sub/../game.txt'"},
        {{"--settings", "mine.ini", "--record", "./mine.ini"}, "game: --record names the settings file './mine.ini'"},
        {{"--settings", "mine.ini", "--state", "mine.ini"}, "game: --state names the settings file 'mine.ini'"},
    };
    // File names are compared by where they lead: ./sub/../game.txt counts as game.txt, yet the
    // message quotes the path as it was typed. The clash of --record with a replay is found in
    // either order.
    for (const Case& c : cases) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// The usual settings file is the settings file too: a recording over it would leave neither.
TEST(GameOptions, ARecordingOverTheUsualSettingsFileIsRefused) {
    const char* const saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. After that, saved is
    // just tested for null, which keeps an unset variable apart from an empty one.
    const std::string before = saved ? saved : "";
    // Must come before the parses, which look for the usual settings file under this folder, in
    // arena/settings.ini. No --settings is given, so the clash below comes from the usual place
    // alone.
    setenv("XDG_CONFIG_HOME", "/tmp/arena-options-config", 1);
    GameOptions options;
    std::string error;
    EXPECT_FALSE(Parse({"--record", "/tmp/arena-options-config/arena/settings.ini"}, options, error));
    EXPECT_EQ(error, "game: --record names the settings file '/tmp/arena-options-config/arena/settings.ini'");
    // A neighbour in the same folder is accepted: the refusal is for the settings file, not for
    // its folder.
    EXPECT_TRUE(Parse({"--record", "/tmp/arena-options-config/arena/recording.txt"}, options, error)) << error;
    // Puts the environment back as it was, since tests run later in this process would see the
    // change.
    if (saved)
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(GameOptions, BadSensitivitiesAreRefused) {
    // Some of these are refused for their form and not their size: 0x1p-9 is 1/512, about 0.00195,
    // which lies inside the range, and +0.003 and " 0.003" would equal the default. 1e999 is too
    // large for a double, and nan compares false with both limits, so it needs to be caught as
    // well.
    for (const char* value : {"0", "-0.003", "+0.003", "0.2", "fast", "0.003x", " 0.003", "", "nan", "inf", "1e999",
                              "0x1p-9"}) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(Parse({"--sensitivity", value}, options, error)) << value;
        EXPECT_EQ(error, std::string("game: --sensitivity wants radians per pixel above 0 and at most 0.1 "
                                     "(default 0.003), not '") + value + "'");
        // The options still hold the default, so a refused value, even one that reads as a number
        // such as 0.2, is not stored before it is checked.
        EXPECT_EQ(options.sensitivity, 0.003) << "a refused value leaves the default";
    }
}

} // namespace
} // namespace game
