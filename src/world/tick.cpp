// The tick: what the frame of the tick shows is taken as the game has always looked at it, the missiles
// fly and the effects age, then the player, the monsters, the weapons, the timers and the spawning.
#include "world/tick.h"

#include "actors/monsters.h"
#include "player/player.h"
#include "actors/missiles.h"
#include "actors/pickups.h"
#include "actors/weapons.h"

namespace game {

std::uint8_t pauseState = 0;
int showHud = 1;
int showPointer = 0;
int tickCount = 0;

namespace {

template <class List, class Element>
void CopyInto(const List& list, std::vector<Element>& out) {
    out.clear();
    list.forEach([&out](const Element& element) { out.push_back(element); });
}

} // namespace

void TakeSight(TickPicture& picture) {
    picture.eye = player.position;
    picture.yaw = player.yaw;
    picture.pitch = player.pitch;
    picture.view = player.lookDir;
    for (int kind = 0; kind < kPickupKinds; ++kind) CopyInto(pickups[kind], picture.pickups[kind]);
    picture.monsters.clear();
    monsters.forEach([&picture](const BallMonster& m) {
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
bool CompletePause() {
    const bool completes = showHud && pauseState == 1;
    if (completes) pauseState = 2;
    return completes;
}

// The monster arrow and the overlays, as the flight left the player and the weapons.
void TakeSightAfterFlight(TickPicture& picture) {
    picture.showPointer = showPointer != 0;
    picture.monsterCount = monsters.count;
    if (monsters.count != 0) picture.firstMonster = monsters.first->data.pos;
    Overlay& overlay = picture.overlay;
    overlay.showHud = showHud != 0;
    overlay.reloading = cooldown[curWeapon] < reloadTicks[curWeapon];
    overlay.health = player.health;
    overlay.energy = player.energy;
    overlay.ammo = ammo[curWeapon];
    overlay.hurtFlash = player.hurtFlash;
}

// The pointer's motion turns the view; moving it up looks up, or down when inverted.
void TurnWithMouse(const TickInput& input) {
    const double pitchScale = input.invertMouse ? input.sensitivity : -input.sensitivity;
    MouseLook(input.mouseDx * input.sensitivity, input.mouseDy * pitchScale);
}

void ContactOrCooldown() {
    if (player.contactCooldown != 0) {
        player.contactCooldown -= 1;
    } else {
        monsters.ContactStep();
    }
}

void CountTickAndSpawn() {
    tickCount += 1;
    if (tickCount % 10 == 0) monsters.SpawnStep();
}

// Runs one step and tells the laps, when there are any.
template <class Step>
void RunStep(TickLaps* laps, TickStep step, Step&& work) {
    work();
    if (laps) laps->Lap(step);
}

} // namespace

void GameTick(const TickInput& input, TickPicture* picture, TickLaps* laps) {
    RunStep(laps, kStepFlight, [picture] {
        if (picture) TakeSight(*picture);
        FlyAndAge(picture);
        if (picture) TakeSightAfterFlight(*picture);
        const bool pausePicture = CompletePause();
        if (picture) picture->overlay.pausePicture = pausePicture;
    });
    RunStep(laps, kStepMouseLook, [&input] { TurnWithMouse(input); });
    RunStep(laps, kStepKeyboard, KeyboardMove);
    RunStep(laps, kStepMonsters, [] { monsters.Update(); });
    RunStep(laps, kStepContact, ContactOrCooldown);
    RunStep(laps, kStepPickups, PickupStep);
    RunStep(laps, kStepPhysics, UpdatePlayer);
    RunStep(laps, kStepWeapons, WeaponTick);
    RunStep(laps, kStepTimers, AgeHurtFlashAndEnergy);
    RunStep(laps, kStepSpawn, CountTickAndSpawn);
}

} // namespace game
