// The per-tick trace of a simulated run: one CSV line per tick with the time of each tick step.
#pragma once

#include <cstdio>
#include <string>

namespace sim {

class TickTrace {
public:
    // Opens FILE and writes the header; ok() is false when it cannot be opened.
    explicit TickTrace(const std::string& path);
    ~TickTrace();
    TickTrace(const TickTrace&) = delete;
    TickTrace& operator=(const TickTrace&) = delete;

    bool ok() const { return file_ != nullptr; }
    // The tick that just ran: its number, the step times (tickStepMicros) and the time spent waiting for
    // the picture outside the tick (0 when headless).
    void AddTick(long tick, double finishMicros);
    // False when a write failed.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace sim
