// The monster list, the monster-wide state, the per-monster steps, waves and spawning.
#include "monsters/monsters.h"

#include "scene/texture_slots.h"

namespace game {

CMonsters monsters;

int alarm = 0;
int swarmPressure = 0;
int nearCount = 0;
int shotInterval[3] = {1, 1, 5};
int monsterQuota = 40;
int spawnCredits = 0;
int wave = 0;

void BallMonster::Move(st<CScene*>&) {}
void BallMonster::Steer() {}
void BallMonster::Think() {}
void BallMonster::UpdateNear() {}
void BallMonster::Draw() {}
void BallMonster::Hit(const Point3D&, int) {}

void CMonsters::Update() {}
void CMonsters::ContactStep() {}
void CMonsters::SpawnStep() {}
void CMonsters::Draw() {}
el2<BallMonster>* CMonsters::BeamHit(const Point3D&, const Point3D&) { return nullptr; }

Point3D SpawnPoint() { return Point3D(); }
void AddMonster(const Point3D&, int, int) {}
void SpawnMonsters() {}
void PopulateWave() {}

} // namespace game
