// Recording a game as it is played: the start count and every input, in the script format.
#pragma once

#include <cstdint>
#include <string>

#include "input/event.h"
#include "world/world.h"

namespace game {

// How often a recording holds the state's hash, so that a replay that drifts says where.
constexpr int kCheckPointTicks = 250;

class Recorder {
public:
    ~Recorder();
    // Starts a recording of the game of this start count; false (with error set) when the file cannot
    // be written, or another game (another open recorder) is writing it. The file is held until Close.
    // The version line after the start line names the rules the game plays by (none for version 1).
    bool Open(const std::string& path, unsigned startCount, std::string& error,
              RulesVersion rules = kNewestRules);
    // False once the recording has stopped: never opened, closed, or a write failed.
    bool IsOpen() const { return fd_ >= 0; }
    // The mouse look scale the game plays with, for a game that does not use the default.
    void RecordSensitivity(double radiansPerPixel);
    // The start count of a new arena, at the tick of the key that asked for it, so the replay builds it too.
    void RecordArena(unsigned startCount);
    // Mouse look pitching the other way (or the usual way again), from the next tick on.
    void RecordInvertMouse(bool invert = true);
    // Every event the loop hands the game, in order: inputs are written, timer events count the ticks.
    void OnEvent(const Event& event);
    // The pointer motion the tick read (written only when there was some).
    void OnMouseMotion(int dx, int dy);
    // After each timer period's work (a tick, or none while paused): every kCheckPointTicks periods the
    // world's hash as a check point, once its periods have passed and before the next period's input.
    void OnPeriodDone(const World& world);
    // The state's hash when the game quits normally after `periods`, as its state file holds it.
    void RecordEnd(int periods, std::uint64_t stateHash);
    // Writes the lines held so far, whole, so a crash keeps the game up to this tick. A failed write says so
    // on stderr, cuts the file back to its last whole line and stops the recording.
    void Flush();
    void Close();

    // Keeps, from now on, what ClosedText needs: every line written, and the state of `world` (which must
    // outlive the recording) before the first input of each timer period, for the check point of a
    // recording closed in the middle of one.
    void KeepWholeText(const World* world);
    // The recording so far as a normal quit now would leave it, without ending it: its lines, a check
    // point and the end line at the current tick with the state's hash, and the closing mark. Empty unless
    // KeepWholeText was called before the recording opened, or once it has stopped.
    std::string ClosedText(const World& world) const;
    // Every line written so far (with KeepWholeText): after Close, the whole recording as the file holds it.
    const std::string& WrittenText() const { return kept_; }

    // Whether a failed write stopped the recording early, at which tick and why: the game then holds less
    // than it played.
    bool Stopped() const { return stopped_; }
    int StoppedAtTick() const { return stoppedAtTick_; }
    const std::string& StopReason() const { return stopReason_; }

private:
    void Write(const std::string& command);
    // An input line of the current period (a key, a button, a setting, an arena): the state before the
    // first is the period's check point.
    void WriteInput(const std::string& command);
    // Writes the held lines; false (the recording stopped) when the disk refused them.
    bool WriteHeld();
    void Stop(int error);

    int fd_ = -1;
    std::string path_;
    bool stopped_ = false;
    int stoppedAtTick_ = 0;
    std::string stopReason_;
    std::string held_;      // whole lines not yet written
    long long written_ = 0; // bytes of whole lines in the file
    int nextTick_ = 0;    // the tick the next timer event brings
    int currentTick_ = 0; // the tick that the last timer event brought
    // What ClosedText needs (KeepWholeText): the lines so far, and the state's hash when the current
    // period's first input came.
    const World* keptWorld_ = nullptr;
    std::string kept_;
    bool inputThisPeriod_ = false;
    std::uint64_t hashBeforeInput_ = 0;
};

} // namespace game
