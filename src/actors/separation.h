// The separation pass of the monster update: overlapping near monsters push apart.
#pragma once

namespace game {

class MonsterList;

// For each near monster A in list order and each near monster B after it whose box of half size 1 overlaps
// A's: A.vel = (A.pos - B.pos) / 10 and B.vel = -A.vel; velocities are replaced, so later pairs win. Walks
// the list once (leaving its cursor on the first node) and finds the overlapping pairs through cells of
// the x-z plane, applying them in exactly that order.
void SeparateNearMonsters(MonsterList& list);

} // namespace game
