// Reading scripted input: tick marks, commands, their arguments, and the errors a script can have.
#include "record/script.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "record/numbers.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "files/regular_file.h"
#include "text/quote.h"

namespace game {

namespace {

// The ranges of the commands' whole numbers.
constexpr WholeRange kTickRange = {0, kMaxScriptTick};
constexpr WholeRange kStartCountRange = {0, kMaxStartCount};
constexpr WholeRange kMouseStepRange = {-kMaxScriptMouseStep, kMaxScriptMouseStep};
constexpr WholeRange kSetValueRange = {-kMaxScriptSetValue, kMaxScriptSetValue};
constexpr WholeRange kWeaponRange = {0, kWeaponCount - 1};
constexpr WholeRange kPickupKindRange = {0, kPickupKinds - 1};

// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The most of a bad word a message quotes.
constexpr size_t kMaxQuotedBytes = 24;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const size_t begin = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > begin) words.emplace_back(text.substr(begin, i - begin));
    }
    return words;
}

// A word as a message shows it: quoted, and when cut short, how long it was.
std::string Quoted(const std::string& word) {
    const std::string quoted = QuoteForMessage(word, kMaxQuotedBytes);
    if (word.size() <= kMaxQuotedBytes) return quoted;
    return quoted + " (" + std::to_string(word.size()) + " bytes)";
}

bool ParseInt(const std::string& word, WholeRange range, long& value) {
    return ParseWholeNumber(word, range, value) == NumberFault::None;
}

bool ParseReal(const std::string& word, RealRange range, double& value) {
    return ParseRealNumber(word, range, value) == NumberFault::None;
}

// Sixteen hex digits, as the state shows its hash.
bool ParseStateHash(const std::string& word, std::uint64_t& hash) {
    if (word.size() != 16) return false;
    hash = 0;
    for (const char c : word) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (digit < 0) return false;
        hash = hash << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A check point's or the end's tick and hash; the hash is kept as its two 32-bit halves, each exact.
std::string StateCheck(const std::vector<std::string>& args, ScriptLine& line) {
    const char* usage = line.command == ScriptCommand::Check ? "check needs a tick and a hash of 16 hex digits"
                                                             : "end needs a tick and a hash of 16 hex digits";
    if (args.size() != 2) return usage;
    long tick = 0;
    std::uint64_t hash = 0;
    if (!ParseInt(args[0], kTickRange, tick)) return "bad tick " + Quoted(args[0]);
    if (!ParseStateHash(args[1], hash)) return "bad hash " + Quoted(args[1]);
    line.values.push_back(static_cast<double>(tick));
    line.values.push_back(static_cast<double>(hash >> 32));
    line.values.push_back(static_cast<double>(hash & 0xFFFFFFFFu));
    return "";
}

bool ParseUpDown(const std::string& word, bool& down) {
    if (word == "down") down = true;
    else if (word == "up") down = false;
    else return false;
    return true;
}

// Whole-number arguments, one range per word; an empty string when they fit, else what is wrong.
std::string WholeNumbers(const std::vector<std::string>& args, std::initializer_list<WholeRange> ranges,
                         const char* usage, ScriptLine& line) {
    if (args.size() != ranges.size()) return usage;
    size_t i = 0;
    for (const WholeRange& range : ranges) {
        long value = 0;
        if (!ParseInt(args[i], range, value)) return "bad whole number " + Quoted(args[i]);
        line.values.push_back(static_cast<double>(value));
        ++i;
    }
    return "";
}

// The argument words of one command into the line; an empty string when they fit, else what is wrong.
std::string ParseArguments(const std::vector<std::string>& args, ScriptLine& line) {
    auto count = [&](size_t n) { return args.size() == n; };
    switch (line.command) {
    case ScriptCommand::Key:
        if (!count(2)) return "key needs a key name and down or up";
        line.key = KeyByName(args[0]);
        if (line.key == Key::None) return "unknown key " + Quoted(args[0]);
        if (!ParseUpDown(args[1], line.down)) return "expected down or up, not " + Quoted(args[1]);
        return "";
    case ScriptCommand::LButton:
        if (!count(1) || !ParseUpDown(args[0], line.down)) return "lbutton needs down or up";
        return "";
    case ScriptCommand::RButton:
    case ScriptCommand::Alarm:
    case ScriptCommand::Mark:
        return count(0) ? "" : "this command takes no arguments";
    case ScriptCommand::Start:
        return WholeNumbers(args, {kStartCountRange}, "start needs one count", line);
    case ScriptCommand::Version:
        static_assert(kNewestRules == RulesVersion::QuickFire, "a version line names 1 to the newest rules");
        if (!count(1) || (args[0] != "1" && args[0] != "2" && args[0] != "3")) return "version needs 1, 2 or 3";
        line.values.push_back(args[0][0] - '0');
        return "";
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
        const size_t n = line.command == ScriptCommand::Place ? 5 : 2;
        if (!count(n)) return n == 5 ? "place needs X Y Z YAW PITCH" : "probe needs X Z";
        for (const std::string& word : args) {
            double value = 0;
            if (!ParseReal(word, kAnyFiniteReal, value)) return "bad number " + Quoted(word);
            line.values.push_back(value);
        }
        return "";
    }
    }
    return "";
}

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
        {"version", ScriptCommand::Version},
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
    const int tick = static_cast<int>(line.values[0]);
    if (tick < currentTick) {
        return "the state of tick " + std::to_string(tick) + " comes after tick " + std::to_string(currentTick);
    }
    line.tick = currentTick = tick;
    if (line.command == ScriptCommand::End) {
        script.endLine = line.line;
        script.endTick = tick;
    }
    return "";
}

