// The game's state as one JSON document with its hash: what a replay must reproduce bit for bit.
#pragma once

#include <cstdint>
#include <string>

#include "world/world.h"

namespace game {

// Every value the world's future depends on, the hash over them and over every list in list order,
// then the figures (the only part that differs from run to run), as one JSON object.
std::string GameStateJson(const World& world, const std::string& figuresJson);

// The hash of that state alone, as GameStateJson shows it, without the cost of the text.
std::uint64_t GameStateHash(const World& world);

class StateWriter;
// The full lists for a dump: "monsters", "pickups" and the effect lists, each in list order.
void WriteListsDump(StateWriter& writer, const World& world);

} // namespace game
