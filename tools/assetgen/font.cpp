// Stroke glyphs for the digits and the few capitals the textures spell, built from lines and arcs.
#include "font.h"

#include <cmath>
#include <map>
#include <vector>

namespace assetgen {
namespace {

// Measures how far a point lies from the strokes of a character or a line of text. Glyphs are
// polylines in a unit box with y upwards, and arcs are flattened into short segments. TextDistance
// picks the characters near the point, GlyphDistance walks their segments, and GlyphOf builds each
// glyph on first use and keeps it for later calls. A character without a glyph has no strokes and
// gives the far value 1e9.
struct Pt {
    float x, y;
};
using Stroke = std::vector<Pt>;
using Glyph = std::vector<Stroke>;

constexpr float kDegrees = 0.017453292f;

// Elliptical arc from angle a0 to a1 (degrees, counter-clockwise positive), appended to a stroke.
void Arc(Stroke& s, float cx, float cy, float rx, float ry, float a0, float a1) {
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so 24 steps add 25 points. When a1 is below a0 the arc runs
        // clockwise: from 160 to -20, the middle point is at 70.
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / steps) * kDegrees;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

Stroke ArcStroke(float cx, float cy, float rx, float ry, float a0, float a1) {
    Stroke s;
    Arc(s, cx, cy, rx, ry, a0, a1);
    return s;
}

// Turns the glyph half a turn about the centre of the box, which makes the 9 out of the 6.
Glyph Rotated(const Glyph& g) {
    Glyph out = g;
    for (Stroke& s : out)
        for (Pt& p : s) p = {1 - p.x, 1 - p.y};
    return out;
}

Glyph Six() {
    // The hook ends at x = 0.84 - 0.66 = 0.18, the same x as the left edge of the bowl, 0.5 -
    // 0.32, so the two strokes meet there.
    Stroke hook = ArcStroke(0.84f, 0.32f, 0.66f, 0.62f, 98, 180);
    return {hook, ArcStroke(0.5f, 0.29f, 0.32f, 0.27f, 0, 360)};
}

Glyph MakeGlyph(char c) {
    switch (c) {
    case '0': return {ArcStroke(0.5f, 0.5f, 0.34f, 0.45f, 0, 360)};
    case '1': return {{{0.3f, 0.77f}, {0.55f, 0.95f}, {0.55f, 0.05f}}, {{0.3f, 0.05f}, {0.8f, 0.05f}}};
    case '2': {
        Stroke s = ArcStroke(0.5f, 0.69f, 0.3f, 0.26f, 160, -20);
        // The points go on from where the arc stopped, so the slanted line and the base belong to
        // the same stroke.
        s.push_back({0.18f, 0.05f});
        s.push_back({0.84f, 0.05f});
        return {s};
    }
    case '3': return {ArcStroke(0.5f, 0.73f, 0.29f, 0.22f, 155, -90), ArcStroke(0.5f, 0.28f, 0.33f, 0.23f, 90, -155)};
    case '4': return {{{0.66f, 0.05f}, {0.66f, 0.95f}, {0.12f, 0.32f}, {0.88f, 0.32f}}};
    case '5': {
        Stroke s = {{0.8f, 0.95f}, {0.26f, 0.95f}, {0.22f, 0.55f}};
        Arc(s, 0.5f, 0.32f, 0.33f, 0.27f, 122, -150);
        return {s};
    }
    case '6': return Six();
    case '7': return {{{0.15f, 0.95f}, {0.85f, 0.95f}, {0.4f, 0.05f}}};
    case '8': return {ArcStroke(0.5f, 0.74f, 0.27f, 0.21f, 0, 360), ArcStroke(0.5f, 0.28f, 0.33f, 0.25f, 0, 360)};
    case '9': return Rotated(Six());
    case 'P': {
        Stroke s = {{0.2f, 0.05f}, {0.2f, 0.95f}, {0.52f, 0.95f}};
        // The arc starts on the stroke's last point, (0.52, 0.95), and ends at y 0.49, from where
        // the next point leads straight back to the stem.
        Arc(s, 0.52f, 0.72f, 0.3f, 0.23f, 90, -90);
        s.push_back({0.2f, 0.49f});
        return {s};
    }
    case 'A': return {{{0.08f, 0.05f}, {0.5f, 0.95f}, {0.92f, 0.05f}}, {{0.25f, 0.36f}, {0.75f, 0.36f}}};
    case 'U': {
        Stroke s = {{0.18f, 0.95f}, {0.18f, 0.38f}};
        Arc(s, 0.5f, 0.38f, 0.32f, 0.33f, 180, 360);
        s.push_back({0.82f, 0.95f});
        return {s};
    }
    case 'S': return {ArcStroke(0.5f, 0.73f, 0.3f, 0.22f, 15, 270), ArcStroke(0.5f, 0.28f, 0.32f, 0.23f, 90, -165)};
    case 'E': return {{{0.82f, 0.95f}, {0.2f, 0.95f}, {0.2f, 0.05f}, {0.82f, 0.05f}}, {{0.2f, 0.5f}, {0.7f, 0.5f}}};
    case 'R': {
        Glyph r = MakeGlyph('P');
        r.push_back({{0.46f, 0.49f}, {0.84f, 0.05f}});
        return r;
    }
    case 'F': return {{{0.82f, 0.95f}, {0.2f, 0.95f}, {0.2f, 0.05f}}, {{0.2f, 0.52f}, {0.66f, 0.52f}}};
    case 'O': return {ArcStroke(0.5f, 0.5f, 0.38f, 0.45f, 0, 360)};
    case 'N': return {{{0.18f, 0.05f}, {0.18f, 0.95f}, {0.82f, 0.05f}, {0.82f, 0.95f}}};
    case 'W': return {{{0.04f, 0.95f}, {0.26f, 0.05f}, {0.5f, 0.7f}, {0.74f, 0.05f}, {0.96f, 0.95f}}};
    default: return {};
    }
}

const Glyph& GlyphOf(char c) {
    static std::map<char, Glyph> cache;
    auto it = cache.find(c);
    // Characters without a glyph are stored too, as empty ones. References handed out earlier stay
    // valid, since a map does not move its entries when it grows.
    if (it == cache.end()) it = cache.emplace(c, MakeGlyph(c)).first;
    return it->second;
}

float SegmentDistance(const Pt& a, const Pt& b, float x, float y) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // t is where the point falls along the segment, 0 at a and 1 at b. A segment of no length, as
    // where an arc starts on the point before it, takes t = 0 and avoids dividing by zero.
    float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    // Beyond an end, the end itself is nearest: for a segment from (0, 0) to (1, 0) and the point
    // (2, 0), t drops from 2 to 1 and the distance is 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float ex = a.x + dx * t - x, ey = a.y + dy * t - y;
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

float GlyphDistance(char c, float x, float y) {
    float best = 1e9f;
    for (const Stroke& s : GlyphOf(c))
        for (size_t i = 0; i + 1 < s.size(); ++i) best = std::fmin(best, SegmentDistance(s[i], s[i + 1], x, y));
    return best;
}

float TextDistance(const std::string& text, float advance, float x, float y) {
    if (x < 0 || text.empty()) return 1e9f;
    const int index = static_cast<int>(x / advance);
    float best = 1e9f;
    // The neighbours are measured too, as a stroke in the next cell can be closer than any in the
    // point's own. With two characters and an advance of 1, x = 2.5 still measures the second,
    // while x = 3.5 finds none and returns 1e9.
    for (int i = index - 1; i <= index + 1; ++i) {
        if (i < 0 || i >= static_cast<int>(text.size())) continue;
        best = std::fmin(best, GlyphDistance(text[static_cast<size_t>(i)], x - advance * static_cast<float>(i), y));
    }
    return best;
}

} // namespace assetgen
