// The separation pass of the monster update: overlapping near monsters push apart.
#pragma once

#include <vector>

namespace game {

struct BallMonster;
class MonsterList;

// The cells the separation pass files the near monsters in: scratch that keeps its room from tick to tick.
struct SeparationCells {
    std::vector<BallMonster*> nearOnes; // the near monsters in list order
    // The near monsters by cell: cell c holds members[start[c] .. start[c + 1]), ascending.
    std::vector<int> start, members, cellOf, filled;
    std::vector<int> partners; // the later near monsters one monster overlaps, ascending
    double x0 = 0, z0 = 0, cellSide = 4.0;
    int nx = 0, nz = 0;

    // Files nearOnes (two or more, all placeable) into cells over the area they occupy.
    void Fill();
    // partners: the near monsters after i in its own and the eight neighbouring cells whose boxes overlap
    // monster i's, ascending.
    void GatherPartners(int i);
};

// For each near monster A in list order and each near monster B after it whose box of half size 1 overlaps
// A's: A.vel = (A.pos - B.pos) / 10 and B.vel = -A.vel; velocities are replaced, so later pairs win. Walks
// the list once (leaving its cursor on the first node) and finds the overlapping pairs through cells of
// the x-z plane, applying them in exactly that order.
void SeparateNearMonsters(MonsterList& list, SeparationCells& cells);

} // namespace game