// After the end line only its closing mark may come: the recorded game ran no further.
bool FollowsTheEnd(const Script& script, const ScriptLine& line, int currentTick) {
    if (script.endLine == 0) return false;
    return line.command != ScriptCommand::Mark || currentTick != script.endTick;
}

// The version line follows the start line, or opens a script without one, and comes once.
bool VersionMayComeNow(const Script& script) {
    if (script.lastLine == 0) return true;
    return script.hasStart && script.lines.size() == 1 && script.lastLine == script.lines.front().line;
}

// One line without its comment; an empty string when it parsed (or was blank), else what is wrong.
std::string ParseLine(std::string_view text, int& currentTick, Script& script, ScriptLine& line, bool& hasCommand) {
    hasCommand = false;
    if (text.size() > kMaxScriptLineBytes) {
        return "a line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
    }
    if (text.find('\0') != std::string_view::npos) return "a NUL byte in the line";
    text = text.substr(0, text.find('#'));
    std::vector<std::string> words = SplitWords(text);
    if (words.empty()) return "";
    bool marked = false;
    if (words[0][0] == '@') {
        long tick = 0;
        const NumberFault fault = ParseWholeNumber(std::string_view(words[0]).substr(1), kTickRange, tick);
        if (fault == NumberFault::OutOfRange) {
            return "bad tick " + Quoted(words[0]) + ": the last is " + std::to_string(kMaxScriptTick) +
                   " (ten days of play)";
        }
        if (fault != NumberFault::None) return "bad tick " + Quoted(words[0]);
        if (tick < currentTick) {
            return "tick " + std::to_string(tick) + " comes after tick " + std::to_string(currentTick);
        }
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
    if (!CommandByName(words[0], line.command)) return "unknown command " + Quoted(words[0]);
    if (FollowsTheEnd(script, line, currentTick)) return afterEnd;
    if (line.command == ScriptCommand::Start && (marked || script.lastLine != 0)) {
        return "start must come before every other command";
    }
    if (line.command == ScriptCommand::Version && (marked || !VersionMayComeNow(script))) {
        return "version must come right after the start line";
    }
    words.erase(words.begin());
    const std::string fault = ParseArguments(words, line);
    if (!fault.empty()) return fault;
    return CheckPointTick(line, currentTick, script);
}

// Parses lines one at a time into the script, in the compact form the replay reads.
class ScriptReader {
public:
    ScriptReader(const std::string& name, Script& script) : name_(name), script_(script) { script_ = Script(); }

    // One line without its end; false with the error set on a fault.
    bool Line(std::string_view text, std::string& error) {
        ++lineNumber_;
        if (lineNumber_ == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            text.remove_prefix(kByteOrderMark.size());
        }
        ScriptLine line;
        line.line = lineNumber_;
        bool hasCommand = false;
        const std::string fault = ParseLine(text, currentTick_, script_, line, hasCommand);
        if (!fault.empty()) {
            error = name_ + ":" + std::to_string(lineNumber_) + ": " + fault;
            return false;
        }
        if (!hasCommand) return true;
        script_.lastLine = lineNumber_;
        if (line.command == ScriptCommand::Mark) return true;
        if (line.command == ScriptCommand::Start) {
            script_.hasStart = true;
            script_.start = static_cast<unsigned>(line.values[0]);
        }
        if (line.command == ScriptCommand::Version) {
            script_.rules = static_cast<RulesVersion>(line.values[0]);
            return true;
        }
        if (!CountLineOfTick(line.tick, error)) return false;
        script_.lines.push_back(std::move(line));
        return true;
    }

    // A line cut off at the bound, refused before the rest of it is read.
    void LongLine(std::string& error) {
        error = name_ + ":" + std::to_string(lineNumber_ + 1) + ": a line longer than " +
                std::to_string(kMaxScriptLineBytes) + " bytes";
    }

    void Finish() { script_.endTick = currentTick_; }

private:
    // One more kept line of `tick`; false with the error set when the tick holds too many.
    bool CountLineOfTick(int tick, std::string& error) {
        linesOfTick_ = tick == tickCounted_ && !script_.lines.empty() ? linesOfTick_ + 1 : 1;
        tickCounted_ = tick;
        if (linesOfTick_ <= kMaxScriptLinesPerTick) return true;
        error = name_ + ":" + std::to_string(lineNumber_) + ": more than " + std::to_string(kMaxScriptLinesPerTick) +
                " lines for tick " + std::to_string(tick);
        return false;
    }

    const std::string& name_;
    Script& script_;
    int currentTick_ = 0, lineNumber_ = 0;
    int tickCounted_ = 0, linesOfTick_ = 0;
};

// Reads the open file in blocks and hands it on a line at a time, never holding more than one line.
class LineFeeder {
public:
    LineFeeder(ScriptReader& reader, std::string& error) : reader_(reader), error_(error) {}

    // A block of the file; false on a fault.
    bool Block(std::string_view block) {
        while (!block.empty()) {
            const size_t end = block.find('\n');
            const std::string_view part = block.substr(0, end);
            if (pending_.size() + part.size() > kMaxScriptLineBytes) {
                reader_.LongLine(error_);
                return false;
            }
            if (end == std::string_view::npos) {
                pending_.append(part);
                return true;
            }
            if (!EndLine(part)) return false;
            block.remove_prefix(end + 1);
        }
        return true;
    }

    // The last line, when the file does not end with a line end.
    bool Finish() { return pending_.empty() || EndLine({}); }

private:
    bool EndLine(std::string_view part) {
        bool ok = false;
        if (pending_.empty()) {
            ok = reader_.Line(part, error_);
        } else {
            pending_.append(part);
            ok = reader_.Line(pending_, error_);
            pending_.clear();
        }
        return ok;
    }

    ScriptReader& reader_;
    std::string& error_;
    std::string pending_;
};

constexpr size_t kReadBlockBytes = 1 << 16;

// Feeds the open regular file to the reader; false with the error set on a fault.
bool ReadLines(RegularFile& file, const std::string& path, ScriptReader& reader, std::string& error) {
    LineFeeder feeder(reader, error);
    std::vector<char> block(kReadBlockBytes);
    long long total = 0;
    for (;;) {
        const size_t n = file.Read(block.data(), block.size());
        if (file.ReadFailed()) {
            error = path + ":0: cannot read the file: " + std::strerror(file.Error());
            return false;
        }
        if (n == 0) break;
        total += static_cast<long long>(n);
        if (total > kMaxScriptBytes) {
            error = path + ":0: larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
            return false;
        }
        if (!feeder.Block(std::string_view(block.data(), n))) return false;
    }
    return feeder.Finish();
}

// What is wrong with a script file that was not opened, as the error's text after "NAME:0: ".
std::string OpenFaultText(OpenFault fault, const RegularFile& file) {
    switch (fault) {
    case OpenFault::None:
        break;
    case OpenFault::CannotOpen:
        return "cannot read the file";
    case OpenFault::NotRegular:
        return "not a regular file";
    case OpenFault::TooLarge:
        return std::to_string(file.Size()) + " bytes, larger than " +
               std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
    }
    return "";
}

// A whole number an int holds exactly; -0 is kept as a real so its sign stays.
bool IsSmallWhole(double value) {
    return value >= -2147483648.0 && value <= 2147483647.0 &&
           value == static_cast<double>(static_cast<std::int32_t>(value)) && !(value == 0 && std::signbit(value));
}

} // namespace

