// Scripted input: the format's commands and tick marks, its errors, and recordings that read back.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "record/recorder.h"
#include "support/text_files.h"
#include "record/script.h"

namespace game {
namespace {

// Feeds script text to ParseScript and files to LoadScript, then lets a Recorder write files that
// LoadScript must read back with the same ticks, commands and values. Faults are compared as whole
// messages, so their wording is part of what is tested. A recorder is fed as the game would feed
// it: a timer event moves it on by one tick, and the order of events, motions and timer events
// decides the tick a line gets. Files go to the test's temporary folder and are removed at the end
// of the test that made them.
TEST(Script, ReadsCommandsTicksAndComments) {
    const char* text =
        "# walk and turn\n"
        "start 77\n"
        "place 100 50 120 1.5 -0.25\n"
        "@0 key W down   # forward\n"
        "@3 mouse 12 -4\n"
        "lbutton down\n"
        "@3 rbutton\n"
        "\n"
        "@10 key Space up\n"
        "probe 20.5 30\n"
        "@40\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "walk.txt", script, error)) << error;
    EXPECT_TRUE(script.hasStart);
    EXPECT_EQ(script.start, 77u);
    EXPECT_EQ(script.endTick, 40);
    // Counts lines of the text, not kept commands, so the comment, the blank line and the closing
    // mark are all in it.
    EXPECT_EQ(script.lastLine, 11);
    ASSERT_EQ(script.lines.size(), 8u) << "the closing tick mark alone is not kept: it only runs the game on";

    // The start line is kept as lines[0], so the commands after it begin at index 1.
    const ScriptLine& place = script.lines[1];
    EXPECT_EQ(place.command, ScriptCommand::Place);
    EXPECT_EQ(place.tick, 0);
    EXPECT_EQ(place.values, (std::vector<double>{100, 50, 120, 1.5, -0.25}));

    const ScriptLine& walk = script.lines[2];
    EXPECT_EQ(walk.command, ScriptCommand::Key);
    EXPECT_EQ(walk.key, Key::W);
    EXPECT_TRUE(walk.down);
    EXPECT_EQ(walk.line, 4);

    EXPECT_EQ(script.lines[3].values, (std::vector<double>{12, -4}));
    EXPECT_EQ(script.lines[4].tick, 3) << "a line without a mark applies before the same next tick";
    EXPECT_EQ(script.lines[4].command, ScriptCommand::LButton);
    EXPECT_EQ(script.lines[6].key, Key::Space);
    EXPECT_FALSE(script.lines[6].down);
    // The probe has no mark of its own and takes 10 from the line above it, not 40 from the mark
    // below.
    EXPECT_EQ(script.lines[7].tick, 10);
    EXPECT_EQ(script.lines[7].command, ScriptCommand::Probe);
}

TEST(Script, ReadsTheSetUpCommands) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("ammo 2 40\nhealth 7\nenergy -5\ncollect 5\nalarm\n", "s.txt", script, error)) << error;
    ASSERT_EQ(script.lines.size(), 5u);
    // Arguments are kept as doubles even for commands that take whole numbers.
    EXPECT_EQ(script.lines[0].values, (std::vector<double>{2, 40}));
    EXPECT_EQ(script.lines[2].values, (std::vector<double>{-5}));
    EXPECT_EQ(script.lines[3].command, ScriptCommand::Collect);
    EXPECT_EQ(script.lines[4].command, ScriptCommand::Alarm);
}

