// The game's own font, drawn here pixel by pixel, and the text it writes in window pixels.
#include "render/font.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/gl_state.h"

namespace game {

namespace {

// The capitals, digits and signs: 7 rows of 5 pixels each, '#' lit. Small letters are drawn as capitals.
struct Glyph {
    char character;
    // Top row first. CapitalRows places these seven in rows 2 to 8 of the cell.
    const char* rows[7];
};

// Every printable ASCII character but the small letters has its entry here, 69 in all. The order
// only decides which atlas cell a character gets.
const Glyph kGlyphs[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'"', {".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'\'', {"..#..", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", "..##.", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".####"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {'\\', {".....", "#....", ".#...", "..#..", "...#.", "....#", "....."}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'^', {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'`', {".#...", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'{', {"...##", "..#..", "..#..", ".#...", "..#..", "..#..", "...##"}},
    {'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'}', {"##...", "..#..", "..#..", "...#.", "..#..", "..#..", "##..."}},
    {'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
};

// The marks above and below the capitals that the accented letters of European layouts add: two rows
// above (rows 0 and 1 of the cell) or below (rows 9 and 10).
enum class Mark { None, Acute, Grave, Circumflex, Diaeresis, Cedilla };

// A letter put together from a capital of kGlyphs and a mark, so its shape is not stored a second
// time.
struct AccentedLetter {
    unsigned codePoint;
    char base;
    Mark mark;
};

// Only capitals are listed, since AsCapital turns a small letter into its capital before the
// search: 0xE9 becomes 0xC9, an E with an acute. A letter without an entry, such as 0xD1, shows as
// the hollow box.
const AccentedLetter kAccented[] = {
    {0xC0, 'A', Mark::Grave},     {0xC1, 'A', Mark::Acute},     {0xC2, 'A', Mark::Circumflex},
    {0xC4, 'A', Mark::Diaeresis}, {0xC7, 'C', Mark::Cedilla},   {0xC8, 'E', Mark::Grave},
    {0xC9, 'E', Mark::Acute},     {0xCA, 'E', Mark::Circumflex}, {0xCB, 'E', Mark::Diaeresis},
    {0xCE, 'I', Mark::Circumflex}, {0xCF, 'I', Mark::Diaeresis}, {0xD4, 'O', Mark::Circumflex},
    {0xD6, 'O', Mark::Diaeresis}, {0xD9, 'U', Mark::Grave},     {0xDB, 'U', Mark::Circumflex},
    {0xDC, 'U', Mark::Diaeresis},
};

// Signs of the European layouts drawn whole in the cell's 11 rows.
struct WholeGlyph {
    unsigned codePoint;
    // These rows fill the whole cell, unlike a Glyph's, so a sign may reach above the capitals or
    // below them, as the micro sign does in rows 9 and 10.
    const char* rows[kGlyphHeight];
};

const WholeGlyph kWholeGlyphs[] = {
    {0xDF, {".....", ".....", ".##..", "#..#.", "#..#.", "###..", "#..#.", "#...#", "#.##.", "#....", "....."}}, // sharp s
    {0xB2, {".##..", "#..#.", "..#..", ".#...", "####.", ".....", ".....", ".....", ".....", ".....", "....."}}, // superscript 2
    {0xB3, {"###..", "..#..", ".##..", "..#..", "###..", ".....", ".....", ".....", ".....", ".....", "....."}}, // superscript 3
    {0xB4, {".....", ".....", "...#.", "..#..", ".....", ".....", ".....", ".....", ".....", ".....", "....."}}, // acute accent
    {0xB0, {".....", ".....", ".##..", "#..#.", ".##..", ".....", ".....", ".....", ".....", ".....", "....."}}, // degree
    {0xB5, {".....", ".....", ".....", ".....", "#..#.", "#..#.", "#..#.", "#..#.", "###.#", "#....", "#...."}}, // micro
    {0xA7, {".....", ".....", ".###.", "#....", ".##..", "#..#.", ".##..", "...#.", "###..", ".....", "....."}}, // section
};

// Only rows outside 2 to 8 are written, so the letter itself is untouched. The other rows are left
// as they are, so CapitalRows must have filled the cell first.
void MarkRows(Mark mark, std::string rows[kGlyphHeight]) {
    switch (mark) {
    case Mark::Acute: rows[0] = "...#."; rows[1] = "..#.."; break;
    case Mark::Grave: rows[0] = ".#..."; rows[1] = "..#.."; break;
    case Mark::Circumflex: rows[0] = "..#.."; rows[1] = ".#.#."; break;
    case Mark::Diaeresis: rows[1] = ".#.#."; break;
    case Mark::Cedilla: rows[9] = "..#.."; rows[10] = ".#..."; break;
    case Mark::None: break;
    }
}

// When the character has no glyph the result is false and the rows keep what they held.
bool CapitalRows(char character, std::string rows[kGlyphHeight]) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character != character) continue;
        // The caller's array may still hold an earlier glyph, as it does in FontHasGlyphs, so the
        // mark rows are blanked too.
        for (int row = 0; row < kGlyphHeight; ++row) rows[row] = ".....";
        for (int row = 0; row < 7; ++row) rows[row + 2] = glyph.rows[row];
        return true;
    }
    return false;
}

// The code points of UTF-8 text; a byte that starts no character counts as one unknown character.
std::vector<unsigned> CodePoints(const std::string& text) {
    std::vector<unsigned> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow. A continuation byte (0x80 to 0xBF)
        // or a byte from 0xF8 up can't start a character and gives -1.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // The last byte of the sequence must lie inside the text. In a two-byte text ending in
        // 0xC3, i = 1 and extra = 1 give 2 >= 2, so the cut-off character becomes an unknown one.
        // The 1 added for a single byte means this test never rejects ASCII.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves just the lead byte's payload: 5 bits for one following byte, 4 for two,
        // 3 for three. Each later byte adds 6 bits. For 0xC3 0xA9, 3 shifted left by 6 is 0xC0,
        // and with 0x29 it makes 0xE9.
        unsigned point = extra == 0 ? lead : lead & (0x3F >> extra);
        bool whole = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            whole = whole && (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(whole ? point : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so what follows is read afresh:
        // 0xC3 0x41 gives an unknown character and then an A.
        i += whole ? static_cast<size_t>(extra) + 1 : 1;
    }
    return points;
}

// The texture: one cell per code point the font has, in a row, white where lit and clear elsewhere.
constexpr int kAtlasCells = 128;
// The width must stay kAtlasCells * kCellStride. Both sides are powers of two, which OpenGL
// without support for other texture sizes requires.
constexpr int kAtlasWidth = 1024; // 128 cells of 8 pixels
constexpr int kAtlasHeight = 16;
// Wider than the five pixels of a glyph, so clear columns separate neighbouring cells.
constexpr int kCellStride = 8;

// A cell's index here is also its place in the texture, so the list must not change once the
// texture is built.
std::vector<unsigned> atlasPoints; // the code point in each cell
// Zero, which OpenGL never hands out as a texture name, means the atlas is still to be built.
GLuint atlasTexture = 0;

// The hollow box that stands for a character the font lacks.
void MissingRows(std::string rows[kGlyphHeight]) {
    for (int row = 0; row < kGlyphHeight; ++row) rows[row] = ".....";
    rows[2] = rows[8] = "#####";
    for (int row = 3; row < 8; ++row) rows[row] = "#...#";
}

// Needs a current OpenGL context, and leaves the atlas bound.
void BuildAtlas() {
    atlasPoints.clear();
    // Cell 0 is kept for the hollow box: GlyphRows knows no glyph for 0xFFFD, so MissingRows draws
    // it, and CellOf falls back on it.
    atlasPoints.push_back(0xFFFD);
    for (const Glyph& glyph : kGlyphs) atlasPoints.push_back(static_cast<unsigned char>(glyph.character));
    for (const AccentedLetter& letter : kAccented) atlasPoints.push_back(letter.codePoint);
    for (const WholeGlyph& glyph : kWholeGlyphs) atlasPoints.push_back(glyph.codePoint);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 2, 0);
    // The tables and the box take 93 cells of the 128. Past 128 entries a glyph would get no
    // pixels, so more than that needs a wider texture.
    for (size_t cell = 0; cell < atlasPoints.size() && cell < kAtlasCells; ++cell) {
        std::string rows[kGlyphHeight];
        if (!GlyphRows(atlasPoints[cell], rows)) MissingRows(rows);
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                if (rows[row][static_cast<size_t>(column)] != '#') continue;
                // Two bytes a pixel, brightness and then alpha. The A is in cell 34, so its first
                // lit pixel, row 2 and column 1, is at (2 * 1024 + 34 * 8 + 1) * 2 = 4642.
                const size_t at = (static_cast<size_t>(row) * kAtlasWidth + cell * kCellStride + column) * 2;
                pixels[at] = pixels[at + 1] = 255;
            }
        }
    }
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Nearest filtering keeps the pixels' edges sharp when enlarged. The minifying filter has to
    // be set in any case: OpenGL's default expects mipmaps, and with only level 0 loaded the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kAtlasWidth, kAtlasHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, pixels.data());
    // Puts back OpenGL's default of 4, not a value saved beforehand.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// A small accented letter is drawn as its capital, as the small letters of ASCII are (not the division sign).
