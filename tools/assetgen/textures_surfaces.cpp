// Seamless surface textures: rock, energy panel, stripes, metals, crate, ground, tiles.
#include <cmath>

#include "noise.h"
#include "paint.h"
#include "textures.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;
// One pixel in the 0 to 1 coordinates of the tile. A pattern that multiplies u and v must multiply
// this softening width by the same factor, or its edges turn out too hard or too soft.
constexpr float kPixel = 1.0f / kSize;

// Paint wear: chips where fractal noise runs high, softened at their rims.
float Chipped(float u, float v, std::uint32_t seed, float threshold) {
    // Below the threshold the result is 0, and from 0.025 above it 1, so lowering the threshold
    // spreads the wear.
    const float n = Fbm(u, v, 8, 5, seed);
    return Smoothstep(threshold, threshold + 0.025f, n);
}

// Noise of 0.5 leaves the colour as it is. With an amount of 0.15, noise 0 scales it by 0.925 and
// noise 1 by 1.075.
Color Grain(Color c, float u, float v, std::uint32_t seed, float amount) {
    return c * (1.0f + amount * (ValueNoise(u, v, 128, seed) - 0.5f));
}

} // namespace

Image CrackedRock() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color& glow) {
        // Bends the coordinates before the cells are looked up, so the cracks wander instead of
        // running straight. The two axes use different seeds; with a shared one, each point would
        // shift along the same diagonal.
        const float wu = u + 0.04f * (Fbm(u, v, 4, 3, 11) - 0.5f), wv = v + 0.04f * (Fbm(u, v, 4, 3, 12) - 0.5f);
        const Cell cell = Cellular(wu, wv, 6, 5);
        // The gap between the nearest and second nearest cell point shrinks to 0 on the border
        // between two cells, which is where the crack runs.
        const float edge = cell.f2 - cell.f1;
        const float crack = 1.0f - Smoothstep(0.0f, 0.07f, edge);
        const float hairline = Smoothstep(0.82f, 0.95f, Ridged(u, v, 8, 3, 21)) * (1.0f - crack);
        // The cell's id picks one shade for the whole stone, from 0.10 to just under 0.20: a
        // remainder of 50 gives about 0.15.
        const float tone = 0.10f + 0.10f * static_cast<float>(cell.id % 97) / 97.0f;
        const float detail = Fbm(u, v, 16, 4, 31);
        albedo = Rgb(tone * 1.05f, tone, tone * 0.95f) * (0.6f + 0.8f * detail);
        albedo = Mix(albedo, Rgb(0.02f, 0.015f, 0.01f), hairline * 0.8f);
        height = Smoothstep(0.0f, 0.25f, edge) * 0.8f + detail * 0.4f;
        const float heat = crack * (0.7f + 0.3f * Fbm(u, v, 8, 2, 41));
        // Heat sets both hue and strength: deep in a crack it is high and leans to pale yellow,
        // while towards the rim it sinks through orange to black. At a heat of 0.6 or less only
        // the orange is left.
        glow = Mix(Rgb(0.9f, 0.25f, 0.02f), Rgb(1.0f, 0.9f, 0.55f), Smoothstep(0.6f, 1.0f, heat)) * heat;
    });
    return Light(relief, 6.0f);
}