TEST(Script, FaultsNameTheFileAndLine) {
    using namespace std::string_literals; // keeps the NUL bytes inside a text
    struct Case {
        // A std::string rather than a C string, since the texts with a NUL must reach the parser
        // at their full length.
        std::string text;
        const char* error;
    } cases[] = {
        {"jump now\n", "s.txt:1: unknown command 'jump'"},
        {"@5 key W down\n@4 key W up\n", "s.txt:2: tick 4 comes after tick 5"},
        {"\n\nmouse 3 x\n", "s.txt:3: bad whole number 'x'"},
        {"place 1 2 3 4\n", "s.txt:1: place needs X Y Z YAW PITCH"},
        {"place 1 2 nan 0 0\n", "s.txt:1: bad number 'nan'"},
        {"probe 1e999 0\n", "s.txt:1: bad number '1e999'"},
        {"key Q sideways\n", "s.txt:1: expected down or up, not 'sideways'"},
        {"key Meta down\n", "s.txt:1: unknown key 'Meta'"},
        {"@x key W down\n", "s.txt:1: bad tick '@x'"},
        {"@-1\n", "s.txt:1: bad tick '@-1'"},
        {"@99999999999 rbutton\n", "s.txt:1: bad tick '@99999999999': the last is 43200000 (ten days of play)"},
        {"@2147483646\n", "s.txt:1: bad tick '@2147483646': the last is 43200000 (ten days of play)"},
        {"@43200001\n", "s.txt:1: bad tick '@43200001': the last is 43200000 (ten days of play)"},
        {"@10\0x\n"s, "s.txt:1: a NUL byte in the line"},
        {"start 1\nkey W\0 down\n"s, "s.txt:2: a NUL byte in the line"},
        {"@1 " + std::string(5000, 'x') + "\n", "s.txt:1: a line longer than 4096 bytes"},
        {"# fine\n\xEF\xBB\xBFstart 1\n", "s.txt:2: unknown command '\\xEF\\xBB\\xBFstart'"},
        {"health 123456789012345678901234567890\n",
         "s.txt:1: bad whole number '123456789012345678901234...' (30 bytes)"},
        {"rbutton twice\n", "s.txt:1: this command takes no arguments"},
        {"key W down\nstart 3\n", "s.txt:2: start must come before every other command"},
        {"@5\nstart 3\n", "s.txt:2: start must come before every other command"},
        {"start 70000\n", "s.txt:1: bad whole number '70000'"},
        {"start 1\nversion 4\n", "s.txt:2: version needs 1, 2 or 3"},
        {"start 1\nversion 03\n", "s.txt:2: version needs 1, 2 or 3"},
        {"start 1\nversion 0\n", "s.txt:2: version needs 1, 2 or 3"},
        {"start 1\nversion\n", "s.txt:2: version needs 1, 2 or 3"},
        {"start 1\nkey W down\nversion 2\n", "s.txt:3: version must come right after the start line"},
        {"start 1\nversion 2\nversion 2\n", "s.txt:3: version must come right after the start line"},
        {"start 1\n@0 version 2\n", "s.txt:2: version must come right after the start line"},
        {"version 2\nstart 1\n", "s.txt:2: start must come before every other command"},
        {"lbutton\n", "s.txt:1: lbutton needs down or up"},
        {"ammo 4 10\n", "s.txt:1: bad whole number '4'"},
        {"collect 6\n", "s.txt:1: bad whole number '6'"},
        {"health\n", "s.txt:1: this command needs one whole number"},
        {"sensitivity 0\n", "s.txt:1: sensitivity needs radians per pixel above 0 and at most 0.1"},
        {"sensitivity 0.5\n", "s.txt:1: sensitivity needs radians per pixel above 0 and at most 0.1"},
        {"sensitivity\n", "s.txt:1: sensitivity needs radians per pixel above 0 and at most 0.1"},
        {"sensitivity 0x1p-9\n", "s.txt:1: sensitivity needs radians per pixel above 0 and at most 0.1"},
        {"invert\n", "s.txt:1: invert needs on or off"},
        {"invert yes\n", "s.txt:1: invert needs on or off"},
        {"invert on off\n", "s.txt:1: invert needs on or off"},
        {"@+5 rbutton\n", "s.txt:1: bad tick '@+5'"},
        {"start +1\n", "s.txt:1: bad whole number '+1'"},
        {"health 5x\n", "s.txt:1: bad whole number '5x'"},
        {"mouse -100001 0\n", "s.txt:1: bad whole number '-100001'"},
        {"place 0x10 0 0 0 0\n", "s.txt:1: bad number '0x10'"},
        {"probe inf 0\n", "s.txt:1: bad number 'inf'"},
        {"arena\n", "s.txt:1: arena needs one count"},
        {"arena 65536\n", "s.txt:1: bad whole number '65536'"},
        {"arena -1\n", "s.txt:1: bad whole number '-1'"},
        {"check 250\n", "s.txt:1: check needs a tick and a hash of 16 hex digits"},
        {"end 9 0123456789abcdef extra\n", "s.txt:1: end needs a tick and a hash of 16 hex digits"},
        {"check x 0123456789abcdef\n", "s.txt:1: bad tick 'x'"},
        {"check 250 0123456789abcde\n", "s.txt:1: bad hash '0123456789abcde'"},
        {"check 250 0123456789ABCDEF\n", "s.txt:1: bad hash '0123456789ABCDEF'"},
        {"check 250 0123456789abcdeg\n", "s.txt:1: bad hash '0123456789abcdeg'"},
        {"check 250 " + std::string(100, 'f') + "\n", "s.txt:1: bad hash 'ffffffffffffffffffffffff...' (100 bytes)"},
        {"@300 key W down\ncheck 250 0123456789abcdef\n", "s.txt:2: the state of tick 250 comes after tick 300"},
        {"end 9 0123456789abcdef\n@9 key W up\n", "s.txt:2: nothing but the closing mark may follow the end line"},
        {"end 9 0123456789abcdef\n@10\n", "s.txt:2: nothing but the closing mark may follow the end line"},
        {"end 9 0123456789abcdef\nend 9 0123456789abcdef\n",
         "s.txt:2: nothing but the closing mark may follow the end line"},
    };
    for (const Case& c : cases) {
        // A new script and error for each row, so no message or line from the row before can pass
        // for this one's.
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", script, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Script, ReadsCheckPointsAndTheEnd) {
    const char* text =
        "start 4\n"
        "@249 key W down\n"
        "@250 check 250 00000000000000ff\n"
        "@251 mouse 1 2\n"
        "check 500 fedcba9876543210\n"
        "@600 end 600 0123456789abcdef\n"
        "@600\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "rec.txt", script, error)) << error;
    ASSERT_EQ(script.lines.size(), 6u);
    const ScriptLine& first = script.lines[2];
    EXPECT_EQ(first.command, ScriptCommand::Check);
    // The tick a check names is kept as its first value; the hash is fetched through
    // RecordedStateHash instead.
    EXPECT_EQ(first.values[0], 250);
    EXPECT_EQ(RecordedStateHash(first), 0xffu);
    const ScriptLine& unmarked = script.lines[4];
    EXPECT_EQ(unmarked.tick, 500) << "a check point runs the game up to its tick, as a mark does";
    // This hash needs 60 significant bits, more than the 53 of a double, so the test would fail if
    // it were kept as one rounded number.
    EXPECT_EQ(RecordedStateHash(unmarked), 0xfedcba9876543210u);
    EXPECT_EQ(script.lines[5].command, ScriptCommand::End);
    // endLine is a line number of the text, counted from 1, which leaves 0 free to mean that there
    // is no end line.
    EXPECT_EQ(script.endLine, 6);
    EXPECT_EQ(script.endTick, 600);

    // Parses into the script filled above on purpose: endLine has to go back from 6 to 0, so a
    // parse must not keep what an earlier one left.
    ASSERT_TRUE(ParseScript("start 4\n@30 key W up\n", "old.txt", script, error)) << error;
    EXPECT_EQ(script.endLine, 0) << "a script without an end line";
}

// The version line names the rules the recorded game played by, and so its math; without it, version 1,
// with the C library's math, as every recording made before the line was.
TEST(Script, TheVersionLineNamesTheRules) {
    // The start line may be absent and comments may stand between it and the version line.
    // Versions 2 and 3 differ in their rules but share the same math, so the math has to be asked
    // of the rules and not taken from the number.
    struct Case {
        const char* text;
        RulesVersion rules;
        MathVersion math;
    } cases[] = {
        {"start 4\n@30 key W up\n", RulesVersion::LibraryMath, MathVersion::Library},
        {"# a recording\nstart 4\n# its math\nversion 2\n@30 key W up\n", RulesVersion::OwnMath, MathVersion::Own},
        {"version 2\n@30 key W up\n", RulesVersion::OwnMath, MathVersion::Own},
        {"start 4\nversion 1\n", RulesVersion::LibraryMath, MathVersion::Library},
        {"start 4\nversion 3\n@30 lbutton down\n", RulesVersion::QuickFire, MathVersion::Own},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        ASSERT_TRUE(ParseScript(c.text, "s.txt", script, error)) << error;
        EXPECT_EQ(script.rules, c.rules) << c.text;
        EXPECT_EQ(MathOf(script.rules), c.math) << c.text;
        // The version ends up in script.rules alone; a replay that walks the lines does not meet
        // it as a command.
        for (const ScriptLine& line : script.lines) EXPECT_NE(line.command, ScriptCommand::Version) << c.text;
    }
}

// A recording comes from anywhere: the reader holds against what is not a text file of sound size.
TEST(Script, LoadRefusesWhatIsNotABoundedTextFile) {
    const std::string folder = testing::TempDir();
    const std::string fifo = folder + "script_fifo";
    // A pipe left by a run that was cut short would make mkfifo fail, as it does not replace an
    // existing file.
    std::remove(fifo.c_str());
    // Nothing ever opens the writing end, so a reader that simply opened the pipe and waited would
    // hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder + "script_large.txt";
    {
        std::FILE* file = std::fopen(large.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865, the number the message must
        // show.
        ASSERT_EQ(ftruncate(fileno(file), kMaxScriptBytes + 1), 0); // sparse: no disk spent
        std::fclose(file);
    }
    const std::string longLine = folder + "script_long_line.txt";
    {
        std::FILE* file = std::fopen(longLine.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("start 1\n@5\n@6 mouse", file);
        for (int i = 0; i < 3000; ++i) std::fputs(" 1", file);
        std::fputs("\n", file);
        std::fclose(file);
    }
    struct Case {
        std::string path, error;
    } cases[] = {
        {folder, folder + ":0: not a regular file"},
        {fifo, fifo + ":0: not a regular file"}, // refused at once, not waited on
        {"/dev/zero", "/dev/zero:0: not a regular file"},
        {large, large + ":0: 67108865 bytes, larger than 64 MiB"},
        {longLine, longLine + ":3: a line longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(LoadScript(c.path, script, error)) << c.path;
        EXPECT_EQ(error, c.error);
        // The file with the long line opens with a good start line, so this also shows that a load
        // that fails part way hands back no lines.
        EXPECT_TRUE(script.lines.empty()) << c.path;
    }
    std::remove(fifo.c_str());
    std::remove(large.c_str());
    std::remove(longLine.c_str());
}

// Editors may lead a text with a byte-order mark, and the last line may lack its line end.
TEST(Script, LoadSkipsALeadingByteOrderMarkAndReadsAnUnendedLastLine) {
    const std::string path = testing::TempDir() + "script_bom.txt";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("\xEF\xBB\xBFstart 9\n@4 mouse 5 -3\n@7", file);
        std::fclose(file);
    }
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(path, script, error)) << error;
    EXPECT_TRUE(script.hasStart);
    EXPECT_EQ(script.start, 9u);
    ASSERT_EQ(script.lines.size(), 2u);
    EXPECT_EQ(script.lines[1].values, (std::vector<double>{5, -3}));
    EXPECT_EQ(script.lastLine, 3);
    // The closing @7 has no line end; if that tail were dropped, tick 4 would be the last one
    // marked.
    EXPECT_EQ(script.endTick, 7);
    std::remove(path.c_str());
}

TEST(Script, MissingFileIsAFaultAtLineZero) {
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScript("/nonexistent/dir/none.txt", script, error));
    EXPECT_EQ(error, "/nonexistent/dir/none.txt:0: cannot read the file");
}

// The keys by the names scripts and recordings give them, both ways: the names are the recordings' own.
TEST(Script, KeyNamesAndKeysAgree) {
    const struct {
        Key key;
        const char* name;
    } cases[] = {
        {Key::A, "A"},          {Key::W, "W"},         {Key::Z, "Z"},         {Key::Digit0, "0"},
        {Key::Digit4, "4"},     {Key::Digit9, "9"},    {Key::F1, "F1"},       {Key::F12, "F12"},
        {Key::Space, "Space"},  {Key::Return, "Enter"}, {Key::Escape, "Escape"}, {Key::Tab, "Tab"},
        {Key::Backspace, "Back"}, {Key::Shift, "Shift"}, {Key::Control, "Control"}, {Key::Alt, "Alt"},
        {Key::Pause, "Pause"},  {Key::Left, "Left"},   {Key::Up, "Up"},       {Key::Right, "Right"},
        {Key::Down, "Down"},    {Key::Delete, "Delete"},
    };
    // Both directions are checked for each pair, so a name changed on one side only is caught. Old
    // recordings hold these names, and a changed one would no longer read back.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name);
        EXPECT_EQ(KeyByName(c.name), c.key) << c.name;
    }
    EXPECT_EQ(KeyName(Key::None), "");
    EXPECT_EQ(KeyByName("F13"), Key::None);
    EXPECT_EQ(KeyByName("F0"), Key::None);
    // So two texts can give one key, while KeyName gives back F1 alone. The page's KeyOfCode is
    // stricter and knows no F01.
    EXPECT_EQ(KeyByName("F01"), Key::F1) << "a function key's number reads as any whole number does";
    EXPECT_EQ(KeyByName("w"), Key::None) << "letters are capitals";
    EXPECT_EQ(KeyByName("Return"), Key::None) << "the script's word for it is Enter";
}

