// Writes the per-tick trace: header "tick,<step names...>,finish,total", times in microseconds.
#include "trace.h"

#include "app/timing.h"

namespace sim {

using namespace game;

// Turns each tick's step times into one CSV row; when the file cannot be opened, file_ stays null
// and AddTick returns without writing.
TickTrace::TickTrace(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) return;
    std::fputs("tick", file_);
    for (int step = 0; step < kTickStepCount; ++step) std::fprintf(file_, ",%s", kTickStepNames[step]);
    std::fputs(",finish,total\n", file_);
}

TickTrace::~TickTrace() { Close(); }

void TickTrace::AddTick(long tick, double finishMicros) {
    if (!file_) return;
    // The total is the wait plus every step: a wait of 50 with steps summing to 500 gives 550.
    double total = finishMicros;
    std::fprintf(file_, "%ld", tick);
    for (int step = 0; step < kTickStepCount; ++step) {
        std::fprintf(file_, ",%.3f", tickStepMicros[step]);
        total += tickStepMicros[step];
    }
    if (std::fprintf(file_, ",%.3f,%.3f\n", finishMicros, total) < 0) failed_ = true;
}

bool TickTrace::Close() {
    if (!file_) return !failed_;
    // Closing flushes buffered rows, so a write error may first show here. Clearing file_ lets the
    // destructor call Close again without a second fclose.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

} // namespace sim
