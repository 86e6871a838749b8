// Separation of near monsters: the overlapping pairs found through cells, applied in list order.
#include "monsters/separation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "math/intersect.h"
#include "monsters/monsters.h"

namespace game {

namespace {

// Wider than the widest overlap (2 on each axis) with room for rounding, so that the boxes of an
// overlapping pair always lie in the same or neighbouring cells.
constexpr double kCell = 4.0;
// Positions beyond this (or not numbers) go through the plain pass over every pair.
constexpr double kFar = 1e12;

struct Entry {
    long long cx, cz;
    int index; // position among the near monsters, in list order
    bool operator<(const Entry& o) const {
        if (cx != o.cx) return cx < o.cx;
        if (cz != o.cz) return cz < o.cz;
        return index < o.index;
    }
};

std::vector<BallMonster*> nearOnes; // the near monsters in list order
std::vector<Entry> entries;         // their cells, sorted
std::vector<int> partners;          // the later near monsters one monster overlaps, ascending

void PushApart(BallMonster& a, BallMonster& b) {
    Sub(a.vel, a.pos, b.pos);
    Divide(a.vel, a.vel, 10);
    Scale(b.vel, a.vel, -1);
}

long long CellOf(double v) { return static_cast<long long>(std::floor(v / kCell)); }

bool Placeable(const Point3D& p) { return std::fabs(p.x) < kFar && std::fabs(p.z) < kFar && !std::isnan(p.y); }

void EveryPair() {
    const int n = static_cast<int>(nearOnes.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (CubesOverlap(nearOnes[j]->pos, 1, nearOnes[i]->pos, 1)) PushApart(*nearOnes[i], *nearOnes[j]);
}

// The near monsters after i in the cell (cx, cz) whose boxes overlap monster i's.
void GatherPartners(int i, long long cx, long long cz) {
    const BallMonster& a = *nearOnes[i];
    for (auto it = std::lower_bound(entries.begin(), entries.end(), Entry{cx, cz, i + 1});
         it != entries.end() && it->cx == cx && it->cz == cz; ++it) {
        if (CubesOverlap(nearOnes[it->index]->pos, 1, a.pos, 1)) partners.push_back(it->index);
    }
}

} // namespace

void SeparateNearMonsters(CMonsters& list) {
    nearOnes.clear();
    bool placeable = true;
    list.walk([&](BallMonster& m) {
        if (!m.near) return;
        nearOnes.push_back(&m);
        placeable = placeable && Placeable(m.pos);
    });
    if (!placeable) return EveryPair();
    entries.clear();
    const int n = static_cast<int>(nearOnes.size());
    for (int i = 0; i < n; ++i) entries.push_back({CellOf(nearOnes[i]->pos.x), CellOf(nearOnes[i]->pos.z), i});
    std::sort(entries.begin(), entries.end());
    for (int i = 0; i < n; ++i) {
        partners.clear();
        const long long cx = CellOf(nearOnes[i]->pos.x), cz = CellOf(nearOnes[i]->pos.z);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dz = -1; dz <= 1; ++dz) GatherPartners(i, cx + dx, cz + dz);
        std::sort(partners.begin(), partners.end());
        for (int j : partners) PushApart(*nearOnes[i], *nearOnes[j]);
    }
}

} // namespace game
