// The HUD, the status overlays and the monster pointer.
#include "app/hud.h"

#include "scene/texture_slots.h"

namespace game {

void Begin2D() {}
void End2D() {}
void DrawQuad2D(float, float, float, float, int) {}
void DrawQuadUV2D(float, float, float, float, float, float, float, float, int) {}
void DrawNumber(int, int, int, int) {}
void DrawHud() {}

void DrawHurtTint() {}
void DrawEnergyTint() {}
void DrawHealth() {}
void DrawAmmo() {}

void DrawMonsterPointer() {}

} // namespace game
