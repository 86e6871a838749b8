// A stroke font drawn by code: each glyph is a few polylines in a unit box, painted with round pens.
#pragma once

#include <string>

namespace assetgen {

// Distance from (x, y) to the strokes of glyph `c`, in glyph units: the box is 0..1 wide and
// 0..1 tall, y upward. Characters without strokes give a large distance.
float GlyphDistance(char c, float x, float y);

// Distance to a line of text whose glyphs stand in boxes `advance` wide starting at x = 0.
float TextDistance(const std::string& text, float advance, float x, float y);

} // namespace assetgen
