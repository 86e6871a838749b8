// Counting the triangles a piece of drawing sends down the pipeline, on the real offscreen context.
#pragma once

#include <functional>

namespace game {

// Triangles sent while body runs, or -1 where GL cannot count them.
long TrianglesSent(const std::function<void()>& body);

} // namespace game
