// Pictures between two ticks: the game thinks 50 times a second, the screen may show more. A frame between
// two ticks draws what moves part of the way from where one tick's picture has it to where the next one's
// does, and changes nothing in the world.
#pragma once

#include "render/frame.h"
#include "world/picture.h"

namespace game {

// The farthest each kind of thing is drawn sliding in one tick: a longer step is a jump (a new place, a
// bounce off a far wall), drawn where the earlier picture has it until the next tick shows where it went.
constexpr double kMaxEyeStep = 20;
constexpr double kMaxMonsterStep = 10;

// Writes into out the picture `fraction` (0 to 1) of the way from `from` to `to`, the next tick's picture:
// - the eye and the view slide and turn that far (the view the short way round);
// - each monster and missile slides that far toward where `to` has the same one (found by its id);
// - the effects fade as much as they age in that time;
// - the rest is `from`'s: what `to` adds appears only with `to`, what it no longer has stays until then,
//   and the overlays show `from`'s figures.
// At fraction 0 out is `from`, to the bit. When `to` is of another arena, out is `to` as it stands: nothing
// of an old arena is drawn over a new one.
void BlendPictures(const TickPicture& from, const TickPicture& to, double fraction, TickPicture& out);

// The camera `fraction` of the way from one to the other, as BlendPictures moves the eye and turns the view.
ViewPoint BlendViewPoints(const ViewPoint& from, const ViewPoint& to, double fraction);

// Turns the picture's view to that yaw and pitch, its direction with it.
void TurnPictureView(TickPicture& picture, double yaw, double pitch);

} // namespace game
