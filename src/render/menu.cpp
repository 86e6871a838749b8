// The options panel's box, lines and values, and the watching mark, drawn in the game's own font.
#include "render/menu.h"

#include <GL/gl.h>

#include <algorithm>

#include "render/font.h"
#include "render/gl_state.h"
#include "render/hud.h"

namespace game {

namespace {

// Widths in letters: the names, the gap, and the values (two to a control's line).
constexpr int kNameLetters = 22;
constexpr int kGapLetters = 2;
constexpr int kValueLetters = 20;
// 66 letters: 22 for the name, a gap of 2, then two value columns of 20 with another gap of 2
// between them.
constexpr int kPanelLetters = kNameLetters + kGapLetters + 2 * kValueLetters + kGapLetters;
// Space around and inside the box, in font pixels.
constexpr int kMargin = 8;
constexpr int kPadding = 8;
constexpr int kTitleGap = 6;

struct Colour {
    float r, g, b;
};
constexpr Colour kTitleColour = {1.0f, 0.85f, 0.1f};
constexpr Colour kNameColour = {0.78f, 0.8f, 0.85f};
constexpr Colour kValueColour = {1.0f, 1.0f, 1.0f};
constexpr Colour kHeadingColour = {1.0f, 0.55f, 0.2f};
constexpr Colour kChosenColour = {1.0f, 0.85f, 0.1f};
constexpr Colour kFooterColour = {0.6f, 0.65f, 0.7f};
// The watching mark: the title's yellow on a dark box.
constexpr Colour kMarkColour = kTitleColour;

int Letters(int count, int scale) { return count * kGlyphAdvance * scale; }

void Text(int x, int y, int scale, const std::string& text, const Colour& colour) {
    DrawText(x, y, scale, text, colour.r, colour.g, colour.b);
}

// A small triangle pointing up or down at (x, y), its tip there: more lines above or below.
void Arrow(int x, int y, int size, bool up) {
    glDisable(GL_TEXTURE_2D);
    glColor4f(kFooterColour.r, kFooterColour.g, kFooterColour.b, 1);
    glBegin(GL_TRIANGLES);
    const int base = up ? y + size : y - size;
    glVertex2i(x, y);
    glVertex2i(x - size, base);
    glVertex2i(x + size, base);
    glEnd();
}

// A value, at most its column's width: longer text is cut with "..".
std::string Fitted(const std::string& text, int letters) {
    // The length counts bytes, and a cut text keeps exactly the room given: at 16 letters a text
    // of 20 keeps 14 and gains the two dots. Text that fails FontHasGlyphs comes back whole,
    // however long.
    if (static_cast<int>(text.size()) <= letters || !FontHasGlyphs(text)) return text;
    return text.substr(0, static_cast<size_t>(letters - 2)) + "..";
}

void DrawValues(const MenuLayout& layout, const MenuPicture& picture, int index, int y) {
    const MenuLine& line = picture.lines[static_cast<size_t>(index)];
    const int s = layout.scale;
    const bool chosen = index == picture.selected;
    if (line.adjustable && !line.values.empty()) {
        Text(layout.valueLeft, y, s, "<", kNameColour);
        // Of the column's 20 letters, < stands at 0, the value runs from 2 to at most 17, and >
        // stands at 19, so a blank stays on either side of the longest value.
        Text(layout.valueLeft + Letters(2, s), y, s, Fitted(line.values[0], kValueLetters - 4), chosen ? kChosenColour : kValueColour);
        Text(layout.valueLeft + Letters(kValueLetters - 1, s), y, s, ">", kNameColour);
        return;
    }
    // A line's only value may take both values' room.
    const int letters = line.values.size() == 1 ? 2 * kValueLetters : kValueLetters - 1;
    // There are only two columns, so further values are not drawn. Each of two values is cut to 19
    // letters, one short of its column, while a single value has 40.
    for (size_t v = 0; v < line.values.size() && v < 2; ++v) {
        const int x = layout.valueLeft + static_cast<int>(v) * (layout.valueWidth + Letters(kGapLetters, s));
        const bool thisOne = chosen && picture.selectedValue == static_cast<int>(v);
        if (thisOne && line.values.size() == 2) FillRect(x - s * 2, y - s * 2, layout.valueWidth, kLineAdvance * s, 0.9f, 0.75f, 0.1f, 0.35f);
        const std::string text = thisOne && picture.waiting ? "PRESS A KEY" : line.values[v];
        Text(x, y, s, Fitted(text.empty() ? "-" : text, letters), thisOne ? kChosenColour : kValueColour);
    }
}

} // namespace

MenuLayout LayOutMenu(int viewWidth, int viewHeight, const MenuPicture& picture) {
    MenuLayout layout;
    const int s = TextScale(viewWidth, viewHeight);
    layout.scale = s;
    layout.lineHeight = kLineAdvance * s;
    layout.width = Letters(kPanelLetters, s) + 2 * kPadding * s;
    const int fixed = (2 * kPadding + 2 * kLineAdvance + 2 * kTitleGap) * s;
    // Between the energy bar and the health and ammunition numbers, which stay in sight; a window too low
    // for that gives the panel its whole height.
    int above = HudBarBand(viewHeight), below = HudNumbersBand(viewHeight);
    if (viewHeight - above - below < fixed + 2 * kMargin * s + layout.lineHeight) above = below = 0;
    const int height = viewHeight - above - below;
    const int room = std::max(layout.lineHeight, height - 2 * kMargin * s - fixed);
    const int lines = static_cast<int>(picture.lines.size());
    layout.shownLines = std::min(lines, room / layout.lineHeight);
    layout.height = fixed + layout.shownLines * layout.lineHeight;
    layout.left = std::max(0, (viewWidth - layout.width) / 2);
    layout.top = above + std::max(0, (height - layout.height) / 2);
    layout.linesTop = layout.top + (kPadding + kLineAdvance + kTitleGap) * s;
    layout.valueLeft = layout.left + kPadding * s + Letters(kNameLetters + kGapLetters, s);
    layout.valueWidth = Letters(kValueLetters, s);
    // The chosen line in the middle of what is shown, where the list allows.
    const int chosen = std::max(0, picture.selected);
    layout.firstShown = std::clamp(chosen - layout.shownLines / 2, 0, std::max(0, lines - layout.shownLines));
    return layout;
}

// Reads a point by the same layout that DrawMenu draws from, so layout must come from LayOutMenu
// for this picture and the current window size. A point outside the rows, as on the title or
// footer, or on a heading gives the default spot, line -1.
MenuSpot MenuSpotAt(const MenuLayout& layout, const MenuPicture& picture, int x, int y) {
    MenuSpot spot;
    if (x < layout.left || x >= layout.left + layout.width || y < layout.linesTop ||
        y >= layout.linesTop + layout.shownLines * layout.lineHeight) {
        return spot;
    }
    // The test above has ruled out points above the rows, where the division would round towards
    // zero and give the first row.
    const int line = layout.firstShown + (y - layout.linesTop) / layout.lineHeight;
    if (line >= static_cast<int>(picture.lines.size()) || picture.lines[static_cast<size_t>(line)].heading) return spot;
    spot.line = line;
    const MenuLine& shown = picture.lines[static_cast<size_t>(line)];
    const int s = layout.scale;
    // One letter to the left of the values already counts as the values; further left the part
    // stays kMenuPartName.
    if (x < layout.valueLeft - Letters(1, s)) return spot;
    if (shown.adjustable) {
        const int offset = x - layout.valueLeft;
        // The column is split at letter 10, so the value's text can be clicked as well as the <
        // and >; what lies right of the middle, up to the panel's edge, steps up.
        spot.part = offset < Letters(kValueLetters / 2, s) ? kMenuPartDown : kMenuPartUp;
        return spot;
    }
    // The boundary is 21 letters in, the middle of the two-letter gap between the columns. A line
    // with fewer than two values, even none, gives 0.
    spot.part = x < layout.valueLeft + layout.valueWidth + Letters(1, s) || shown.values.size() < 2 ? 0 : 1;
    return spot;
}

void DrawMenu(const MenuPicture& picture) {
    const MenuLayout layout = LayOutMenu(ViewWidth(), ViewHeight(), picture);
    const int s = layout.scale;
    BeginWindowPixels();
    FillRect(layout.left, layout.top, layout.width, layout.height, 0.02f, 0.03f, 0.06f, 0.86f);
    const int textLeft = layout.left + kPadding * s;
    Text(textLeft, layout.top + kPadding * s, s, picture.title, kTitleColour);
    const int end = std::min(static_cast<int>(picture.lines.size()), layout.firstShown + layout.shownLines);
    for (int i = layout.firstShown; i < end; ++i) {
        const MenuLine& line = picture.lines[static_cast<size_t>(i)];
        // Text sits 2 font pixels below its row's top; the bar drawn at y - 2 * s therefore has
        // the same top and height as the row that MenuSpotAt assigns to this line.
        const int y = layout.linesTop + (i - layout.firstShown) * layout.lineHeight + 2 * s;
        if (i == picture.selected) {
            FillRect(layout.left + s * 4, y - s * 2, layout.width - s * 8, kLineAdvance * s, 0.2f, 0.3f, 0.55f, 0.9f);
        }
        Text(textLeft, y, s, line.label, line.heading ? kHeadingColour : i == picture.selected ? kChosenColour : kNameColour);
        DrawValues(layout, picture, i, y);
    }
    const int arrowX = layout.left + layout.width - kPadding * s;
    if (layout.firstShown > 0) Arrow(arrowX, layout.linesTop, 3 * s, true);
    if (end < static_cast<int>(picture.lines.size()))
        Arrow(arrowX, layout.linesTop + layout.shownLines * layout.lineHeight, 3 * s, false);
    Text(textLeft, layout.top + layout.height - (kPadding + kLineAdvance) * s + 2 * s, s, picture.footer, kFooterColour);
    EndWindowPixels();
}

void DrawCornerMark(const std::string& text) {
    if (text.empty()) return;
    const int s = TextScale(ViewWidth(), ViewHeight());
    // The box leaves 3 font pixels on either side of the text and 2 above and below it; the
    // offsets in the Text call below must agree with these sums.
    const int width = TextWidth(text, s) + 6 * s, height = (kGlyphHeight + 4) * s;
    // Below the energy bar along the top edge, clear of the right side.
    const int left = ViewWidth() - width - 6 * s, top = 8 * s;
    BeginWindowPixels();
    FillRect(left, top, width, height, 0, 0, 0, 0.6f);
    Text(left + 3 * s, top + 2 * s, s, text, kMarkColour);
    EndWindowPixels();
}

} // namespace game
