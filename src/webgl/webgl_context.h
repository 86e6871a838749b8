// The layer's state for each WebGL context: a program that makes a second context (the simulator's
// offscreen one) gives it a state of its own and hands the first one back when it is done.
#pragma once

namespace webgl {

struct Layer;

// A fresh state, for a context just made.
Layer* NewLayer();
// Makes that state the one the GL calls use (with its context made current); returns the one before.
Layer* UseLayer(Layer* layer);
// Frees a state whose context is gone.
void DeleteLayer(Layer* layer);

} // namespace webgl
