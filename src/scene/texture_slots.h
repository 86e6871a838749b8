// The texture bank's slots by name: the renderer loads a texture into each, and a world's builders stamp the
// names the renderer handed it on every face.
#pragma once

namespace game {

constexpr int kTextureSlots = 15; // the slots the world picks by number (monsters, effects)

constexpr int kSlotDeathTint = 0;  // hurt and death tint; an old grenade
constexpr int kSlotEnergy = 1;     // energy bar and overdrawn-energy tint; platforms
constexpr int kSlotEnergyLow = 2;  // energy bar at 0 or below
constexpr int kSlotYellowMetal = 3;
constexpr int kSlotRedCross = 4;
constexpr int kSlotBrass = 5;
constexpr int kSlotPause = 6;      // pause picture; pickups; a young grenade
constexpr int kSlotCrate = 7;      // pickups
constexpr int kSlotHazard = 8;
constexpr int kSlotGround = 9;     // terrain, the ball and the rocks
constexpr int kSlotWalls = 10;     // walls, floor, ceiling; platforms
constexpr int kSlotCrosshair = 11; // black keyed out
constexpr int kSlotPlates = 12;    // platforms
constexpr int kSlotDigits = 13;    // 0 to 9 side by side, black keyed out
constexpr int kSlotGlow = 14;      // white, alpha from the picture's red: the glow of flashes
// Beyond the numbered slots, used by name only: the death picture's line (white, alpha from red). Its file
// may be missing; the slot then holds 0 and the line is not drawn.
constexpr int kSlotNewArenaLine = 15;
constexpr int kBankSlots = 16;

} // namespace game