// A recording is a script: every input carries the tick it came before, mouse motion the tick that read it.
TEST(Recorder, WritesAScriptThatReadsBackTickForTick) {
    const std::string path = testing::TempDir() + "recording.txt";
    {
        // The block destroys the recorder before the file is read. Close is not called, so the two
        // keys that come after the last timer event must reach the file when the recorder goes
        // away.
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, 1234, error)) << error;
        recorder.OnEvent(KeyEvent(Key::W, true));
        recorder.OnEvent(TimerEvent(1)); // tick 0 runs
        // The motion is reported after the timer event of the tick that read it, so it belongs to
        // tick 0. A key at this same point would get tick 1, since it comes before the next tick.
        recorder.OnMouseMotion(5, -3);
        // No motion leaves no line: one mouse line is expected below, not two.
        recorder.OnMouseMotion(0, 0);
        recorder.OnEvent(TimerEvent(1)); // tick 1
        // Jump and fire are written as the buttons rbutton and lbutton. The resize and the lost
        // focus after them leave no line.
        recorder.OnEvent(Event(EventKind::JumpDown));
        recorder.OnEvent(Event(EventKind::FireDown));
        recorder.OnEvent(ResizeEvent(800, 600));
        recorder.OnEvent(Event(EventKind::FocusLost));
        recorder.OnEvent(TimerEvent(1)); // tick 2
        // Three ticks, 0 to 2, have run by now, so these keys are marked with tick 3, the one they
        // would have come before.
        recorder.OnEvent(KeyEvent(Key::W, false));
        recorder.OnEvent(KeyEvent(Key::Escape, true));
    }
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(path, script, error)) << error;
    EXPECT_TRUE(script.hasStart);
    EXPECT_EQ(script.start, 1234u);
    EXPECT_EQ(script.rules, kNewestRules) << "a new game plays by the newest rules and says so";
    struct Expected {
        int tick;
        ScriptCommand command;
    } expected[] = {
        {0, ScriptCommand::Start}, {0, ScriptCommand::Key},     {0, ScriptCommand::Mouse},
        {2, ScriptCommand::RButton}, {2, ScriptCommand::LButton}, {3, ScriptCommand::Key},
        {3, ScriptCommand::Key},
    };
    // An assert and not an expect, because the loop below reads both lists by the same index.
    ASSERT_EQ(script.lines.size(), std::size(expected));
    for (size_t i = 0; i < script.lines.size(); ++i) {
        EXPECT_EQ(script.lines[i].tick, expected[i].tick) << i;
        EXPECT_EQ(script.lines[i].command, expected[i].command) << i;
    }
    EXPECT_EQ(script.lines[2].values, (std::vector<double>{5, -3}));
    EXPECT_EQ(script.lines[6].key, Key::Escape);
    EXPECT_EQ(script.endTick, 3) << "the replay runs the three ticks the game ran";
    std::remove(path.c_str());
}

