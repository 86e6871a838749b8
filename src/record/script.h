// Scripted input and recordings: one command per line, each applied before a numbered tick.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/key.h"

namespace game {

enum class ScriptCommand : std::uint8_t {
    Start,   // start N: the random-start count of the recorded game
    Mark,    // @T alone: run up to tick T
    Key,     // key NAME down|up
    Mouse,   // mouse DX DY: pointer motion read by the next tick
    LButton, // lbutton down|up
    RButton, // rbutton: the jump button
    Place,   // place X Y Z YAW PITCH: the player there, at rest
    Probe,   // probe X Z: a ground probe straight down, answered in the dump
    Ammo,    // ammo WEAPON N: that weapon's ammunition (weapon 0 to 3)
    Health,  // health N: the player's health
    Energy,  // energy N: the player's energy
    Collect, // collect KIND: the player walks onto the nearest pickup of that kind (0 to 5)
    Alarm,   // alarm: every monster turns on the player
    Sensitivity, // sensitivity X: mouse look in radians per pixel from here on
    Arena,       // arena N: the start count of the next new arena (R while dead)
    Invert,      // invert on|off: mouse look pitches the other way (on) or the usual way from here on
    Check,       // check T HASH: the state's hash once T ticks have passed, before the input of tick T
    End,         // end T HASH: the state's hash when the recorded game quit after T ticks; the last line
};

// The numbers of one line, held in the line itself: a long recording is millions of lines. Up to two
// whole numbers (all that a recorded game writes) are kept in place; reals and longer lists in a block.
class ScriptValues {
public:
    static constexpr size_t kCapacity = 5; // place X Y Z YAW PITCH, the most any command takes

    class Iterator {
    public:
        Iterator(const ScriptValues& values, size_t index) : values_(&values), index_(index) {}
        double operator*() const { return (*values_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        const ScriptValues* values_;
        size_t index_;
    };

    ScriptValues() = default;
    ScriptValues(const ScriptValues& other) { *this = other; }
    ScriptValues(ScriptValues&&) = default;
    ScriptValues& operator=(const ScriptValues& other) {
        if (this == &other) return *this;
        count_ = 0;
        block_.reset();
        for (double value : other) push_back(value);
        return *this;
    }
    ScriptValues& operator=(ScriptValues&&) = default;

    void push_back(double value) {
        if (count_ >= kCapacity) return;
        if (!block_ && count_ < kInPlace && IsSmallWhole(value)) {
            inPlace_[count_++] = static_cast<std::int32_t>(value);
            return;
        }
        if (!block_) {
            block_.reset(new double[kCapacity]);
            for (size_t i = 0; i < count_; ++i) block_[i] = inPlace_[i];
        }
        block_[count_++] = value;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    double operator[](size_t i) const { return block_ ? block_[i] : (i < kInPlace ? inPlace_[i] : 0); }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, count_); }
    bool operator==(const std::vector<double>& other) const {
        if (other.size() != count_) return false;
        for (size_t i = 0; i < count_; ++i) {
            if (!((*this)[i] == other[i])) return false;
        }
        return true;
    }

private:
    static constexpr size_t kInPlace = 2;
    // A whole number an int holds exactly; -0 is kept as a real so its sign stays.
    static bool IsSmallWhole(double value) {
        return value >= -2147483648.0 && value <= 2147483647.0 &&
               value == static_cast<double>(static_cast<std::int32_t>(value)) && !(value == 0 && std::signbit(value));
    }

    std::int32_t inPlace_[kInPlace] = {};
    std::unique_ptr<double[]> block_;
    std::uint8_t count_ = 0;
};

struct ScriptLine {
    int line = 0;   // 1-based line of the file
    int tick = 0;   // applied before this tick runs
    Key key = Key::None;        // Key
    ScriptCommand command = ScriptCommand::Mark;
    bool down = false;          // Key, LButton
    ScriptValues values;        // the numbers of every other command, in order (Check, End: T and the hash)
};

struct Script {
    std::vector<ScriptLine> lines; // in file order; ticks never go backwards
    bool hasStart = false;
    unsigned start = 0;
    int endTick = 0; // the tick of the last line: a run stops before it, after applying it
    int endLine = 0; // the line of the recording's end (End), 0 without one
};

// Parses a whole script held in memory, line by line as LoadScript reads a file. On a fault returns false
// with error "NAME:LINE: what is wrong".
bool ParseScript(const std::string& text, const std::string& name, Script& script, std::string& error);
// The largest recording a script file may be, the longest line in it and the last tick it may name
// (ten days of play at 50 ticks a second).
constexpr long long kMaxScriptBytes = 64LL * 1024 * 1024;
constexpr size_t kMaxScriptLineBytes = 4096;
constexpr long kMaxScriptTick = 10L * 24 * 60 * 60 * 50;

// Reads a regular file line by line and parses it; a file that cannot be read, is not a regular file or
// is too large is "NAME:0: what".
bool LoadScript(const std::string& path, Script& script, std::string& error);

// The state hash of a check point or the end line (Check, End).
std::uint64_t RecordedStateHash(const ScriptLine& line);

// The script name of a key ("W", "Space", "F1"); empty when it has none.
std::string KeyName(Key key);
// The key of a script key name; Key::None when the name is unknown.
Key KeyByName(const std::string& name);

} // namespace game