Image EnergyPanel() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color& glow) {
        const float seam = std::fmin(GridDistance(u, 0.25f), GridDistance(v, 0.25f));
        // Noise shifts the u coordinate of other noise, which pulls the plasma into swirls rather
        // than round blobs.
        const float plasma = Fbm(u + 0.1f * Fbm(u, v, 4, 2, 3), v, 4, 5, 7);
        const float vein = std::pow(Ridged(u, v, 4, 4, 9), 3.0f);
        albedo = Mix(Rgb(0.02f, 0.07f, 0.22f), Rgb(0.08f, 0.25f, 0.6f), plasma);
        height = Smoothstep(0.0f, 0.02f, seam);
        const float seamGlow = 1.0f - Smoothstep(0.0f, 0.012f, seam);
        const int cu = static_cast<int>(u * 8), cv = static_cast<int>(v * 8);
        // Roughly four in ten of the 8 x 8 cells get a light. Radius and softening are in cell
        // units: with 32 pixels to a cell, 0.09 is a radius of about 3 pixels and 0.06 a blur of
        // about 2.
        const float dot = Hash01(cu, cv, 5) < 0.4f ? Cover(SdCircle(Fract(u * 8), Fract(v * 8), 0.5f, 0.5f, 0.09f), 0.06f) : 0.0f;
        glow = Rgb(0.15f, 0.55f, 1.0f) * (seamGlow * 0.9f + vein * 0.8f) + Rgb(0.5f, 0.85f, 1.0f) * dot * 0.8f;
    });
    return Light(relief, 3.0f);
}

Image WarningStripes() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        // Adding u and v slants the stripes by 45 degrees. The factor must be a whole number, so
        // that crossing the tile shifts the pattern by whole stripes and the opposite edges match.
        const float stripe = Fract((u + v) * 4.0f);
        // Yellow fills stripe values 0 to 0.5, the band within 0.25 of the centre 0.25. The pixel
        // width is scaled by the 4 repeats and by about the square root of 2, as u + v grows that
        // much faster along its slope.
        const float yellow = Cover(std::fabs(stripe - 0.25f) - 0.25f, 4.0f * kPixel * 1.4f);
        const float chip = Chipped(u, v, 17, 0.66f);
        const Color paint = Mix(Rgb(0.07f, 0.06f, 0.05f), Rgb(0.95f, 0.72f, 0.08f), yellow);
        const Color steel = Rgb(0.45f, 0.44f, 0.42f) * (0.8f + 0.4f * Fbm(u, v, 32, 2, 19));
        const float dirt = Fbm(u, v, 4, 4, 23);
        albedo = Grain(Mix(paint, steel, chip), u, v, 29, 0.15f) * (0.75f + 0.35f * dirt);
        height = 1.0f - chip * 0.6f;
    });
    return Light(relief, 4.0f);
}

Image YellowMetal() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        const float chip = Chipped(u, v, 37, 0.62f);
        const float scratch = Smoothstep(0.9f, 0.97f, Ridged(u * 1.0f, v, 8, 2, 39)) * 0.7f;
        // The offset puts the two seams at v = 0.25 and 0.75, away from the tile's edge. The
        // rivets use 0.285 and so sit just below each seam.
        const float seam = 1.0f - Smoothstep(0.0f, 1.5f * kPixel, GridDistance(v - 0.25f, 0.5f));
        float rivet = 0;
        // Eight rivets, from 0.0625 to 0.9375. The step is an exact binary fraction, so the float
        // counter gathers no rounding error.
        for (float ru = 0.0625f; ru < 1.0f; ru += 0.125f)
            rivet = std::fmax(rivet, 1.0f - Clamp01(std::hypot(u - ru, GridDistance(v - 0.285f, 0.5f)) / 0.018f));
        const Color paint = Mix(Rgb(0.78f, 0.56f, 0.08f), Rgb(0.92f, 0.72f, 0.16f), Fbm(u, v, 6, 4, 41));
        const Color steel = Rgb(0.5f, 0.48f, 0.45f) * (0.8f + 0.4f * ValueNoise2(u, v, 4, 128, 43));
        // Taking the larger of chip and scratch keeps the blend within range where the two
        // overlap.
        albedo = Mix(Mix(paint, steel, std::fmax(chip, scratch)), Rgb(0.1f, 0.08f, 0.05f), seam * 0.8f);
        albedo = albedo * (0.8f + 0.3f * Fbm(u, v, 3, 3, 47));
        // Rivet falls off in a straight line from its centre, which would give a cone; the square
        // root swells it into a dome, so 0.25 becomes 0.5.
        height = (1.0f - chip * 0.5f) - seam * 0.8f + std::sqrt(rivet) * 0.6f;
    });
    return Light(relief, 5.0f);
}