// A recording opens with its start count and the version of the rules its game plays by: the newest for a
// new game, the replayed recording's own for the simulator's record of a replay (none for version 1).
TEST(Recorder, OpensWithTheStartAndTheRulesVersion) {
    const std::string path = testing::TempDir() + "versioned.txt";
    const std::string comment =
        "# A recorded game: watch it with the game's --replay, or replay it with the simulator's --script.\n";
    // Where given is false, Open is called without rules, which tests its default. Version 1 gets
    // no version line because the reader takes a missing one as version 1, so the round trip still
    // holds. The closing @0 is there even though no tick ran.
    const struct {
        bool given;
        RulesVersion rules;
        std::string opening;
    } cases[] = {
        {false, kNewestRules, comment + "start 7\nversion 3\n@0\n"},
        {true, RulesVersion::QuickFire, comment + "start 7\nversion 3\n@0\n"},
        {true, RulesVersion::OwnMath, comment + "start 7\nversion 2\n@0\n"},
        {true, RulesVersion::LibraryMath, comment + "start 7\n@0\n"},
    };
    for (const auto& c : cases) {
        {
            Recorder recorder;
            std::string error;
            ASSERT_TRUE(c.given ? recorder.Open(path, 7, error, c.rules) : recorder.Open(path, 7, error)) << error;
        }
        EXPECT_EQ(testsupport::ReadFile(path), c.opening);
        Script script;
        std::string error;
        ASSERT_TRUE(LoadScript(path, script, error)) << error;
        EXPECT_EQ(script.rules, c.rules) << "the recording replays by the rules it was played by";
    }
    std::remove(path.c_str());
}

