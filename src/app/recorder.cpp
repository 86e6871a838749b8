// Writes each input with the tick before which it arrived, so that the simulator replays it exactly.
#include "app/recorder.h"

#include "app/game_state.h"
#include "app/script.h"
#include "app/shell.h"
#include "app/state_writer.h"

namespace game {

Recorder::~Recorder() { Close(); }

bool Recorder::Open(const std::string& path, unsigned startCount, std::string& error) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + path;
        return false;
    }
    nextTick_ = currentTick_ = 0;
    std::fprintf(file_, "# A recorded game: replay it with the simulator's --script option.\nstart %u\n", startCount);
    Flush();
    return true;
}

void Recorder::Write(const std::string& command) {
    if (file_) std::fprintf(file_, "@%d %s\n", nextTick_, command.c_str());
}

void Recorder::RecordSensitivity(double radiansPerPixel) {
    // Seventeen digits read back as the very same double, so the replay turns exactly as the game did.
    char text[64];
    std::snprintf(text, sizeof text, "sensitivity %.17g", radiansPerPixel);
    Write(text);
}

void Recorder::RecordArena(unsigned startCount) { Write("arena " + std::to_string(startCount)); }
void Recorder::RecordInvertMouse() { Write("invert on"); }

void Recorder::OnMessage(const Msg& msg) {
    if (!file_) return;
    switch (msg.message) {
    case MSG_KEYDOWN:
    case MSG_KEYUP: {
        const std::string name = KeyName(static_cast<unsigned>(msg.wParam));
        if (!name.empty()) Write("key " + name + (msg.message == MSG_KEYDOWN ? " down" : " up"));
        break;
    }
    case MSG_LBUTTONDOWN: Write("lbutton down"); break;
    case MSG_LBUTTONUP: Write("lbutton up"); break;
    case MSG_RBUTTONDOWN: Write("rbutton"); break;
    case MSG_TIMER: currentTick_ = nextTick_++; break;
    default: break;
    }
}

void Recorder::OnMouseMotion(int dx, int dy) {
    if (!file_ || (dx == 0 && dy == 0)) return;
    std::fprintf(file_, "@%d mouse %d %d\n", currentTick_, dx, dy);
}

void Recorder::OnPeriodDone(int periods) {
    if (!file_ || periods <= 0 || periods % kCheckPointTicks != 0) return;
    const std::uint64_t hash = GameStateHash(RandomStartCountInUse(), periods);
    Write("check " + std::to_string(periods) + " " + HashToText(hash));
}

void Recorder::RecordEnd(int periods, std::uint64_t stateHash) {
    Write("end " + std::to_string(periods) + " " + HashToText(stateHash));
}

void Recorder::Flush() {
    if (file_) std::fflush(file_);
}

void Recorder::Close() {
    if (!file_) return;
    // The closing mark makes the replay run every tick that the game ran.
    std::fprintf(file_, "@%d\n", nextTick_);
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace game
