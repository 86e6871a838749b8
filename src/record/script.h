// Scripted input and recordings: one command per line, each applied before a numbered tick.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "actors/rules.h"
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
    Version,     // version 1|2|3: the rules the game played by; right after the start line, never kept
};

// The numbers of one line, held in the line itself: a long recording is millions of lines. Up to two
// whole numbers (all that a recorded game writes but its check points) are kept in place; other numbers
// in a block of just their size. The place is raw bytes, so a line takes 20 bytes where a union with a
// pointer would round it up to 24.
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
    ScriptValues(ScriptValues&& other) noexcept { TakeFrom(other); }
    ~ScriptValues() { delete[] Block(); }
    ScriptValues& operator=(const ScriptValues& other) {
        if (this == &other) return *this;
        Clear();
        for (double value : other) push_back(value);
        return *this;
    }
    ScriptValues& operator=(ScriptValues&& other) noexcept {
        if (this != &other) {
            Clear();
            TakeFrom(other);
        }
        return *this;
    }

    void push_back(double value);
    size_t size() const { return count_ & kCountBits; }
    bool empty() const { return size() == 0; }
    double operator[](size_t i) const;
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }
    bool operator==(const std::vector<double>& other) const;

private:
    static constexpr size_t kInPlace = 2;
    static constexpr std::uint8_t kCountBits = 0x7F;
    static constexpr std::uint8_t kInBlock = 0x80; // the place holds a pointer to the block

    bool InBlock() const { return (count_ & kInBlock) != 0; }
    double* Block() const;
    void SetBlock(double* block);
    std::int32_t InPlace(size_t i) const;
    void Clear();
    void TakeFrom(ScriptValues& other);

    unsigned char place_[8] = {}; // two int32 numbers, or the block's pointer
    std::uint8_t count_ = 0;      // the count, with kInBlock
};

struct ScriptLine {
    int line = 0;   // 1-based line of the file
    int tick = 0;   // applied before this tick runs
    Key key = Key::None;        // Key
    ScriptCommand command = ScriptCommand::Mark;
    bool down = false;          // Key, LButton
    ScriptValues values;        // the numbers of every other command, in order (Check, End: T and the hash)
};

// The lines of a script in file order. A tick mark alone is not kept: it only runs the game on, which the
// ticks of the lines after it and the end tick say as well. The lines grow in blocks, never regrown as a
// whole, so a large recording costs little more than its lines.
struct Script {
    std::deque<ScriptLine> lines; // in file order; ticks never go backwards
    bool hasStart = false;
    unsigned start = 0;
    // The rules the recorded game played by: the version line's, else those of every recording made before
    // the line, with the C library's math.
    RulesVersion rules = RulesVersion::LibraryMath;
    int endTick = 0; // the tick of the last line: a run stops before it, after applying it
    int endLine = 0; // the line of the recording's end (End), 0 without one
    int lastLine = 0; // the last line that holds a command or a tick mark, 0 without one
};

// Parses a whole script held in memory, line by line as LoadScript reads a file. On a fault returns false
// with error "NAME:LINE: what is wrong".
bool ParseScript(const std::string& text, const std::string& name, Script& script, std::string& error);
// The largest recording a script file may be, the longest line in it and the last tick it may name
// (ten days of play at 50 ticks a second).
constexpr long long kMaxScriptBytes = 64LL * 1024 * 1024;
constexpr size_t kMaxScriptLineBytes = 4096;
constexpr long kMaxScriptTick = 10L * 24 * 60 * 60 * 50;
// The most lines one tick may hold: far more input than a player's hands and mouse make in 20 ms, and few
// enough that the events of one tick, all waiting at once, never cost much memory or time.
constexpr int kMaxScriptLinesPerTick = 10000;

// Reads a regular file line by line and parses it; a file that cannot be read, is not a regular file or
// is too large is "NAME:0: what".
bool LoadScript(const std::string& path, Script& script, std::string& error);

// The state hash of a check point or the end line (Check, End).
std::uint64_t RecordedStateHash(const ScriptLine& line);

} // namespace game