unsigned AsCapital(unsigned codePoint) {
    if (codePoint >= 'a' && codePoint <= 'z') return codePoint - 'a' + 'A';
    // In Latin-1 a small accented letter lies 0x20 above its capital. The range stops at 0xFE
    // because 0xFF less 0x20 is 0xDF, which would draw a y with diaeresis as a sharp s.
    if (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7) return codePoint - 0x20;
    return codePoint;
}

// The atlas lists capitals only, so the point is folded the same way GlyphRows folds it. The
// search starts at 1 and a point not found gets cell 0, the box.
size_t CellOf(unsigned point) {
    point = AsCapital(point);
    for (size_t cell = 1; cell < atlasPoints.size(); ++cell) {
        if (atlasPoints[cell] == point) return cell;
    }
    return 0;
}

} // namespace

// BuildAtlas draws from this and FontHasGlyphs asks it, so the check and the picture agree on what
// the font has. When it returns false the rows are unchanged.
bool GlyphRows(unsigned codePoint, std::string rows[kGlyphHeight]) {
    codePoint = AsCapital(codePoint);
    // Below 0x80 the value fits a char whatever its sign. Control characters have no entry and
    // give false.
    if (codePoint < 0x80) return CapitalRows(static_cast<char>(codePoint), rows);
    for (const AccentedLetter& letter : kAccented) {
        if (letter.codePoint != codePoint) continue;
        // The capital comes before the mark, since CapitalRows blanks the rows that MarkRows then
        // fills.
        CapitalRows(letter.base, rows);
        MarkRows(letter.mark, rows);
        return true;
    }
    for (const WholeGlyph& glyph : kWholeGlyphs) {
        if (glyph.codePoint != codePoint) continue;
        for (int row = 0; row < kGlyphHeight; ++row) rows[row] = glyph.rows[row];
        return true;
    }
    return false;
}