// A game played at another mouse scale records it first, to the last bit, so the replay turns alike.
TEST(Recorder, RecordsTheSensitivityExactly) {
    const std::string path = testing::TempDir() + "sensitivity.txt";
    // The check below compares doubles exactly, so the recorder has to write enough digits, up to
    // 17 significant ones, to give back the same double. A shorter form such as 0.00123457 would
    // fail.
    const double scale = 0.0012345678901234567;
    {
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, 9, error)) << error;
        recorder.RecordSensitivity(scale);
        recorder.OnEvent(TimerEvent(1));
    }
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(path, script, error)) << error;
    ASSERT_EQ(script.lines.size(), 2u);
    EXPECT_EQ(script.lines[1].command, ScriptCommand::Sensitivity);
    EXPECT_EQ(script.lines[1].tick, 0) << "before the first tick's mouse look";
    EXPECT_EQ(script.lines[1].values, (std::vector<double>{scale}));
    std::remove(path.c_str());
}

// A new arena's count is written at the tick of the R that asked for it, after the key, and reads back.
// A second game naming the recording another is writing is refused, and the first game's recording loses
// nothing; once the first has closed it, the file is free again.
TEST(Recorder, AFileAnotherGameIsRecordingIsRefusedAndKeptWhole) {
    const std::string path = testing::TempDir() + "shared.txt";
    std::string error;
    Recorder first;
    ASSERT_TRUE(first.Open(path, 41, error)) << error;
    first.OnEvent(KeyEvent(Key::W, true));
    first.OnEvent(TimerEvent(1));
    first.OnEvent(TimerEvent(1));
    // Read while the first recorder still has the file open, so its lines must have reached the
    // disk by now and not wait for Close.
    const std::string before = testsupport::ReadFile(path);
    // Guards the comparison below: two empty texts would be equal too and prove nothing.
    ASSERT_NE(before.find("key W down"), std::string::npos);

    Recorder second;
    // The refusal has to come before the file is truncated; an Open that emptied it first and then
    // found it taken would already have lost the first game's lines.
    EXPECT_FALSE(second.Open(path, 42, error));
    EXPECT_EQ(error, "the recording " + path + " is being written by another game");
    EXPECT_EQ(testsupport::ReadFile(path), before) << "nothing of the first game's recording is cut";

    first.Close();
    // The recorder that was refused can be opened again; a failed Open does not use it up.
    EXPECT_TRUE(second.Open(path, 42, error)) << error;
    second.Close();
    std::remove(path.c_str());
}

