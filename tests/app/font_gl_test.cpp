// The game's own font on a real GL context: every font pixel is a whole square of window pixels, lit or
// dark exactly as the glyph says, at the scale the window's size chooses, whatever its shape.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/offscreen_gl.h"
#include "render/font.h"
#include "render/gl_state.h"

namespace game {
namespace {

TEST(Font, TheScaleIsAWholeNumberChosenFromTheWindowsSize) {
    const struct {
        int width, height, scale;
    } cases[] = {
        {1280, 1024, 3}, {1920, 1080, 3}, {2560, 1440, 4}, {3840, 2160, 7}, {640, 480, 1}, {320, 320, 1},
        {800, 1600, 1}, // a tall narrow window: the width holds it
    };
    for (const auto& c : cases) EXPECT_EQ(TextScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(Font, EveryCharacterAPlayerMeetsHasAGlyph) {
    EXPECT_TRUE(FontHasGlyphs("Options 0123456789 <> % - , . : ' / ( ) + = ? !"));
    EXPECT_TRUE(FontHasGlyphs("\xC3\x89\xC3\x88\xC3\x87\xC3\x80\xC3\x99\xC2\xB2"))
        << "the letters a French layout prints: É È Ç À Ù ²";
    EXPECT_TRUE(FontHasGlyphs("\xC3\x96\xC3\x84\xC3\x9C\xC3\x9F\xC2\xB4")) << "and a German one: Ö Ä Ü ß ´";
    EXPECT_TRUE(FontHasGlyphs("\xC3\xA9\xC3\xB9\xC3\xB6")) << "small accented letters are drawn as capitals: é ù ö";
    EXPECT_FALSE(FontHasGlyphs("\xE2\x82\xAC")) << "the euro sign is not drawn";
}

// Draws the text at the top left of a window of that size (the lower-left part of the framebuffer, as the
// viewport has it) and reads the window back.
struct Drawn {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // rows from the top
    bool lit(int x, int y) const { return rgb[(static_cast<size_t>(y) * width + x) * 3 + 1] > 128; }
};

Drawn DrawAt(int width, int height, const std::string& text, int left, int top) {
    ResizeView(width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginWindowPixels();
    DrawText(left, top, TextScale(width, height), text, 1, 1, 1);
    EndWindowPixels();
    Drawn drawn;
    drawn.width = width;
    drawn.height = height;
    std::vector<unsigned char> rows(static_cast<size_t>(drawn.width) * drawn.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawn.width, drawn.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    drawn.rgb.resize(rows.size());
    const size_t row = static_cast<size_t>(drawn.width) * 3;
    for (int y = 0; y < drawn.height; ++y)
        std::copy_n(rows.begin() + static_cast<long>((drawn.height - 1 - y) * row), row, drawn.rgb.begin() + static_cast<long>(y * row));
    return drawn;
}

TEST(Font, EachFontPixelIsAWholeSquareOfWindowPixelsAtEverySize) {
    const std::string text = "AW0";
    OffscreenGL gl(1920, 1300);
    ASSERT_TRUE(gl.ok()) << gl.error();
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 1024}, {1920, 1080}, {640, 480}, {1300, 1250}}) {
        const int scale = TextScale(width, height);
        const int left = 7, top = 11;
        const Drawn drawn = DrawAt(width, height, text, left, top);
        int wrong = 0, litPixels = 0;
        for (size_t letter = 0; letter < text.size(); ++letter) {
            std::string rows[kGlyphHeight];
            ASSERT_TRUE(GlyphRows(static_cast<unsigned char>(text[letter]), rows));
            // The cell and the gap after it: the gap is dark.
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int column = 0; column < kGlyphAdvance; ++column) {
                    const bool want = column < kGlyphWidth && rows[row][static_cast<size_t>(column)] == '#';
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            const int x = left + (static_cast<int>(letter) * kGlyphAdvance + column) * scale + dx;
                            const int y = top + row * scale + dy;
                            wrong += drawn.lit(x, y) != want;
                            litPixels += want;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << width << "x" << height << " at scale " << scale;
        EXPECT_GT(litPixels, 0);
        EXPECT_EQ(TextWidth(text, scale), (3 * kGlyphAdvance - 1) * scale);
    }
}

} // namespace
} // namespace game
