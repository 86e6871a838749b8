// The game's own font: small square-pixel glyphs drawn in code, put into a texture once and drawn in window
// pixels at a whole-number scale, so every letter is crisp and never stretched whatever the window's size.
#pragma once

#include <string>

namespace game {

// A glyph's cell in font pixels: the letter itself is 5 x 7, with room for an accent above and a tail below.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 11; // 2 rows above the capitals, 7 rows of capitals, 2 rows below
constexpr int kGlyphAdvance = 6; // a letter and the gap after it
constexpr int kLineAdvance = 13; // a line and the gap below it

// The scale text is drawn at in a drawable of this size: whole font pixels, larger on larger windows.
int TextScale(int width, int height);
// The width in window pixels of the text at that scale (the last letter's gap left out).
int TextWidth(const std::string& text, int scale);
// Whether every character of the UTF-8 text has a glyph of the font.
bool FontHasGlyphs(const std::string& text);

// Enters and leaves drawing in window pixels: origin at the top left, y down, one unit a pixel, no depth
// test, lighting or fog. The font's texture is made on first use.
void BeginWindowPixels();
void EndWindowPixels();
// The text with its top-left corner at (x, y) in window pixels, in the colour given (0 to 1 each).
// Characters the font lacks are drawn as a hollow box.
void DrawText(int x, int y, int scale, const std::string& text, float r, float g, float b);
// A filled rectangle in window pixels, in the colour and opacity given.
void FillRect(int x, int y, int width, int height, float r, float g, float b, float a);

// The font's pixels of one character (a code point): kGlyphHeight rows of kGlyphWidth, row 0 at the
// top, '#' for a lit pixel; false when the font lacks it.
bool GlyphRows(unsigned codePoint, std::string rows[kGlyphHeight]);

} // namespace game