// A recording of short lines costs about three times its size, not more.
static_assert(sizeof(ScriptLine) <= 20, "a script line outgrew its 20 bytes");

double* ScriptValues::Block() const {
    if (!InBlock()) return nullptr;
    double* block = nullptr;
    std::memcpy(&block, place_, sizeof block);
    return block;
}

void ScriptValues::SetBlock(double* block) {
    std::memcpy(place_, &block, sizeof block);
    count_ |= kInBlock;
}

std::int32_t ScriptValues::InPlace(size_t i) const {
    std::int32_t value = 0;
    std::memcpy(&value, place_ + i * sizeof value, sizeof value);
    return value;
}

void ScriptValues::Clear() {
    delete[] Block();
    std::memset(place_, 0, sizeof place_);
    count_ = 0;
}

void ScriptValues::TakeFrom(ScriptValues& other) {
    std::memcpy(place_, other.place_, sizeof place_);
    count_ = other.count_;
    std::memset(other.place_, 0, sizeof other.place_);
    other.count_ = 0;
}

void ScriptValues::push_back(double value) {
    const size_t count = size();
    if (count >= kCapacity) return;
    if (!InBlock() && count < kInPlace && IsSmallWhole(value)) {
        const std::int32_t whole = static_cast<std::int32_t>(value);
        std::memcpy(place_ + count * sizeof whole, &whole, sizeof whole);
        count_ = static_cast<std::uint8_t>(count + 1);
        return;
    }
    // The block is made anew, one number larger, each time: a line has at most five.
    double* block = new double[count + 1];
    for (size_t i = 0; i < count; ++i) block[i] = (*this)[i];
    block[count] = value;
    delete[] Block();
    count_ = static_cast<std::uint8_t>(count + 1);
    SetBlock(block);
}