Image RedCross() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        // The smaller of the two box distances joins the bars into a cross, and subtracting 0.01
        // grows the outline by that much on each side.
        const float arms = std::fmin(SdBox(u, v, 0.5f, 0.5f, 0.3f, 0.1f), SdBox(u, v, 0.5f, 0.5f, 0.1f, 0.3f)) - 0.01f;
        const float cross = Cover(arms, kPixel * 1.5f);
        // The absolute distance makes a line straddling the outline, 0.024 wide or about 6 pixels.
        const float rim = Cover(std::fabs(arms + 0.0f) - 0.012f, kPixel * 1.5f);
        const Color white = Rgb(0.93f, 0.93f, 0.91f) * (0.9f + 0.12f * Fbm(u, v, 8, 4, 51));
        const Color red = Rgb(0.82f, 0.06f, 0.05f) * (0.9f + 0.15f * Fbm(u, v, 16, 3, 53));
        albedo = Mix(Mix(white, red, cross), Rgb(0.45f, 0.02f, 0.02f), rim * 0.6f);
        height = cross * 0.5f + 0.2f * Fbm(u, v, 32, 2, 55);
    });
    return Light(relief, 3.0f);
}

Image AmmoBrass() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        // Repeats one cartridge base 4 x 4 times, with coordinates measured from the centre of its
        // cell. The radii below are in cell units, which is why the pixel width is multiplied by
        // 4.
        const float cu = Fract(u * 4) - 0.5f, cv = Fract(v * 4) - 0.5f;
        const float r = std::hypot(cu, cv);
        const float brushed = ValueNoise2(u, v, 2, 96, 61);
        const Color brass = Rgb(0.82f, 0.62f, 0.26f) * (0.85f + 0.3f * brushed);
        const Color dark = Rgb(0.12f, 0.09f, 0.05f);
        const float pixel = 4.0f * kPixel;
        const float rim = Cover(r - 0.44f, pixel), groove = Cover(std::fabs(r - 0.36f) - 0.02f, pixel);
        const float primer = Cover(r - 0.13f, pixel), primerRing = Cover(std::fabs(r - 0.13f) - 0.012f, pixel);
        const float dimple = Cover(r - 0.04f, pixel);
        // The layers are painted from the outside in, each covering the one before, so the dimple
        // has to come after the primer it is pressed into.
        Color c = Mix(dark, brass, rim);
        c = Mix(c, brass * 0.55f, groove);
        c = Mix(c, Rgb(0.78f, 0.45f, 0.32f) * (0.9f + 0.2f * brushed), primer);
        c = Mix(c, Rgb(0.35f, 0.22f, 0.12f), primerRing);
        c = Mix(c, Rgb(0.5f, 0.32f, 0.2f), dimple);
        albedo = c * (0.85f + 0.25f * Fbm(u, v, 4, 3, 63));
        // The brass stands at 1, the groove at 0.6, the primer at 1.15 and the dimple in its
        // middle at 0.85.
        height = rim * (1.0f - 0.4f * groove) - 0.3f * dimple + 0.15f * primer;
    });
    return Light(relief, 4.0f);
}