// The message joins the path with the system's reason, which begins with a small letter here
// because it stands inside a sentence.
TEST(Recorder, AnUnopenableFileSaysWhy) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/no-such-folder/recording.txt", 1, error));
    EXPECT_EQ(error, "cannot write the recording /no-such-folder/recording.txt: no such file or directory");
}

TEST(Recorder, RecordsANewArenaAtTheTickOfItsKey) {
    const std::string path = testing::TempDir() + "arena.txt";
    {
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, 7, error)) << error;
        recorder.OnEvent(TimerEvent(1)); // tick 0
        recorder.OnEvent(KeyEvent(Key::R, true));
        // Called right after the R event and before the next timer event, so both lines fall in
        // tick 1 with the key first. 65535 is the largest count an arena line takes; 65536 is
        // refused in the table of faults.
        recorder.RecordArena(65535);
        recorder.OnEvent(TimerEvent(1)); // tick 1
    }
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(path, script, error)) << error;
    EXPECT_EQ(script.start, 7u) << "the first arena's count stays the start line's";
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[1].command, ScriptCommand::Key);
    EXPECT_EQ(script.lines[2].command, ScriptCommand::Arena);
    EXPECT_EQ(script.lines[2].tick, 1);
    EXPECT_EQ(script.lines[2].values, (std::vector<double>{65535}));
    std::remove(path.c_str());
}

