// Reading scripted input: tick marks, commands, their arguments, and the errors a script can have.
#include "app/script.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "app/numbers.h"
#include "platform/platform.h"
#include "weapons/pickups.h"
#include "weapons/weapons.h"

namespace game {

namespace {

// One table serves both directions: KeyName searches it by code and KeyCode by name, so a name
// written by one is read back by the other.
struct NamedKey {
    const char* name;
    unsigned code;
};

// Letters, digits and function keys are worked out in KeyName and KeyCode and need no entry here.
// The first match wins in both searches, so a code or name listed twice would not survive the
// round trip.
const NamedKey kNamedKeys[] = {
    {"Space", VK_SPACE},   {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},
    {"Back", VK_BACK},     {"Shift", VK_SHIFT},  {"Control", VK_CONTROL}, {"Alt", VK_MENU},
    {"Pause", VK_PAUSE},   {"Left", VK_LEFT},    {"Up", VK_UP},         {"Right", VK_RIGHT},
    {"Down", VK_DOWN},
};

// The ranges of the commands' whole numbers.
constexpr WholeRange kTickRange = {0, kMaxTick};
constexpr WholeRange kStartCountRange = {0, kMaxStartCount};
constexpr WholeRange kMouseStepRange = {-kMaxScriptMouseStep, kMaxScriptMouseStep};
constexpr WholeRange kSetValueRange = {-kMaxScriptSetValue, kMaxScriptSetValue};
// The usage texts in ParseArguments spell out the weapon and pickup bounds as plain digits, so a
// change to these counts needs a change there too.
constexpr WholeRange kWeaponRange = {0, kWeaponCount - 1};
constexpr WholeRange kPickupKindRange = {0, kPickupKinds - 1};
// KeyName uses the maximum as well, which keeps both directions covering the same keys.
constexpr WholeRange kFunctionKeyRange = {1, 12}; // F1 to F12

// Extraction skips every run of white space, so the carriage return that a CRLF file leaves at the
// end of a line disappears here.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool ParseInt(const std::string& word, WholeRange range, long& value) {
    return ParseWholeNumber(word, range, value) == NumberFault::None;
}

bool ParseReal(const std::string& word, RealRange range, double& value) {
    return ParseRealNumber(word, range, value) == NumberFault::None;
}

// Sixteen hex digits, as the state shows its hash.
bool ParseStateHash(const std::string& word, std::uint64_t& hash) {
    // The exact length means leading zeros must be written out and the shifts below never push a
    // digit off the top of the 64 bits. Capital hex digits are refused.
    if (word.size() != 16) return false;
    hash = 0;
    for (const char c : word) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (digit < 0) return false;
        // Each digit moves the earlier ones up four bits: after '1' and 'f' the hash is 1 * 16 +
        // 15 = 31.
        hash = hash << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A check point's or the end's tick and hash.
std::string StateCheck(const std::vector<std::string>& args, ScriptLine& line) {
    const char* usage = line.command == ScriptCommand::Check ? "check needs a tick and a hash of 16 hex digits"
                                                             : "end needs a tick and a hash of 16 hex digits";
    if (args.size() != 2) return usage;
    long tick = 0;
    // Only the first 24 characters of a bad word are quoted, which bounds the message.
    if (!ParseInt(args[0], kTickRange, tick)) return "bad tick '" + args[0].substr(0, 24) + "'";
    if (!ParseStateHash(args[1], line.hash)) return "bad hash '" + args[1].substr(0, 24) + "'";
    // CheckPointTick reads the tick back from values[0].
    line.values.push_back(static_cast<double>(tick));
    return "";
}

// On any other word the result is false and down keeps its value.
bool ParseUpDown(const std::string& word, bool& down) {
    if (word == "down") down = true;
    else if (word == "up") down = false;
    else return false;
    return true;
}

// Whole-number arguments, one range per word; an empty string when they fit, else what is wrong.
std::string WholeNumbers(const std::vector<std::string>& args, std::initializer_list<WholeRange> ranges,
                         const char* usage, ScriptLine& line) {
    // The counts must agree before the loop, which indexes args by the position of the range.
    if (args.size() != ranges.size()) return usage;
    size_t i = 0;
    for (const WholeRange& range : ranges) {
        long value = 0;
        if (!ParseInt(args[i], range, value)) return "bad whole number '" + args[i] + "'";
        // Numbers before a bad one are already in the line when this fails; ParseScript then gives
        // up without storing that line.
        line.values.push_back(static_cast<double>(value));
        ++i;
    }
    return "";
}

// The argument words of one command into the line; an empty string when they fit, else what is wrong.
std::string ParseArguments(const std::vector<std::string>& args, ScriptLine& line) {
    // The words counted are the arguments alone: ParseLine has already taken off the tick mark and
    // the command name.
    auto count = [&](size_t n) { return args.size() == n; };
    switch (line.command) {
    case ScriptCommand::Key:
        if (!count(2)) return "key needs a key name and down or up";
        line.key = KeyCode(args[0]);
        if (line.key == 0) return "unknown key '" + args[0] + "'";
        if (!ParseUpDown(args[1], line.down)) return "expected down or up, not '" + args[1] + "'";
        return "";
    case ScriptCommand::LButton:
        if (!count(1) || !ParseUpDown(args[0], line.down)) return "lbutton needs down or up";
        return "";
    case ScriptCommand::RButton:
    case ScriptCommand::Alarm:
    // ParseLine never brings a Mark here: it returns early for a lone tick mark, and CommandByName
    // knows no word for it.
    case ScriptCommand::Mark:
        return count(0) ? "" : "this command takes no arguments";
    case ScriptCommand::Start:
        return WholeNumbers(args, {kStartCountRange}, "start needs one count", line);
    case ScriptCommand::Arena:
        return WholeNumbers(args, {kStartCountRange}, "arena needs one count", line);
    case ScriptCommand::Mouse:
        return WholeNumbers(args, {kMouseStepRange, kMouseStepRange}, "mouse needs DX and DY", line);
    case ScriptCommand::Ammo:
        return WholeNumbers(args, {kWeaponRange, kSetValueRange}, "ammo needs a weapon 0 to 3 and a count",
                            line);
    case ScriptCommand::Health:
    case ScriptCommand::Energy:
        return WholeNumbers(args, {kSetValueRange}, "this command needs one whole number", line);
    case ScriptCommand::Collect:
        return WholeNumbers(args, {kPickupKindRange}, "collect needs a pickup kind 0 to 5", line);
    case ScriptCommand::Sensitivity: {
        double value = 0;
        if (!count(1) || !ParseReal(args[0], kMouseSensitivityRange, value)) {
            return "sensitivity needs radians per pixel above 0 and at most 0.1";
        }
        line.values.push_back(value);
        return "";
    }
    case ScriptCommand::Invert:
        if (!count(1) || (args[0] != "on" && args[0] != "off")) return "invert needs on or off";
        line.values.push_back(args[0] == "on" ? 1 : 0);
        return "";
    case ScriptCommand::Check:
    case ScriptCommand::End:
        return StateCheck(args, line);
    case ScriptCommand::Place:
    case ScriptCommand::Probe: {
        // Both commands take real numbers only, so they differ just in how many: five for place,
        // two for probe.
        const size_t n = line.command == ScriptCommand::Place ? 5 : 2;
        if (!count(n)) return n == 5 ? "place needs X Y Z YAW PITCH" : "probe needs X Z";
        for (const std::string& word : args) {
            double value = 0;
            if (!ParseReal(word, kAnyFiniteReal, value)) return "bad number '" + word + "'";
            line.values.push_back(value);
        }
        return "";
    }
    }
    // Each command returns from its own case, so this is reached only by a value outside the
    // enumeration.
    return "";
}

// The match is exact, in lower case; command is left alone when no name fits.
bool CommandByName(const std::string& word, ScriptCommand& command) {
    static const struct {
        const char* name;
        ScriptCommand command;
    } kCommands[] = {
        {"start", ScriptCommand::Start}, {"key", ScriptCommand::Key},       {"mouse", ScriptCommand::Mouse},
        {"lbutton", ScriptCommand::LButton}, {"rbutton", ScriptCommand::RButton}, {"place", ScriptCommand::Place},
        {"probe", ScriptCommand::Probe}, {"ammo", ScriptCommand::Ammo},       {"health", ScriptCommand::Health},
        {"energy", ScriptCommand::Energy}, {"collect", ScriptCommand::Collect}, {"alarm", ScriptCommand::Alarm},
        {"sensitivity", ScriptCommand::Sensitivity}, {"arena", ScriptCommand::Arena},
        {"invert", ScriptCommand::Invert}, {"check", ScriptCommand::Check},  {"end", ScriptCommand::End},
    };
    for (const auto& entry : kCommands) {
        if (word == entry.name) {
            command = entry.command;
            return true;
        }
    }
    return false;
}

// A check point or the end compares the state once its tick has passed, so it runs the game up to that
// tick as a mark does; it cannot come before a line of a later tick.
std::string CheckPointTick(ScriptLine& line, int& currentTick, Script& script) {
    if (line.command != ScriptCommand::Check && line.command != ScriptCommand::End) return "";
    // values[0] exists because StateCheck stored it, so this may run only after ParseArguments has
    // succeeded.
    const int tick = static_cast<int>(line.values[0]);
    if (tick < currentTick) {
        return "the state of tick " + std::to_string(tick) + " comes after tick " + std::to_string(currentTick);
    }
    // The tick replaces the one ParseLine set and carries on to later lines. After "@10", "check
    // 25 HASH" belongs to tick 25; a command without a mark then also gets tick 25, and "@20" is
    // refused.
    line.tick = currentTick = tick;
    if (line.command == ScriptCommand::End) {
        // Lines count from 1, so a nonzero endLine also tells FollowsTheEnd that the end has been
        // seen.
        script.endLine = line.line;
        script.endTick = tick;
    }
    return "";
}

// After the end line only its closing mark may come: the recorded game ran no further.
bool FollowsTheEnd(const Script& script, const ScriptLine& line, int currentTick) {
    if (script.endLine == 0) return false;
    // With an end at tick 300, a lone "@300" passes, while "@301", a second end or any other
    // command is refused. The caller must have set the line's command and currentTick first.
    return line.command != ScriptCommand::Mark || currentTick != script.endTick;
}

// One line without its comment; an empty string when it parsed (or was blank), else what is wrong.
std::string ParseLine(std::string text, int& currentTick, Script& script, ScriptLine& line, bool& hasCommand) {
    hasCommand = false;
    const size_t hash = text.find('#');
    // The cut comes before the split, so no argument can contain a '#'.
    if (hash != std::string::npos) text.erase(hash);
    std::vector<std::string> words = SplitWords(text);
    if (words.empty()) return "";
    bool marked = false;
    if (words[0][0] == '@') {
        long tick = 0;
        if (!ParseInt(words[0].substr(1), kTickRange, tick)) return "bad tick '" + words[0] + "'";
        // An equal tick is fine: several lines may share one.
        if (tick < currentTick) {
            return "tick " + std::to_string(tick) + " comes after tick " + std::to_string(currentTick);
        }
        // currentTick lives in ParseScript and lasts from line to line: after "@5 key W down", a
        // plain "key W up" is applied at tick 5 too.
        currentTick = static_cast<int>(tick);
        marked = true;
        words.erase(words.begin());
    }
    line.tick = currentTick;
    hasCommand = true;
    const char* const afterEnd = "nothing but the closing mark may follow the end line";
    if (words.empty()) {
        line.command = ScriptCommand::Mark;
        return FollowsTheEnd(script, line, currentTick) ? afterEnd : "";
    }
    if (!CommandByName(words[0], line.command)) return "unknown command '" + words[0] + "'";
    // Tested before the arguments, so a line after the end gets this message whatever its
    // arguments are, and CheckPointTick cannot move the end.
    if (FollowsTheEnd(script, line, currentTick)) return afterEnd;
    // ParseScript stores a line only after it has parsed, so lines holds just the earlier ones: a
    // second start is refused, and so is "@0 start 5". Blank and comment lines may come first.
    if (line.command == ScriptCommand::Start && (marked || !script.lines.empty())) {
        return "start must come before every other command";
    }
    words.erase(words.begin());
    const std::string fault = ParseArguments(words, line);
    if (!fault.empty()) return fault;
    return CheckPointTick(line, currentTick, script);
}

} // namespace

bool ParseScript(const std::string& text, const std::string& name, Script& script, std::string& error) {
    // The caller's old script is dropped even if parsing fails; after a fault it holds the lines
    // before the faulty one.
    script = Script();
    std::istringstream in(text);
    int currentTick = 0, lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        ScriptLine line;
        // Set before parsing, since CheckPointTick copies it into endLine.
        line.line = lineNumber;
        bool hasCommand = false;
        const std::string fault = ParseLine(raw, currentTick, script, line, hasCommand);
        if (!fault.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + fault;
            return false;
        }
        // Blank and comment lines still count in lineNumber, so messages match the file.
        if (!hasCommand) continue;
        if (line.command == ScriptCommand::Start) {
            script.hasStart = true;
            // The start count is never negative, as its range begins at 0. The start line itself
            // is stored in lines as well.
            script.start = static_cast<unsigned>(line.values[0]);
        }
        script.lines.push_back(line);
    }
    // With an end line this changes nothing, as only marks at its tick can follow it. Without one,
    // it is the last tick reached, 0 for an empty script.
    script.endTick = currentTick;
    return true;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ":0: cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScript(text.str(), path, script, error);
}

std::string KeyName(unsigned code) {
    // The virtual-key codes of letters and digits equal their ASCII characters, capitals for the
    // letters.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    // The upper bound is exclusive: the twelve codes from VK_F1 on give F1 to F12, so VK_F1 + 2 is
    // "F3".
    if (code >= VK_F1 && code < VK_F1 + kFunctionKeyRange.maximum) {
        return "F" + std::to_string(code - VK_F1 + 1);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code) return key.name;
    }
    return "";
}

unsigned KeyCode(const std::string& name) {
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<unsigned char>(name[0]);
    }
    // A lone "F" was already taken as the letter above. "F5" gives VK_F1 + 4; "F13" is out of
    // range, falls through to the table and ends as unknown.
    if (name.size() >= 2 && name[0] == 'F') {
        long number = 0;
        if (ParseInt(name.substr(1), kFunctionKeyRange, number)) {
            return VK_F1 + static_cast<unsigned>(number) - 1;
        }
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name) return key.code;
    }
    // ParseArguments relies on 0 to report an unknown key.
    return 0;
}

} // namespace game
