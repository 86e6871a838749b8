// Lays the texture slots out five to a row on a dark board, each under its slot number.
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "font.h"
#include "paint.h"

namespace assetgen {
namespace {

// Sizes in pixels: each picture is fitted into a kCell square with a strip kLabel high above it
// for the number.
constexpr int kCell = 256, kMargin = 12, kLabel = 28, kColumns = 5;

// Area-averaged resampling into a w x h picture (nearest pixel when enlarging).
Image Resize(const Image& source, int w, int h) {
    Image out(w, h);
    const float sx = static_cast<float>(source.width) / w, sy = static_cast<float>(source.height) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(x * sx), y0 = static_cast<int>(y * sy);
            // At least one source pixel is always taken, or enlarging would average nothing and
            // divide by zero. Going from 128 to 256, column 2 reads pixel 1 alone; going from 512
            // to 256, column 3 averages pixels 6 and 7.
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            Color sum;
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i) sum = sum + source.At(i, j);
            out.At(x, y) = sum * (1.0f / static_cast<float>((x1 - x0) * (y1 - y0)));
        }
    return out;
}

// Does no clipping, so the picture must lie wholly inside the target.
void Blit(Image& target, const Image& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) target.At(left + x, top + y) = picture.At(x, y);
}

// Blends the number into the strip pixel by pixel. Digits advance 0.8 x 20 = 16 pixels, so three
// fit into the 60 columns painted.
void Label(Image& target, int number, int left, int top) {
    const std::string text = std::to_string(number);
    const float height = kLabel - 8.0f;
    for (int y = 0; y < kLabel; ++y)
        for (int x = 0; x < 60; ++x) {
            // Glyphs have y upward and the picture has it downward, hence the flip. The unit box
            // covers rows 4 to 23, leaving four rows free above and below.
            const float gx = (static_cast<float>(x) + 0.5f) / height, gy = (kLabel - 4.0f - y - 0.5f) / height;
            const float d = TextDistance(text, 0.8f, gx, gy) * height;
            Color& c = target.At(left + x, top + y);
            // The distance is in pixels by now, so 1.5 is the pen's half width and strokes come
            // out about 3 pixels wide.
            c = Mix(c, Rgb(0.85f, 0.85f, 0.8f), Cover(d - 1.5f, 1.0f));
        }
}

} // namespace

Image MakeContactSheet(const std::vector<Image>& textures) {
    // Rounds up so that a partly filled row counts: 6 textures give (6 + 4) / 5 = 2 rows.
    const int rows = (static_cast<int>(textures.size()) + kColumns - 1) / kColumns;
    const int pitchX = kCell + kMargin, pitchY = kCell + kLabel + kMargin;
    Image sheet(kColumns * pitchX + kMargin, rows * pitchY + kMargin);
    // The board must be filled before any label is drawn, because the edges of the digits blend
    // with the colour already there.
    for (Color& c : sheet.pixels) c = Rgb(0.16f, 0.16f, 0.17f);
    for (size_t n = 0; n < textures.size(); ++n) {
        const Image& t = textures[n];
        // Fits the longer side to the cell and keeps the proportions: 512 x 256 becomes 256 x 128,
        // and is then centred with 64 free rows above and below.
        const float scale = static_cast<float>(kCell) / static_cast<float>(std::max(t.width, t.height));
        const int w = static_cast<int>(t.width * scale), h = static_cast<int>(t.height * scale);
        const int left = kMargin + static_cast<int>(n % kColumns) * pitchX;
        const int top = kMargin + static_cast<int>(n / kColumns) * pitchY;
        Label(sheet, static_cast<int>(n), left, top);
        Blit(sheet, Resize(t, w, h), left + (kCell - w) / 2, top + kLabel + (kCell - h) / 2);
    }
    return sheet;
}

} // namespace assetgen