// Looks only at the tables, so it works before the atlas exists. Malformed UTF-8 decodes to
// 0xFFFD, which has no glyph, and so gives false; an empty text gives true.
bool FontHasGlyphs(const std::string& text) {
    std::string rows[kGlyphHeight];
    for (const unsigned point : CodePoints(text)) {
        if (!GlyphRows(point, rows)) return false;
    }
    return true;
}

int TextScale(int width, int height) {
    // One font pixel for every 300 window pixels of height (3 at 1024 and 1080), held so that a line of 66
    // letters still fits a narrow window's width.
    return std::max(1, std::min(height / 300, width / 420));
}

// Counts characters, not bytes, so an accented letter is one. The gap after the last letter is
// left out, and the empty text is handled apart because that subtraction would make it negative.
int TextWidth(const std::string& text, int scale) {
    const int letters = static_cast<int>(CodePoints(text).size());
    return letters == 0 ? 0 : (letters * kGlyphAdvance - (kGlyphAdvance - kGlyphWidth)) * scale;
}

// Opens a stretch of flat drawing that EndWindowPixels must close, as both the attributes and the
// two matrices go on OpenGL's stacks. DrawText and FillRect rely on the projection and blending
// set here, and DrawText also on the atlas.
void BeginWindowPixels() {
    if (atlasTexture == 0) BuildAtlas();
    // These groups cover the switches, the colour, the texture binding and environment, and the
    // blend function. The viewport belongs to none of them, so the one set below stays in force
    // after EndWindowPixels.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Modulating multiplies the white texels by the current colour, which is how one atlas serves
    // text of every colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glViewport(0, 0, ViewWidth(), ViewHeight());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Bottom and top are given swapped, so y runs downwards from the window's upper left corner
    // and one unit is one pixel.
    glOrtho(0, ViewWidth(), ViewHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// Undoes BeginWindowPixels. The matrices are popped by hand because the attribute stack doesn't
// hold them, and the model-view matrix is left as the current one.
void EndWindowPixels() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Here x and y are the upper left corner of the first cell, not of the letter: a capital's top is
// two font pixels lower, under the room for accents. Call it between BeginWindowPixels and
// EndWindowPixels.
void DrawText(int x, int y, int scale, const std::string& text, float r, float g, float b) {
    // Switched on for each text, since a FillRect before it leaves texturing off.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glColor4f(r, g, b, 1);
    glBegin(GL_QUADS);
    int left = x;
    for (const unsigned point : CodePoints(text)) {
        const size_t cell = CellOf(point);
        // The quad takes only the glyph's part of its cell. For the A in cell 34, s1 is 272 /
        // 1024, and t2 is 11 / 16 because the lowest five rows of the texture are unused. Row 0 of
        // the atlas is at t = 0, which goes with the quad's top edge.
        const double s1 = static_cast<double>(cell * kCellStride) / kAtlasWidth;
        const double s2 = static_cast<double>(cell * kCellStride + kGlyphWidth) / kAtlasWidth;
        const double t2 = static_cast<double>(kGlyphHeight) / kAtlasHeight;
        const int right = left + kGlyphWidth * scale, bottom = y + kGlyphHeight * scale;
        glTexCoord2d(s1, 0);
        glVertex2i(left, y);
        glTexCoord2d(s1, t2);
        glVertex2i(left, bottom);
        glTexCoord2d(s2, t2);
        glVertex2i(right, bottom);
        glTexCoord2d(s2, 0);
        glVertex2i(right, y);
        // Every character moves on by the same step, a space or a missing one too, which is what
        // TextWidth counts on.
        left += kGlyphAdvance * scale;
    }
    glEnd();
}

void FillRect(int x, int y, int width, int height, float r, float g, float b, float a) {
    // With texturing on, the rectangle would be multiplied by whatever texel the last text left
    // selected. The alpha takes effect through the blending that BeginWindowPixels turns on.
    glDisable(GL_TEXTURE_2D);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glVertex2i(x, y);
    glVertex2i(x, y + height);
    glVertex2i(x + width, y + height);
    glVertex2i(x + width, y);
    glEnd();
}

} // namespace game