// A game played with the mouse inverted says so before its first tick; the line reads back as on.
TEST(Recorder, RecordsTheInvertedMouse) {
    const std::string path = testing::TempDir() + "invert.txt";
    {
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, 9, error)) << error;
        recorder.RecordInvertMouse();
        recorder.OnEvent(TimerEvent(1));
    }
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(path, script, error)) << error;
    ASSERT_EQ(script.lines.size(), 2u);
    EXPECT_EQ(script.lines[1].command, ScriptCommand::Invert);
    EXPECT_EQ(script.lines[1].tick, 0);
    // On and off are kept as the values 1 and 0.
    EXPECT_EQ(script.lines[1].values, (std::vector<double>{1}));
    // Reuses the script loaded above; its lines are replaced and not added to, so the invert line
    // is now lines[0].
    ASSERT_TRUE(ParseScript("@3 invert off\n", "s.txt", script, error)) << error;
    EXPECT_EQ(script.lines[0].values, (std::vector<double>{0}));
    std::remove(path.c_str());
}

TEST(Recorder, UnwritablePathIsRefused) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent/dir/rec.txt", 0, error));
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_NE(error.find("/nonexistent/dir/rec.txt"), std::string::npos);
}

// Opening /dev/full succeeds and only writing to it fails. Open must therefore push its first
// lines out to the device and check the result before it returns; left in a buffer, they would
// hide the fault until later.
TEST(Recorder, AFullDiskIsRefusedAtOnce) {
    Recorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/dev/full", 0, error));
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_EQ(error, "cannot write the recording /dev/full: no space left on device");
}

