// Separation of near monsters: the overlapping pairs found through cells, applied in list order.
#include "actors/separation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "math/intersect.h"
#include "actors/monsters.h"

namespace game {

namespace {

// Wider than the widest overlap (2 on each axis) with room for rounding, so that the boxes of an
// overlapping pair always lie in the same or neighbouring cells.
constexpr double kCell = 4.0;
// Positions beyond this (or not numbers) go through the plain pass over every pair.
constexpr double kFar = 1e12;

// The most cells along one axis: a crowd spread wider gets wider cells.
constexpr double kMostCells = 256;

void PushApart(BallMonster& a, BallMonster& b) {
    Sub(a.vel, a.pos, b.pos);
    Divide(a.vel, a.vel, 10);
    Scale(b.vel, a.vel, -1);
}

bool Placeable(const Point3D& p) { return std::fabs(p.x) < kFar && std::fabs(p.z) < kFar && !std::isnan(p.y); }

void EveryPair(const std::vector<BallMonster*>& nearOnes) {
    const int n = static_cast<int>(nearOnes.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (CubesOverlap(nearOnes[j]->pos, 1, nearOnes[i]->pos, 1)) PushApart(*nearOnes[i], *nearOnes[j]);
}

int Column(double v, double origin, double cellSide, int cells) {
    return static_cast<int>(std::min(std::floor((v - origin) / cellSide), cells - 1.0));
}

} // namespace

// Counts the near monsters into square cells over the area they occupy, each cell's list in list order.
void SeparationCells::Fill() {
    const int n = static_cast<int>(nearOnes.size());
    double x1 = nearOnes[0]->pos.x, z1 = nearOnes[0]->pos.z;
    x0 = x1;
    z0 = z1;
    for (const BallMonster* m : nearOnes) {
        x0 = std::min(x0, m->pos.x);
        z0 = std::min(z0, m->pos.z);
        x1 = std::max(x1, m->pos.x);
        z1 = std::max(z1, m->pos.z);
    }
    cellSide = std::max({kCell, (x1 - x0) / kMostCells, (z1 - z0) / kMostCells});
    nx = Column(x1, x0, cellSide, 1 << 20) + 1;
    nz = Column(z1, z0, cellSide, 1 << 20) + 1;
    start.assign(static_cast<size_t>(nx) * nz + 1, 0);
    cellOf.resize(n);
    for (int i = 0; i < n; ++i) {
        cellOf[i] =
            Column(nearOnes[i]->pos.x, x0, cellSide, nx) * nz + Column(nearOnes[i]->pos.z, z0, cellSide, nz);
        ++start[cellOf[i] + 1];
    }
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    members.resize(n);
    filled.assign(start.begin(), start.end() - 1);
    for (int i = 0; i < n; ++i) members[filled[cellOf[i]]++] = i;
}

// The near monsters after i in its own and the eight neighbouring cells whose boxes overlap monster i's,
// ascending.
void SeparationCells::GatherPartners(int i) {
    partners.clear();
    const BallMonster& a = *nearOnes[i];
    const int cx = cellOf[i] / nz, cz = cellOf[i] % nz;
    for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, nx - 1); ++x) {
        for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, nz - 1); ++z) {
            const int c = x * nz + z;
            for (int k = start[c]; k < start[c + 1]; ++k) {
                const int j = members[k];
                if (j > i && CubesOverlap(nearOnes[j]->pos, 1, a.pos, 1)) partners.push_back(j);
            }
        }
    }
    std::sort(partners.begin(), partners.end());
}

void SeparateNearMonsters(MonsterList& list, SeparationCells& cells) {
    std::vector<BallMonster*>& nearOnes = cells.nearOnes;
    nearOnes.clear();
    bool placeable = true;
    list.walk([&](BallMonster& m) {
        if (!m.near) return;
        nearOnes.push_back(&m);
        placeable = placeable && Placeable(m.pos);
    });
    if (!placeable) return EveryPair(nearOnes);
    if (nearOnes.size() < 2) return;
    cells.Fill();
    for (int i = 0; i < static_cast<int>(nearOnes.size()); ++i) {
        cells.GatherPartners(i);
        for (int j : cells.partners)
            PushApart(*nearOnes[i], *nearOnes[j]);
    }
}

} // namespace game
