// The game's state as one JSON document with its hash: what a replay must reproduce bit for bit.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// Every value the game's future depends on, the hash over them and over every list in list order,
// then the figures (the only part that differs from run to run), as one JSON object.
// start is the current arena's random-start count; ticks the timer periods that have passed. The count
// of new arenas (restarts) comes from the shell.
std::string GameStateJson(unsigned start, int ticks, const std::string& figuresJson);

// The hash of that state alone, as GameStateJson shows it, without the cost of the text.
std::uint64_t GameStateHash(unsigned start, int ticks);

class StateWriter;
// The full lists for a dump: "monsters", "pickups" and the effect lists, each in list order.
void WriteListsDump(StateWriter& writer);

} // namespace game