// The file size limit makes the disk refuse part way through a tick's lines, as a full disk does.
TEST(Recorder, AFailedWriteStopsTheRecordingOnItsLastWholeLine) {
    const std::string path = testing::TempDir() + "recording_cut.txt";
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, 7, error)) << error;
    recorder.OnEvent(KeyEvent(Key::W, true));
    recorder.OnEvent(TimerEvent(1)); // tick 0 runs
    recorder.OnMouseMotion(5, -3);
    recorder.OnEvent(TimerEvent(1)); // tick 1
    struct stat info {};
    // The size with the lines so far on the disk; the limit is counted from here.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the recorder can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(info.st_size) + 20; // room for part of the next tick's lines
    // The limit holds for the whole process. From here until it is put back no assert may leave
    // the test, or later tests would run under it. Captured stderr also goes to a file, so the
    // expected message has to fit below the limit too.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    testing::internal::CaptureStderr();
    // These follow the timer event of tick 1 and so are tick 1's, the tick that the message and
    // StoppedAtTick name. A line such as mouse 100 -100 takes 15 bytes with its line end, so the
    // four cannot fit in the 20 bytes left.
    for (int i = 0; i < 4; ++i) recorder.OnMouseMotion(100 + i, -100 - i);
    recorder.OnEvent(TimerEvent(1)); // tick 2: its lines do not fit
    const std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(said, "the recording " + path + " stopped at tick 1: file too large; the game plays on unrecorded\n");
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_TRUE(recorder.Stopped());
    EXPECT_EQ(recorder.StoppedAtTick(), 1);
    EXPECT_EQ(recorder.StopReason(), "file too large");
    recorder.OnMouseMotion(1, 1); // nothing more is written
    // Closing after the stop must add nothing either, not even a closing mark; the end tick
    // checked below stays 0.
    recorder.Close();
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    Script script;
    ASSERT_TRUE(LoadScript(path, script, error)) << error;
    // None of tick 1's motions may be left, nor a piece of one, since a cut line could make the
    // whole recording unreadable.
    ASSERT_EQ(script.lines.size(), 3u); // start, the key and the mouse line of tick 0: whole lines only
    EXPECT_EQ(script.lines[2].values, (std::vector<double>{5, -3}));
    EXPECT_EQ(script.endTick, 0);
    std::remove(path.c_str());
}

// One tick holds at most ten thousand lines: more is no player's input, and all of them would wait at once.
TEST(Script, OneTickHoldsAtMostTenThousandLines) {
    std::string full = "start 1\n"; // the start line is one of tick 0's
    // Starts at 1 to leave room for the start line: 1 + 9999 lines make exactly the 10000 allowed.
    for (int i = 1; i < kMaxScriptLinesPerTick; ++i) full += "rbutton\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(full, "s.txt", script, error)) << error;
    EXPECT_EQ(script.lines.size(), static_cast<size_t>(kMaxScriptLinesPerTick));

    EXPECT_TRUE(ParseScript(full + "@1 rbutton\n", "s.txt", script, error)) << "the next tick counts anew";
    EXPECT_FALSE(ParseScript(full + "rbutton\n", "s.txt", script, error));
    EXPECT_EQ(error, "s.txt:10001: more than 10000 lines for tick 0");
}

} // namespace
} // namespace game