Image Crate() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        const float frame = std::fmin(GridDistance(u, 1.0f), GridDistance(v, 1.0f));
        const float brace = std::fabs(u - v) * 0.70710678f;
        // The frame wins where the brace runs into the corners, so a pixel belongs to just one
        // board and takes one grain direction.
        const bool onFrame = frame < 0.1f, onBrace = !onFrame && brace < 0.07f;
        const float plank = Fract(v * 4.0f);
        const int plankIndex = static_cast<int>(v * 4.0f);
        // Grain runs along each board: the brace runs diagonally, the rest across.
        float gu = u, gv = v;
        // Turns the coordinates so that gu follows the brace and gv crosses it; the added 0.5
        // keeps gv between 0 and 1.
        if (onBrace) gu = (u + v) * 0.5f, gv = (u - v) * 0.5f + 0.5f;
        if (onFrame && GridDistance(u, 1.0f) < GridDistance(v, 1.0f)) std::swap(gu, gv);
        // Few noise cells along the board and many across draw the grain out into long streaks.
        // Adding the plank's index to the seed keeps neighbouring planks from sharing a pattern.
        const float grain = ValueNoise2(gu, gv, 3, 48, 71 + static_cast<std::uint32_t>(plankIndex));
        const float rings = 0.5f + 0.5f * std::sin(grain * 40.0f + Fbm(gu, gv, 4, 3, 73) * 12.0f);
        Color wood = Mix(Rgb(0.5f, 0.32f, 0.16f), Rgb(0.72f, 0.5f, 0.27f), rings * 0.6f + grain * 0.4f);
        wood = wood * (0.9f + 0.2f * Hash01(plankIndex, onBrace ? 7 : (onFrame ? 9 : 1), 75));
        if (onFrame) wood = wood * 0.78f;
        const float gap = onFrame || onBrace ? 0.0f : 1.0f - Smoothstep(0.0f, 0.02f, std::fmin(plank, 1.0f - plank));
        // Distance inwards from the rim of the frame or brace. Planks get 1, far past the bevel's
        // 0.015, so they stay flat and only their gaps cut into them.
        const float edgeOfPart = onFrame ? 0.1f - frame : (onBrace ? 0.07f - brace : 1.0f);
        const float bevel = Smoothstep(0.0f, 0.015f, edgeOfPart);
        float nail = 0;
        for (float nu : {0.05f, 0.95f})
            for (float nv : {0.05f, 0.95f}) nail = std::fmax(nail, Cover(SdCircle(u, v, nu, nv, 0.015f), kPixel * 1.5f));
        albedo = Mix(wood * (1.0f - 0.7f * gap), Rgb(0.3f, 0.3f, 0.32f), nail);
        height = (onFrame || onBrace ? 1.0f : 0.7f) * bevel - gap * 0.5f + nail * 0.3f + grain * 0.1f;
    });
    return Light(relief, 5.0f);
}

Image RocketHazard() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        const Color olive = Rgb(0.3f, 0.34f, 0.18f) * (0.8f + 0.4f * Fbm(u, v, 8, 5, 81));
        const float band = std::fabs(v - 0.86f);
        const float inBand = Cover(band - 0.075f, kPixel * 1.5f);
        // Same stripe as in WarningStripes with 8 repeats, so the softening is scaled by 8 as
        // well.
        const float stripe = Cover(std::fabs(Fract((u + v) * 8.0f) - 0.25f) - 0.25f, 8.0f * kPixel * 1.4f);
        const Color hazard = Mix(Rgb(0.06f, 0.05f, 0.04f), Rgb(0.95f, 0.75f, 0.1f), stripe);
        // A stencilled rocket pointing right across the middle of the plate.
        const float body = SdBox(u, v, 0.44f, 0.42f, 0.25f, 0.065f);
        // The nose starts at u = 0.69 with v from 0.355 to 0.485, exactly the right end of the
        // body box. The fins join its long sides at the same two heights, so moving the body means
        // moving these points too.
        const float nose = SdConvex(u, v, {0.69f, 0.355f, 0.86f, 0.42f, 0.69f, 0.485f});
        const float finTop = SdConvex(u, v, {0.19f, 0.355f, 0.31f, 0.355f, 0.16f, 0.25f, 0.1f, 0.25f});
        const float finLow = SdConvex(u, v, {0.19f, 0.485f, 0.1f, 0.59f, 0.16f, 0.59f, 0.31f, 0.485f});
        const float rocket = Cover(std::fmin(std::fmin(body, nose), std::fmin(finTop, finLow)), kPixel * 1.5f);
        // The band is a touch taller than the body, 0.066 against 0.065, and is then multiplied by
        // the rocket's coverage, so its ends follow the rocket's own soft edge.
        const float redBand = Cover(SdBox(u, v, 0.62f, 0.42f, 0.02f, 0.066f), kPixel * 1.5f) * rocket;
        const float worn = Chipped(u, v, 83, 0.64f);
        // One wear mask thins all three paints, so a chip goes through stripes, rocket and red
        // band alike and shows the olive beneath.
        Color c = Mix(olive, hazard, inBand * (1.0f - worn));
        c = Mix(c, Rgb(0.9f, 0.88f, 0.78f), rocket * (1.0f - worn) * 0.9f);
        c = Mix(c, Rgb(0.8f, 0.1f, 0.06f), redBand * (1.0f - worn));
        const float seam = 1.0f - Smoothstep(0.0f, 1.5f * kPixel, std::fabs(v - 0.69f));
        float rivet = 0;
        // The absolute value mirrors the row about the seam: each step sets two rivets, at v =
        // 0.655 and 0.725.
        for (float ru = 0.0625f; ru < 1.0f; ru += 0.125f)
            rivet = std::fmax(rivet, 1.0f - Clamp01(std::hypot(u - ru, std::fabs(v - 0.69f) - 0.035f) / 0.016f));
        albedo = Mix(c, Rgb(0.08f, 0.08f, 0.06f), seam * 0.8f);
        height = 0.5f + 0.1f * Fbm(u, v, 16, 3, 85) - seam * 0.6f + std::sqrt(rivet) * 0.6f;
    });
    return Light(relief, 5.0f);
}

