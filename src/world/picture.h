// What one tick shows: the camera, the pickups, monsters, missiles and effects as the frame of that tick
// draws them, and the overlays' figures. The tick writes it as it goes, each list at its own moment of the
// tick (a missile before it flies, an effect before it ages); the renderer draws it, with the static world,
// and changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/effects.h"
#include "math/point3d.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "actors/missiles.h"
#include "actors/pickups.h"

namespace game {

// The figures over the 3D view; by default those of a new game.
struct Overlay {
    bool showHud = true;       // the crosshair, the energy bar and the pause picture
    bool pausePicture = false; // the pause completed this tick: its picture is on screen
    bool reloading = false;    // the weapon in hand is reloading: a red crosshair
    int health = 100;
    int energy = kMaxEnergy;
    int ammo = 0;              // of the weapon in hand
    double hurtFlash = 0;
};

struct TickPicture {
    // The camera: the eye, its turn and the unit direction it looks along.
    Point3D eye;
    double yaw = 0;
    double pitch = 0;
    Point3D view;

    // Seen before the tick's flight: each kind's pickups, and the monsters in drawing range, in list order.
    std::vector<Pickup> pickups[kPickupKinds];
    std::vector<BallMonster> monsters;

    // Seen during the flight, in the order each list was walked (an element may be shown twice).
    std::vector<MeshEffect> meshEffects;
    std::vector<Missile> missiles;
    std::vector<ShotLine> shotLines;
    std::vector<Flash> flashes;

    // Seen after the flight: the arrow to the first monster, and the overlays.
    bool showPointer = false;
    int monsterCount = 0;
    Point3D firstMonster;
    std::uint32_t firstMonsterId = 0;
    Overlay overlay;

    // Which arena this is (the new arenas built before it): a picture of another arena is never blended in.
    int arena = 0;
    // How far past what they show the effects have aged, in ticks (0 to 1): a frame between two ticks fades
    // them that much further. A tick's own picture has 0.
    double effectsAge = 0;
};

} // namespace game
