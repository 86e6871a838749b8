// The headless game's input: posted events and the set-up actions.
#include "headless/input.h"

#include "app/shell.h"
#include "math/saturate.h"
#include "actors/monsters.h"
#include "platform/platform.h"
#include "player/player.h"
#include "actors/pickups.h"

namespace headless {

using namespace game;

void PressKey(Key key, bool down) { PostInput(KeyEvent(key, down)); }

void PlacePlayer(double x, double y, double z, double yaw, double pitch) {
    player.position = Point3D(x, y, z);
    player.velocity = Point3D();
    player.yaw = yaw;
    player.pitch = pitch;
    MouseLook(0, 0); // wraps the angles and sets the view direction
}

void WalkOntoNearestPickup(int kind) {
    const Pickup* nearest = nullptr;
    double best = 0;
    pickups[kind].forEach([&](const Pickup& t) {
        const double d = DistanceSq(t.pos, player.position);
        if (!nearest || d < best) {
            nearest = &t;
            best = d;
        }
    });
    if (!nearest) return;
    Add(player.position, nearest->pos, nearest->up);
    player.velocity = Point3D();
}

void AlarmEveryMonster() {
    for (LinkedNode<BallMonster>* node = monsters.count ? monsters.first : nullptr; node; node = node->next) {
        node->data.target = player.position;
        node->data.chasing = 1;
    }
    alarm = SaturatingAdd(alarm, 1);
}

} // namespace headless
