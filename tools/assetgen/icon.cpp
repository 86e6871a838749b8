// The game's icon: one set of shapes and colours, painted at any size or written out as SVG.
#include "icon.h"

#include <cmath>
#include <cstdio>

#include "paint.h"

namespace assetgen {
namespace {

// The shapes in fractions of the side, measured from the centre with y down.
constexpr float kBallX = 0.0f, kBallY = -0.02f, kBallRadius = 0.33f;
constexpr float kEyeRadius = 0.05f, kEyeY = 0.01f, kLeftEyeX = -0.09f, kRightEyeX = 0.11f;
constexpr float kRingRadius = 0.42f, kRingHalfWidth = 0.018f;
constexpr float kTickFrom = 0.36f, kTickTo = 0.48f, kTickHalfWidth = 0.025f;
// The background darkens from the centre outward, fully dark at 1 / kBackgroundFalloff.
constexpr float kBackgroundFalloff = 1.6f;

const Color kBackgroundInner = Rgb(0.12f, 0.16f, 0.24f), kBackgroundOuter = Rgb(0.02f, 0.03f, 0.06f);
const Color kBallColor = Rgb(0.85f, 0.25f, 0.06f), kShineColor = Rgb(1, 0.9f, 0.7f);
const Color kEyeColor = Rgb(1.0f, 0.95f, 0.3f), kSightColor = Rgb(0.4f, 1.0f, 0.4f);

// The ball's colour under light that falls at `diffuse` (0 at the rim, 1 facing the light).
Color LitBall(float diffuse) { return kBallColor * (0.2f + 0.9f * diffuse); }

// The ball lit from the upper left, with a small highlight, at a point of its disc.
Color ShadedBall(float x, float y) {
    const float r = std::hypot(x - kBallX, y - kBallY) / kBallRadius;
    const float nx = (x - kBallX) / kBallRadius, ny = (y - kBallY) / kBallRadius;
    const float nz = std::sqrt(std::fmax(0.0f, 1.0f - r * r));
    const float diffuse = std::fmax(0.0f, -0.5f * nx - 0.6f * ny + 0.62f * nz);
    const float shine = std::pow(std::fmax(0.0f, -0.5f * nx - 0.55f * ny + 0.67f * nz), 40.0f);
    return LitBall(diffuse) + kShineColor * shine;
}

// The sight's ring and its four ticks as one signed distance.
float SightDistance(float x, float y) {
    float ticks = 1e9f;
    for (int k = 0; k < 4; ++k) {
        const float dx = (k == 0) - (k == 1), dy = (k == 2) - (k == 3);
        ticks = std::fmin(ticks, SdSegment(x, y, dx * kTickFrom, dy * kTickFrom, dx * kTickTo, dy * kTickTo));
    }
    return std::fmin(ticks - kTickHalfWidth, std::fabs(std::hypot(x, y) - kRingRadius) - kRingHalfWidth);
}

// An SVG colour: #rrggbb.
std::string Hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return text;
}

// A length of the SVG's 128-unit square from a fraction of the side (and a position from the centre).
std::string Units(float fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", fraction * 128.0f);
    return text;
}
std::string At(float fromCentre) { return Units(fromCentre + 0.5f); }

std::string Circle(float x, float y, float r, const std::string& paint) {
    return "  <circle cx=\"" + At(x) + "\" cy=\"" + At(y) + "\" r=\"" + Units(r) + "\" " + paint + "/>\n";
}

// The ball's shading as a radial gradient brightest toward the light, the highlight as a white spot
// fading out.
std::string SvgGradients() {
    return "  <defs>\n"
           "    <radialGradient id=\"back\" gradientUnits=\"userSpaceOnUse\" cx=\"64\" cy=\"64\" r=\"" +
           Units(1.0f / kBackgroundFalloff) + "\">\n      <stop offset=\"0\" stop-color=\"" + Hex(kBackgroundInner) +
           "\"/>\n      <stop offset=\"1\" stop-color=\"" + Hex(kBackgroundOuter) +
           "\"/>\n    </radialGradient>\n"
           "    <radialGradient id=\"ball\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.3\" fy=\"0.25\">\n"
           "      <stop offset=\"0\" stop-color=\"" + Hex(LitBall(1)) +
           "\"/>\n      <stop offset=\"0.6\" stop-color=\"" + Hex(LitBall(0.5f)) +
           "\"/>\n      <stop offset=\"1\" stop-color=\"" + Hex(LitBall(0)) +
           "\"/>\n    </radialGradient>\n"
           "    <radialGradient id=\"shine\">\n      <stop offset=\"0\" stop-color=\"" + Hex(kShineColor) +
           "\"/>\n      <stop offset=\"1\" stop-color=\"" + Hex(kShineColor) +
           "\" stop-opacity=\"0\"/>\n    </radialGradient>\n  </defs>\n";
}

std::string SvgSight() {
    std::string sight = Circle(0, 0, kRingRadius, "fill=\"none\" stroke=\"" + Hex(kSightColor) +
                                                      "\" stroke-width=\"" + Units(2 * kRingHalfWidth) + "\"");
    sight += "  <path stroke=\"" + Hex(kSightColor) + "\" stroke-width=\"" + Units(2 * kTickHalfWidth) +
             "\" stroke-linecap=\"round\" d=\"";
    for (int k = 0; k < 4; ++k) {
        const float dx = static_cast<float>((k == 0) - (k == 1)), dy = static_cast<float>((k == 2) - (k == 3));
        sight += std::string(k ? " " : "") + "M" + At(dx * kTickFrom) + " " + At(dy * kTickFrom) + " L" +
                 At(dx * kTickTo) + " " + At(dy * kTickTo);
    }
    return sight + "\"/>\n";
}

} // namespace

Image MakeIconPicture(int size) {
    const float pixel = 1.0f / static_cast<float>(size);
    return Paint(size, size, [pixel](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        Color c = Mix(kBackgroundInner, kBackgroundOuter, Clamp01(std::hypot(x, y) * kBackgroundFalloff));
        const float r = std::hypot(x - kBallX, y - kBallY);
        if (r < kBallRadius) {
            const float eyes = std::fmin(SdCircle(x, y, kLeftEyeX, kEyeY, kEyeRadius),
                                         SdCircle(x, y, kRightEyeX, kEyeY, kEyeRadius));
            const Color ball = Mix(ShadedBall(x, y), kEyeColor, Cover(eyes, pixel));
            c = Mix(c, ball, Cover(r - kBallRadius, pixel));
        }
        return Mix(c, kSightColor, Cover(SightDistance(x, y), pixel));
    });
}

Image MakeIcon() { return Downscale(MakeIconPicture(128), 4); }

std::string MakeIconSvg() {
    // The highlight sits where the ball's normal halves the way to the light and the eye.
    const float shineX = kBallX - 0.5f * kBallRadius, shineY = kBallY - 0.55f * kBallRadius;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n" +
           SvgGradients() + "  <rect width=\"128\" height=\"128\" fill=\"url(#back)\"/>\n" +
           Circle(kBallX, kBallY, kBallRadius, "fill=\"url(#ball)\"") +
           Circle(shineX, shineY, 0.07f, "fill=\"url(#shine)\"") +
           Circle(kLeftEyeX, kEyeY, kEyeRadius, "fill=\"" + Hex(kEyeColor) + "\"") +
           Circle(kRightEyeX, kEyeY, kEyeRadius, "fill=\"" + Hex(kEyeColor) + "\"") + SvgSight() + "</svg>\n";
}

} // namespace assetgen
