// Arena layout: random tilted platforms standing on whatever lies below them, the box, the ball, the rocks.
#include "arena/arena.h"

#include "collision/collision.h"
#include "math/game_math.h"
#include "math/random.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "scene/spheres.h"
#include "scene/texture_slots.h"

namespace game {

namespace {

constexpr double kArenaSize = 400;
constexpr double kArenaHeight = 100;

Mesh& CurrentScene() {
    return *WorldScene().sceneList.last->data;
}

// Platforms cycle through three textures.
int PlatformTexture(int k) {
    static const int kSlots[3] = {kSlotWalls, kSlotEnergy, kSlotPlates};
    return WorldScene().textures[kSlots[k % 3]];
}

// A square plate 2w wide and 1 thick, its top at height hs.
void AddSlab(Mesh& scene, double w, double hs) {
    addBox(scene, Point3D(-w, hs, -w), Point3D(-w, hs, w), Point3D(w, hs, w), Point3D(w, hs, -w),
           Point3D(-w, hs - 1, -w), Point3D(-w, hs - 1, w), Point3D(w, hs - 1, w), Point3D(w, hs - 1, -w), true, false);
}

// A column tapering from w/20 at its foot (the local origin) to w/10 at twice the slab's height.
void AddStalk(Mesh& scene, double w, double hs) {
    const double top = w / 10, foot = w / 20;
    addBox(scene, Point3D(-top, 2 * hs, -top), Point3D(-top, 2 * hs, top), Point3D(top, 2 * hs, top),
           Point3D(top, 2 * hs, -top), Point3D(-foot, 0, -foot), Point3D(-foot, 0, foot), Point3D(foot, 0, foot),
           Point3D(foot, 0, -foot), true, false);
}

// Three random turns about the foot: in the y-z plane, then z-x, then x-y.
void TiltAtRandom(Mesh& scene) {
    for (int q = 1; q <= 3; ++q) {
        const double angle = (NextRandom() % 1600 - 800) * 0.001;
        scene.rotate(Sin(angle), Cos(angle), q % 3, (q + 1) % 3);
    }
}

void AddPlatforms() {
    SceneState& scene = WorldScene();
    scene.textureScale = 1.0;
    scene.textureMode = 2;
    for (int k = 0; k < kPlatformCount; ++k) {
        scene.currentTexture = PlatformTexture(k);
        const double x = NextRandom() % 390 + 5 + 0.1;
        const double z = NextRandom() % 390 + 5 + 0.1;
        // The probe sees the terrain and every platform placed so far, so platforms can stack.
        const Point3D ground = GroundProbe(Point3D(x, 100, z), Point3D(x + 0.1, -1, z + 0.1)).point;
        const double w = (NextRandom() % 1000) / 70.0 + 1;
        const double hs = (NextRandom() % 1000) / 70.0 + 1;
        AddPlatform(w, hs, ground);
    }
}

// Floor, the walls x = 0, x = 400, z = 0, z = 400 (each running from its top corner to the bottom
// opposite one, which makes it face inward), and the ceiling.
void AddEnclosure() {
    SceneState& scene = WorldScene();
    scene.currentTexture = scene.textures[kSlotWalls];
    scene.textureScale = 3.0;
    addScene(false);
    addFloor(CurrentScene(), 0, 0, 0, kArenaSize, 1, kArenaSize);
    addScene(false);
    addWall(CurrentScene(), 0, kArenaHeight, 0, 0, 0, kArenaSize);
    addScene(false);
    addWall(CurrentScene(), kArenaSize, kArenaHeight, kArenaSize, kArenaSize, 0, 0);
    addScene(false);
    addWall(CurrentScene(), kArenaSize, kArenaHeight, 0, 0, 0, 0);
    addScene(false);
    addWall(CurrentScene(), 0, kArenaHeight, kArenaSize, kArenaSize, 0, kArenaSize);
    addScene(false);
    addCeiling(CurrentScene(), 0, kArenaHeight, 0, kArenaSize, 1, kArenaSize);
}

void AddBallAndRocks() {
    SceneState& scene = WorldScene();
    scene.currentTexture = scene.textures[kSlotGround];
    addScene(true);
    addSphere(CurrentScene(), 25, 3, 16, Point3D(100, 50, 100));
    for (int x = 160; x <= 280; x += 40) {
        for (int z = 160; z <= 280; z += 40) {
            addScene(true);
            const int h = NextRandom() % 50 + 30;
            addRock(CurrentScene(), Point3D(x, h, z));
        }
    }
}

} // namespace

void AddPlatform(double w, double hs, const Point3D& ground) {
    addScene(false);
    Mesh& scene = CurrentScene();
    AddSlab(scene, w, hs);
    AddStalk(scene, w, hs);
    TiltAtRandom(scene);
    scene.translate(ground);
}

void BuildArena() {
    AddPlatforms();
    AddEnclosure();
    AddBallAndRocks();
}

} // namespace game
