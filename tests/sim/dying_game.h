// A short game that dies busy and asks for a new arena, and the fresh start of that arena's count.
#pragma once

namespace simtest {

// Bolts, then grenades, walking and thrusting among alarmed monsters; dead at tick 66 with grenades in
// the air, an exploding mesh on show, weapons reloading and energy overdrawn; R at tick 68 asks for the
// arena of count 9, whose first tick is period 68.
inline const char* const kDyingGame =
    "start 3\nplace 200 60 200 0 -0.3\nalarm\n@1 key 2 down\n@2 key 2 up\nlbutton down\nkey W down\n"
    "@26 key 4 down\n@27 key 4 up\n@40 key E down\n@60 energy 5000\n"
    "@66 health 0\nkey W up\nkey E up\nlbutton up\n@68 key R down\narena 9\n@69 key R up\n@200\n";
constexpr int kDeathPeriod = 66;
constexpr int kNewArenaPeriod = 68;
inline const char* const kFreshGame = "start 9\n@200\n";

} // namespace simtest
