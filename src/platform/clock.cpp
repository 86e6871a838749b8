// The system's time of day, in UTC, for both platforms: the C++ library's clock.
#include "platform/platform.h"

#include <chrono>
#include <ctime>

namespace game {

SystemTime PlatformUtcTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return SystemTime{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms};
}

} // namespace game
