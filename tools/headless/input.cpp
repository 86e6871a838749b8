// The headless game's input: posted events and the set-up actions.
#include "headless/input.h"

#include "app/shell.h"
#include "math/saturate.h"
#include "actors/monsters.h"
#include "platform/platform.h"
#include "player/player.h"
#include "actors/pickups.h"
#include "actors/actors_state.h"

namespace headless {

using namespace game;

void PressKey(Key key, bool down) { PostInput(KeyEvent(key, down)); }

void PlacePlayer(double x, double y, double z, double yaw, double pitch) {
    WorldPlayer().position = Point3D(x, y, z);
    WorldPlayer().velocity = Point3D();
    WorldPlayer().yaw = yaw;
    WorldPlayer().pitch = pitch;
    MouseLook(0, 0); // wraps the angles and sets the view direction
}

void WalkOntoNearestPickup(int kind) {
    const Pickup* nearest = nullptr;
    double best = 0;
    WorldActors().pickups[kind].forEach([&](const Pickup& t) {
        const double d = DistanceSq(t.pos, WorldPlayer().position);
        if (!nearest || d < best) {
            nearest = &t;
            best = d;
        }
    });
    if (!nearest) return;
    Add(WorldPlayer().position, nearest->pos, nearest->up);
    WorldPlayer().velocity = Point3D();
}

void AlarmEveryMonster() {
    for (LinkedNode<BallMonster>* node = WorldActors().monsters.count ? WorldActors().monsters.first
                                                                      : nullptr;
         node; node = node->next) {
        node->data.target = WorldPlayer().position;
        node->data.chasing = 1;
    }
    WorldActors().alarm = SaturatingAdd(WorldActors().alarm, 1);
}

} // namespace headless
