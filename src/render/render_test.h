// Test seams of the renderer: what the start-up's building left behind.
#pragma once

namespace game {

// The shared spheres' triangle counts while they are built and not yet compiled (0 after).
int SharedSphereTriangles();

} // namespace game