double ScriptValues::operator[](size_t i) const {
    if (i >= size()) return 0;
    if (InBlock()) return Block()[i];
    return InPlace(i);
}

bool ScriptValues::operator==(const std::vector<double>& other) const {
    if (other.size() != size()) return false;
    for (size_t i = 0; i < other.size(); ++i) {
        if (!((*this)[i] == other[i])) return false;
    }
    return true;
}

bool ParseScript(const std::string& text, const std::string& name, Script& script, std::string& error) {
    ScriptReader reader(name, script);
    // The same lines, with the same bound on their length, as a file read block by block.
    LineFeeder feeder(reader, error);
    if (!feeder.Block(text) || !feeder.Finish()) return false;
    reader.Finish();
    return true;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
    RegularFile file;
    const OpenFault fault = file.Open(path, kMaxScriptBytes);
    bool ok = false;
    if (fault != OpenFault::None) {
        error = path + ":0: " + OpenFaultText(fault, file);
    } else {
        ScriptReader reader(path, script);
        ok = ReadLines(file, path, reader, error);
        if (ok) reader.Finish();
    }
    if (!ok) script = Script();
    return ok;
}

std::uint64_t RecordedStateHash(const ScriptLine& line) {
    if (line.values.size() != 3) return 0;
    return static_cast<std::uint64_t>(line.values[1]) << 32 | static_cast<std::uint64_t>(line.values[2]);
}

} // namespace game
