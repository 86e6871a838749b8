// The game's sixteen texture slots, painted by code.
#pragma once

#include "image.h"

namespace assetgen {

constexpr int kTextureSlots = 16;

// The picture of one texture slot (0 to 15), row 0 at the top.
Image MakeTexture(int slot);

// Painters of the single slots (textures_surfaces.cpp and textures_marks.cpp).
Image CrackedRock();       // 0
Image EnergyPanel();       // 1
Image WarningStripes();    // 2
Image YellowMetal();       // 3
Image RedCross();          // 4
Image AmmoBrass();         // 5
Image PauseEmblem();       // 6
Image Crate();             // 7
Image RocketHazard();      // 8
Image Ground();            // 9
Image StoneTiles();        // 10
Image Crosshair();         // 11
Image Digits();            // 13
Image MetalPlates();       // 12
Image Glow();              // 14
Image NewArenaLine();      // 15

} // namespace assetgen
