// Recorded lines into a game's events and settings.
#include "record/recorded_input.h"

namespace game {

namespace {

// The word of a line that sets a test's scene up; null for the lines a recorded game holds.
const char* SetUpWord(ScriptCommand command) {
    switch (command) {
    case ScriptCommand::Place: return "place";
    case ScriptCommand::Probe: return "probe";
    case ScriptCommand::Ammo: return "ammo";
    case ScriptCommand::Health: return "health";
    case ScriptCommand::Energy: return "energy";
    case ScriptCommand::Collect: return "collect";
    case ScriptCommand::Alarm: return "alarm";
    // A command with no case here counts as recorded input, so FirstSetUpLine passes over it.
    default: return nullptr;
    }
}

} // namespace

bool IsRecordedInput(ScriptCommand command) { return SetUpWord(command) == nullptr; }

std::string FirstSetUpLine(const Script& script, const std::string& name) {
    for (const ScriptLine& line : script.lines) {
        if (IsRecordedInput(line.command)) continue;
        // SetUpWord is not null here, since the check above skipped each line without a word;
        // appending a null pointer to a string would be undefined.
        return name + ":" + std::to_string(line.line) + ": '" + SetUpWord(line.command) +
               "' sets a test's scene up, which no recorded game holds: play this script with the simulator";
    }
    return "";
}

// Relies on the parser keeping ticks in non-decreasing order, as it stops at the first later line.
// With ticks 0, 2, 2, 5, Feed(2) applies three lines and leaves next_ at 3, so no line is applied
// twice.
void RecordedInput::Feed(long period) {
    while (next_ < script_.lines.size() && script_.lines[next_].tick <= period) Apply(script_.lines[next_++]);
}

void RecordedInput::Apply(const ScriptLine& line) {
    const ScriptValues& v = line.values;
    switch (line.command) {
    case ScriptCommand::Key: Deliver(KeyEvent(line.key, line.down)); break;
    case ScriptCommand::LButton: Deliver(Event(line.down ? EventKind::FireDown : EventKind::FireUp)); break;
    case ScriptCommand::RButton: Deliver(Event(EventKind::JumpDown)); break;
    // The parser keeps each step a whole number within kMaxScriptMouseStep, so the casts from
    // double lose nothing.
    case ScriptCommand::Mouse: FeedMouseMotion(static_cast<int>(v[0]), static_cast<int>(v[1])); break;
    case ScriptCommand::Sensitivity: SetSensitivity(v[0]); break;
    case ScriptCommand::Arena: SetNextArena(static_cast<unsigned>(v[0])); break;
    case ScriptCommand::Invert: SetInvertMouse(v[0] != 0); break;
    case ScriptCommand::Start:
    case ScriptCommand::Mark:
    case ScriptCommand::Check: // compared by the program that runs the recording
    case ScriptCommand::End: break;
    // In a playback these change the world at once, ahead of key events from earlier lines still
    // waiting in its queue.
    default: ApplySetUp(line); break;
    }
}

} // namespace game