// The ground repeats every two units of the arena floor, so from the start height dozens of copies are
// in view: nothing in it is larger than a sixteenth of the tile, and its broad colour is evened out,
// so no shape or shade marks the repeat.
Image Ground() {
    // Not const, unlike the other reliefs here, because EvenOut changes its albedo in place.
    Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        const float tufts = Fbm(u, v, 16, 3, 91);
        const float grassAmount = Smoothstep(0.38f, 0.62f, tufts);
        const float blades = ValueNoise(u, v, 128, 93) * 0.6f + ValueNoise2(u, v, 64, 192, 94) * 0.4f;
        const Color grass = Mix(Rgb(0.20f, 0.31f, 0.10f), Rgb(0.36f, 0.48f, 0.17f), blades);
        const float clods = Fbm(u, v, 32, 3, 97);
        const Color soil = Mix(Rgb(0.30f, 0.23f, 0.14f), Rgb(0.44f, 0.34f, 0.22f), clods);
        // Grit: small stones, a few per sixteenth of the tile, half hidden where the grass grows.
        const Cell grit = Cellular(u, v, 40, 99, 0.8f);
        // One hash per cell makes about a fifth of them stones. The remainder keeps the id small
        // enough to convert to int.
        const bool isStone = Hash01(static_cast<int>(grit.id % 4096), 0, 101) < 0.2f;
        // The edges are given in falling order, so the shape is 1 up to a distance of 0.22 and
        // fades to 0 at 0.36. The added noise roughens the outline.
        const float stoneShape = isStone ? Smoothstep(0.36f, 0.22f, grit.f1 + 0.08f * ValueNoise(u, v, 160, 103)) : 0.0f;
        const float stoneTone = 0.38f + 0.2f * static_cast<float>(grit.id % 53) / 53.0f;
        const Color stone = Rgb(stoneTone, stoneTone * 0.96f, stoneTone * 0.9f);
        const float stoneVisible = stoneShape * (1.0f - grassAmount * 0.8f);
        albedo = Mix(Mix(soil, grass, grassAmount), stone, stoneVisible);
        height = clods * 0.25f + grassAmount * (0.3f + 0.3f * blades) + stoneVisible * 0.25f;
    });
    // Has to run before Light, so that the shading is laid over the evened colours.
    EvenOut(relief.albedo, kSize / 8);
    return Light(relief, 2.5f);
}

