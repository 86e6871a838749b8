// The tick: what the frame of the tick shows is taken while the missiles fly and the effects age, then the
// player, the monsters, the weapons, the timers and the spawning move. Order fixed by recordings: changing
// it changes every hash.
#include "world/tick.h"

#include "actors/monsters.h"
#include "player/player.h"
#include "actors/missiles.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace game {

namespace {

template <class List, class Element>
void CopyInto(const List& list, std::vector<Element>& out) {
    out.clear();
    list.forEach([&out](const Element& element) { out.push_back(element); });
}

} // namespace

void TakeSight(TickPicture& picture) {
    const Player& player = WorldPlayer();
    const ActorsState& actors = WorldActors();
    picture.eye = player.position;
    picture.yaw = player.yaw;
    picture.pitch = player.pitch;
    picture.view = player.lookDir;
    for (int kind = 0; kind < kPickupKinds; ++kind)
        CopyInto(actors.pickups[kind], picture.pickups[kind]);
    picture.monsters.clear();
    actors.monsters.forEach([&picture](const BallMonster& m) {
        if (m.InDrawRange()) picture.monsters.push_back(m);
    });
}

namespace {

// The exploding meshes age, the missiles fly, the tracer lines and flashes fade: each shown as it goes.
void FlyAndAge(TickPicture* picture) {
    if (picture) {
        picture->meshEffects.clear();
        picture->missiles.clear();
        picture->shotLines.clear();
        picture->flashes.clear();
    }
    AgeMeshEffects(picture ? &picture->meshEffects : nullptr);
    FlyMissiles(picture ? &picture->missiles : nullptr);
    AgeShotLines(picture ? &picture->shotLines : nullptr);
    AgeFlashes(picture ? &picture->flashes : nullptr);
}

// A requested pause completes once its picture is shown, which the HUD does only while it is shown.
bool CompletePause(World& world) {
    const bool completes = world.showHud && world.pauseState == 1;
    if (completes) world.pauseState = 2;
    return completes;
}

// The monster arrow and the overlays, as the flight left the player and the weapons.
void TakeSightAfterFlight(const World& world, TickPicture& picture) {
    const ActorsState& actors = world.actors;
    picture.showPointer = world.showPointer != 0;
    picture.monsterCount = actors.monsters.count;
    if (actors.monsters.count != 0) {
        picture.firstMonster = actors.monsters.first->data.pos;
        picture.firstMonsterId = actors.monsters.first->data.id;
    }
    picture.arena = world.restarts;
    picture.effectsAge = 0;
    Overlay& overlay = picture.overlay;
    overlay.showHud = world.showHud != 0;
    overlay.reloading = actors.cooldown[actors.curWeapon] < reloadTicks[actors.curWeapon];
    overlay.health = world.player.health;
    overlay.energy = world.player.energy;
    overlay.ammo = actors.ammo[actors.curWeapon];
    overlay.hurtFlash = world.player.hurtFlash;
}

// The pointer's motion turns the view.
void TurnWithMouse(const TickInput& input) {
    double dYaw = 0, dPitch = 0;
    MouseTurn(input, dYaw, dPitch);
    MouseLook(dYaw, dPitch);
}

void ContactOrCooldown(World& world) {
    if (world.player.contactCooldown != 0) {
        world.player.contactCooldown -= 1;
    } else {
        world.actors.monsters.ContactStep();
    }
}

void CountTickAndSpawn(World& world) {
    world.tickCount += 1;
    if (world.tickCount % 10 == 0) world.actors.monsters.SpawnStep();
}

// Runs one step and tells the laps, when there are any.
template <class Step>
void RunStep(TickLaps* laps, TickStep step, Step&& work) {
    work();
    if (laps) laps->Lap(step);
}

} // namespace

void MouseTurn(const TickInput& input, double& dYaw, double& dPitch) {
    const double pitchScale = input.invertMouse ? input.sensitivity : -input.sensitivity;
    dYaw = input.mouseDx * input.sensitivity;
    dPitch = input.mouseDy * pitchScale;
}

void Tick(World& world, const TickInput& input, TickPicture* picture, TickLaps* laps) {
    WorldBinding bound(world);
    RunStep(laps, kStepFlight, [&world, picture] {
        if (picture) TakeSight(*picture);
        FlyAndAge(picture);
        if (picture) TakeSightAfterFlight(world, *picture);
        const bool pausePicture = CompletePause(world);
        if (picture) picture->overlay.pausePicture = pausePicture;
    });
    RunStep(laps, kStepMouseLook, [&input] { TurnWithMouse(input); });
    RunStep(laps, kStepKeyboard, KeyboardMove);
    RunStep(laps, kStepMonsters, [&world] { world.actors.monsters.Update(); });
    RunStep(laps, kStepContact, [&world] { ContactOrCooldown(world); });
    RunStep(laps, kStepPickups, PickupStep);
    RunStep(laps, kStepPhysics, UpdatePlayer);
    RunStep(laps, kStepWeapons, WeaponTick);
    RunStep(laps, kStepTimers, AgeHurtFlashAndEnergy);
    RunStep(laps, kStepSpawn, [&world] { CountTickAndSpawn(world); });
}

} // namespace game
