// The 3D view drawn at a fraction of the window's size and scaled up to fill it (the render scale).
#pragma once

namespace game {

// The fractions of the window's size the 3D view may be drawn at.
constexpr double kMinRenderScale = 0.25;
constexpr double kMaxRenderScale = 1;

// The render scale the settings ask for (1 until set).
void SetRenderScale(double scale);
// The render scale in use: the one asked for held to kMinRenderScale..kMaxRenderScale.
double RenderScale();
// Below scale 1: the clear and the 3D view that follow go into the lower-left part of the back buffer,
// a viewport (and scissor box) of the drawable's size times the scale. At scale 1 nothing changes.
void BeginScaledView();
// Below scale 1: copies that part into a texture and draws it, linearly filtered, over the whole window,
// and gives the overlays the full viewport back. Call with texturing on and lighting off, as the overlays
// have it. At scale 1 nothing changes.
void EndScaledView();

} // namespace game
