// Writes each input with the tick before which it arrived, so that the simulator replays it exactly.
#include "record/recorder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "record/game_state.h"
#include "record/script.h"
#include "record/state_writer.h"
#include "record/whole_file.h"

namespace game {

Recorder::~Recorder() { Close(); }

bool Recorder::Open(const std::string& path, unsigned startCount, std::string& error, RulesVersion rules) {
    Close();
    const auto fail = [this, &error](const std::string& why) {
        error = why;
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        return false;
    };
    // Opened whole and held: another game recording into the same file is refused before anything of it
    // is cut, and the file is emptied only once it is this game's. A symbolic link is written through.
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    const std::string cannot = "cannot write the recording " + path + ": ";
    if (fd_ < 0) return fail(cannot + ErrnoReason(errno));
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return fail(errno == EWOULDBLOCK ? "the recording " + path + " is being written by another game"
                                         : cannot + ErrnoReason(errno));
    struct stat info {};
    // Only a regular file has an old text to cut: a device or a pipe is written as it is.
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(fd_, 0) != 0)
        return fail(cannot + ErrnoReason(errno));
    nextTick_ = currentTick_ = 0;
    written_ = 0;
    path_ = path;
    stopped_ = false;
    stopReason_.clear();
    held_ = "# A recorded game: watch it with the game's --replay, or replay it with the simulator's --script.\nstart " +
            std::to_string(startCount) + "\n";
    if (rules != RulesVersion::LibraryMath) held_ += "version " + std::to_string(static_cast<int>(rules)) + "\n";
    if (!WriteAll(fd_, held_)) {
        held_.clear();
        return fail(cannot + ErrnoReason(errno));
    }
    written_ = static_cast<long long>(held_.size());
    if (keptWorld_) kept_ = held_;
    held_.clear();
    inputThisPeriod_ = false;
    return true;
}

void Recorder::Write(const std::string& command) {
    if (fd_ >= 0) held_ += "@" + std::to_string(nextTick_) + " " + command + "\n";
}

void Recorder::WriteInput(const std::string& command) {
    if (fd_ < 0) return;
    // The recorder hears of each input before the game applies it: the world is as the period left it.
    if (keptWorld_ && !inputThisPeriod_) hashBeforeInput_ = GameStateHash(*keptWorld_);
    inputThisPeriod_ = true;
    Write(command);
}

bool Recorder::WriteHeld() {
    if (fd_ < 0) return false;
    if (held_.empty()) return true;
    if (!WriteAll(fd_, held_)) {
        Stop(errno);
        return false;
    }
    written_ += static_cast<long long>(held_.size());
    if (keptWorld_) kept_ += held_;
    held_.clear();
    return true;
}

void Recorder::Stop(int error) {
    stopped_ = true;
    stoppedAtTick_ = currentTick_;
    stopReason_ = ErrnoReason(error);
    std::fprintf(stderr, "the recording %s stopped at tick %d: %s; the game plays on unrecorded\n", path_.c_str(),
                 currentTick_, stopReason_.c_str());
    // Back to the last whole line, so the recording replays up to there (a device has nothing to cut).
    [[maybe_unused]] const int cut = ftruncate(fd_, written_);
    close(fd_);
    fd_ = -1;
    held_.clear();
}

void Recorder::RecordSensitivity(double radiansPerPixel) {
    // Seventeen digits read back as the very same double, so the replay turns exactly as the game did.
    char text[64];
    std::snprintf(text, sizeof text, "sensitivity %.17g", radiansPerPixel);
    WriteInput(text);
}

void Recorder::RecordArena(unsigned startCount) { WriteInput("arena " + std::to_string(startCount)); }

void Recorder::RecordInvertMouse(bool invert) { WriteInput(invert ? "invert on" : "invert off"); }

void Recorder::OnEvent(const Event& event) {
    if (fd_ < 0) return;
    switch (event.kind) {
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
        const std::string name = KeyName(event.key);
        if (!name.empty()) WriteInput("key " + name + (event.kind == EventKind::KeyDown ? " down" : " up"));
        break;
    }
    case EventKind::FireDown: WriteInput("lbutton down"); break;
    case EventKind::FireUp: WriteInput("lbutton up"); break;
    case EventKind::JumpDown: WriteInput("rbutton"); break;
    case EventKind::Timer:
        // The lines of the tick that ends here go out together.
        WriteHeld();
        inputThisPeriod_ = false;
        currentTick_ = nextTick_++;
        break;
    default: break;
    }
}

void Recorder::OnMouseMotion(int dx, int dy) {
    if (fd_ < 0 || (dx == 0 && dy == 0)) return;
    held_ += "@" + std::to_string(currentTick_) + " mouse " + std::to_string(dx) + " " + std::to_string(dy) + "\n";
}

void Recorder::OnPeriodDone(const World& world) {
    const int periods = world.periods;
    if (fd_ < 0 || periods <= 0 || periods % kCheckPointTicks != 0) return;
    const std::uint64_t hash = GameStateHash(world);
    Write("check " + std::to_string(periods) + " " + HashToText(hash));
}

void Recorder::RecordEnd(int periods, std::uint64_t stateHash) {
    Write("end " + std::to_string(periods) + " " + HashToText(stateHash));
}

void Recorder::Flush() { WriteHeld(); }

void Recorder::Close() {
    if (fd_ < 0) return;
    // The closing mark makes the replay run every tick that the game ran.
    held_ += "@" + std::to_string(nextTick_) + "\n";
    if (WriteHeld()) {
        close(fd_);
        fd_ = -1;
    }
}

void Recorder::KeepWholeText(const World* world) {
    keptWorld_ = world;
    kept_.clear();
}

std::string Recorder::ClosedText(const World& world) const {
    if (!keptWorld_ || fd_ < 0) return {};
    const std::string at = "@" + std::to_string(nextTick_) + " ";
    const int periods = world.periods;
    const std::uint64_t now = GameStateHash(world);
    // The period's check point comes before its inputs, with the state they found; one that falls on the
    // recording's own check points is there already.
    std::string check;
    if (periods > 0 && periods % kCheckPointTicks != 0)
        check = at + "check " + std::to_string(periods) + " " + HashToText(inputThisPeriod_ ? hashBeforeInput_ : now) + "\n";
    std::string text = kept_;
    // The held lines of the period: its check point from OnPeriodDone (when paused, they wait for the next
    // timer event) and its inputs.
    std::string inputs = held_;
    if (inputThisPeriod_) {
        // The held text is the period's check point (if any, first) then its inputs: the closing check goes
        // between them.
        const std::string ownCheck = at + "check ";
        const size_t afterCheck = inputs.compare(0, ownCheck.size(), ownCheck) == 0 ? inputs.find('\n') + 1 : 0;
        text += inputs.substr(0, afterCheck) + check + inputs.substr(afterCheck);
    } else {
        text += inputs + check;
    }
    text += at + "end " + std::to_string(periods) + " " + HashToText(now) + "\n";
    text += "@" + std::to_string(nextTick_) + "\n";
    return text;
}

} // namespace game