Image StoneTiles() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        const int row = static_cast<int>(v * 4);
        // Odd rows move by 0.125, half a tile, so the upright joints do not line up from row to
        // row.
        const float su = u + (row % 2 ? 0.125f : 0.0f);
        // Fract wraps the shifted column, so a tile cut by the picture's edge keeps one tint: in
        // row 1, u = 0.95 and u = 0.05 both give column 0.
        const int col = static_cast<int>(Fract(su) * 4);
        const float edge = std::fmin(GridDistance(su, 0.25f), GridDistance(v, 0.25f));
        const float bevel = Smoothstep(0.006f, 0.03f, edge);
        const float tint = Hash01(col, row, 111);
        const float concrete = Fbm(u, v, 16, 5, 113);
        const float pores = Smoothstep(0.76f, 0.84f, ValueNoise(u, v, 96, 115));
        Color c = Mix(Rgb(0.46f, 0.45f, 0.42f), Rgb(0.62f, 0.6f, 0.56f), tint) * (0.75f + 0.45f * concrete);
        c = c * (1.0f - 0.22f * pores) * (0.85f + 0.25f * Fbm(u, v, 4, 3, 117));
        // Multiplying by the bevel ends the cracks at the joints, where the bevel is 0.
        const float crack = Smoothstep(0.9f, 0.97f, Ridged(u, v, 6, 3, 119)) * bevel;
        albedo = Mix(Mix(Rgb(0.18f, 0.17f, 0.16f), c, bevel), Rgb(0.15f, 0.14f, 0.13f), crack * 0.7f);
        height = bevel * (0.8f + 0.2f * concrete) - pores * 0.1f - crack * 0.3f;
    });
    return Light(relief, 5.0f);
}

Image MetalPlates() {
    const Relief relief = Sculpt(kSize, [](float u, float v, Color& albedo, float& height, Color&) {
        const int pu = static_cast<int>(u * 2), pv = static_cast<int>(v * 2);
        const float lu = Fract(u * 2), lv = Fract(v * 2);
        const float edge = std::fmin(GridDistance(u, 0.5f), GridDistance(v, 0.5f));
        const float bevel = Smoothstep(0.004f, 0.02f, edge);
        // Plates alternate like a chessboard between sideways and upright brushing; swapping the 2
        // and 160 noise cells turns the streaks.
        const bool across = (pu + pv) % 2 == 0;
        const float brushed = across ? ValueNoise2(u, v, 2, 160, 121) : ValueNoise2(u, v, 160, 2, 122);
        const float tint = Hash01(pu, pv, 123);
        Color steel = Mix(Rgb(0.42f, 0.44f, 0.47f), Rgb(0.58f, 0.6f, 0.62f), tint) * (0.85f + 0.3f * brushed);
        // Rust counts in full at the plate edges, where the bevel is 0, and half as much on the
        // flat.
        const float rust = Smoothstep(0.62f, 0.75f, Fbm(u, v, 6, 5, 125)) * (1.0f - bevel * 0.5f);
        steel = Mix(steel, Rgb(0.45f, 0.24f, 0.1f) * (0.7f + 0.6f * Fbm(u, v, 32, 2, 127)), rust * 0.8f);
        // Rivets every eighth of a plate, just inside its rim.
        const float inset = 0.05f;
        // Distance to the nearest rivet in the rows along the top and bottom rims; the next line
        // does the same for the sides. It is in plate units, so the radius of 0.025 is about 3
        // pixels.
        const float alongRows = std::hypot(GridDistance(lu - 0.0625f, 0.125f), std::fmin(lv, 1 - lv) - inset);
        const float alongColumns = std::hypot(GridDistance(lv - 0.0625f, 0.125f), std::fmin(lu, 1 - lu) - inset);
        const float rivet = Clamp01(1.0f - std::fmin(alongRows, alongColumns) / 0.025f);
        albedo = Mix(Rgb(0.12f, 0.12f, 0.13f), steel, bevel) * (1.0f + 0.15f * rivet);
        height = bevel * 0.8f + std::sqrt(rivet) * 0.5f + brushed * 0.05f;
    });
    return Light(relief, 5.0f);
}

} // namespace assetgen
