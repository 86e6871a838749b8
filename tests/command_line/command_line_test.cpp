// One loop over a program's words, against the table of its options: what it takes, in order, and the one
// line it gives for an unknown option, words that run out, a word that does not fit and a repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_line.h"

namespace game {
namespace {

// What a small program's options leave behind.
struct Taken {
    bool loud = false;
    std::string name;
    std::vector<std::string> pairs; // "TICK FILE" of each --pair
    std::string colour;
    // Shared by --watch and --time. Each writes its own word in front of the value, so a test can
    // tell which of the two was applied.
    std::string recording;
};

// The handlers hold t by reference, so t must outlive the returned table and every parse that uses
// it.
std::vector<CommandOption> Table(Taken& t, bool withHelp) {
    CommandOption pair = ValueOption("--pair", "a digit", [&t](const std::string& w) {
        if (w.size() != 1 || w[0] < '0' || w[0] > '9') return false;
        t.pairs.push_back(w);
        return true;
    });
    pair.values.push_back({[&t](const std::string& w) {
                               // Runs after the digit's handler, which has already pushed an
                               // entry. back() relies on that: "1" pushes "1", then "a.ppm" makes
                               // it "1 a.ppm".
                               t.pairs.back() += " " + w;
                               return true;
                           },
                           "a file", ""});
    // Used when the words run out after the first value: "--pair 4" is told it needs a digit and a
    // file, while a bare "--pair" only needs a value.
    pair.allValues = "a digit and a file";
    CommandOption colour = ValueOption("--colour", "red or blue", [&t](const std::string& w) {
        t.colour = w;
        return w == "red" || w == "blue";
    });
    // Replaces the usual "--colour wants ..." wording. The quoted word follows directly, so the
    // trailing space has to be part of the text.
    colour.values[0].refusal = "no such colour ";
    CommandOption watch = ValueOption("--watch", "one recording", [&t](const std::string& w) {
        t.recording = "watch " + w;
        return true;
    });
    CommandOption time = ValueOption("--time", "one recording", [&t](const std::string& w) {
        t.recording = "time " + w;
        return true;
    });
    // One group name makes the two options exclude each other as well as their own repeats.
    // Options without a group, such as --name, may be given again.
    watch.onceGroup = time.onceGroup = "recording";
    std::vector<CommandOption> table = {
        SwitchOption("--loud", [&t] { t.loud = true; }),
        ValueOption("--name", "a name", [&t](const std::string& w) {
            t.name = w;
            return !w.empty();
        }),
        pair, colour, watch, time,
    };
    // The handler does nothing; the entry's presence alone adds "(see --help)" to the unknown
    // option message.
    if (withHelp) table.push_back(SwitchOption("--help", [] {}));
    return table;
}

// Takes the words by value because the program's name has to go in front, as in argv, and it is
// part of the count. Each call builds a new table, so no once-only state carries over between
// parses.
bool Parse(std::vector<const char*> words, Taken& taken, std::string& error, bool withHelp = true) {
    words.insert(words.begin(), "prog");
    const int count = static_cast<int>(words.size());
    return ParseCommandLine("prog", Table(taken, withHelp), count, words.data(), error);
}

TEST(CommandLine, TakesEveryOptionInOrderAndTheLastValueCounts) {
    Taken taken;
    std::string error;
    ASSERT_TRUE(Parse({"--name", "first", "--pair", "1", "a.ppm", "--loud", "--pair", "2", "b.ppm", "--name",
                       "second", "--watch", "w.txt"},
                      taken, error))
        << error;
    EXPECT_TRUE(taken.loud);
    EXPECT_EQ(taken.name, "second") << "an option given again is applied again";
    EXPECT_EQ(taken.pairs, (std::vector<std::string>{"1 a.ppm", "2 b.ppm"}));
    EXPECT_EQ(taken.recording, "watch w.txt");

    Taken none;
    // No words after the program's name is a valid command line that applies nothing.
    EXPECT_TRUE(Parse({}, none, error));
    EXPECT_FALSE(none.loud);
    EXPECT_TRUE(none.pairs.empty());
}

TEST(CommandLine, EachFaultIsOneLineNamingTheProgram) {
    // Outlives the cases, which keep only a pointer to its characters. At 50 characters it is over
    // the 40 that a message quotes, so the expected text is 40 sevens and "...".
    const std::string long50(50, '7');
    struct Case {
        std::vector<const char*> words;
        std::string error;
    } cases[] = {
        {{"--quiet"}, "prog: unknown option '--quiet' (see --help)"},
        {{"--loud", "extra"}, "prog: unknown option 'extra' (see --help)"},
        {{"--name"}, "prog: --name needs a value"},
        {{"--name", ""}, "prog: --name wants a name, not ''"},
        {{"--pair"}, "prog: --pair needs a value"},
        {{"--pair", "x"}, "prog: --pair wants a digit, not 'x'"},
        {{"--pair", "4"}, "prog: --pair needs a digit and a file"},
        {{"--pair", long50.c_str(), "f"},
         "prog: --pair wants a digit, not '" + std::string(40, '7') + "...'"},
        {{"--pair", "\x1B[2J", "f"}, "prog: --pair wants a digit, not '\\x1B[2J'"},
        {{"--colour", "green"}, "prog: no such colour 'green'"},
        {{"--watch", "a.txt", "--watch", "b.txt"}, "prog: --watch wants one recording, not 'b.txt'"},
        {{"--watch", "a.txt", "--time", "b.txt"}, "prog: --time wants one recording, not 'b.txt'"},
    };
    for (const Case& c : cases) {
        Taken taken;
        std::string error;
        EXPECT_FALSE(Parse(c.words, taken, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// A program without --help does not point to it.
TEST(CommandLine, AnUnknownOptionPointsToHelpOnlyWhenThereIsOne) {
    Taken taken;
    std::string error;
    EXPECT_FALSE(Parse({"--quiet"}, taken, error, false));
    EXPECT_EQ(error, "prog: unknown option '--quiet'");
}

// The first fault ends the reading: nothing after it is taken.
TEST(CommandLine, NothingAfterAFaultIsTaken) {
    Taken taken;
    std::string error;
    // "--name late" would overwrite "kept" if reading went on. That "kept" is still there also
    // shows that options taken before the fault are not rolled back.
    EXPECT_FALSE(Parse({"--name", "kept", "--bogus", "--loud", "--name", "late"}, taken, error));
    EXPECT_EQ(taken.name, "kept");
    EXPECT_FALSE(taken.loud);
}

} // namespace
} // namespace game
