// The sound effects: beam shots, launches, blasts, pickups, voices and impacts, one recipe each.
#include "sounds.h"

#include <cmath>

#include "synth.h"

namespace assetgen {
namespace {

float Clamp(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// --- weapon 0: five beam shots, each its own zap ---

Signal BeamSaw() {
    // Oscillators and filters live outside the lambda and are captured by reference: their phase
    // and memory must carry over from one sample to the next. Created inside it, they would
    // restart at every sample and give no tone.
    Osc saw(Wave::Saw), sub(Wave::Sine);
    Filter lowpass;
    return Render(0.32f, [&](float t) {
        // The slide is exponential, so equal times cover equal musical intervals: halfway, at 0.15
        // s, the pitch is 1700 * sqrt(0.1), about 538 Hz, not the middle value of 935 Hz.
        const float f = Slide(t, 1700.0f, 170.0f, 0.3f);
        const float tone = saw.Next(f) + 0.6f * sub.Next(f * 0.5f);
        return lowpass.Low(tone, Slide(t, 7000.0f, 900.0f, 0.3f), 1.4f) * Perc(t, 0.002f, 0.09f);
    });
}

Signal BeamWarble() {
    Osc square(Wave::Square), wobble;
    Filter lowpass;
    return Render(0.26f, [&](float t) {
        // The wobble multiplies the pitch instead of adding to it, so its swing stays at 7
        // percent, 38 times a second, while the slide falls.
        const float f = Slide(t, 2300.0f, 320.0f, 0.24f) * (1.0f + 0.07f * wobble.Next(38.0f));
        return lowpass.Low(square.Next(f), 5000.0f) * Perc(t, 0.002f, 0.075f);
    });
}

Signal BeamFm() {
    Osc carrier, modulator;
    return Render(0.36f, [&](float t) {
        const float f = Slide(t, 950.0f, 210.0f, 0.33f);
        const float index = 5.0f * std::exp(-t / 0.12f);
        // The swing in Hz is the index times the modulator's own frequency. At the start that is 5
        // * 1425, or 7125 Hz around a 950 Hz carrier, a harsh clang; as the index decays the sound
        // thins towards a plain sine.
        const float m = modulator.Next(f * 1.5f) * index * f * 1.5f;
        return carrier.Next(f + m) * Perc(t, 0.002f, 0.11f);
    });
}

Signal BeamHiss() {
    Noise noise(501);
    Osc sine;
    Filter band;
    return Render(0.24f, [&](float t) {
        const float hiss = band.Band(noise.Next(), Slide(t, 6000.0f, 700.0f, 0.22f), 6.0f) * 2.5f;
        const float tone = 0.5f * sine.Next(Slide(t, 1400.0f, 420.0f, 0.22f));
        return (hiss + tone) * Perc(t, 0.001f, 0.07f);
    });
}

Signal BeamBuzz() {
    // The second saw starts 0.37 of the way along, so the two do not begin with their jumps on top
    // of each other.
    Osc a(Wave::Saw), b(Wave::Saw, 0.37f), ring;
    Filter lowpass;
    return Render(0.42f, [&](float t) {
        const float f = Slide(t, 760.0f, 85.0f, 0.4f);
        // The 1.5 percent detuning makes the saws beat at 0.015 * f, from about 11 times a second
        // at 760 Hz down to about 1.3 at 85 Hz.
        const float tone = (a.Next(f) + b.Next(f * 1.015f)) * (0.6f + 0.4f * ring.Next(55.0f));
        return lowpass.Low(tone, Slide(t, 4500.0f, 500.0f, 0.4f), 3.0f) * Perc(t, 0.003f, 0.13f);
    });
}

// --- clicks, clacks and blasts ---

// Two dry mechanical ticks: the trigger of an empty weapon.
Signal EmptyClick() {
    Noise noise(601);
    Filter first, second;
    return Render(0.12f, [&](float t) {
        const float n = noise.Next();
        const float a = first.Band(n * Perc(t, 0.0005f, 0.002f), 2600.0f, 9.0f);
        // Perc gives 0 for negative time, which keeps the second tick silent for its first 50 ms.
        // The envelope is applied before the filter, so the resonance rings on after the 2 ms
        // burst has gone.
        const float b = second.Band(n * Perc(t - 0.05f, 0.0005f, 0.002f), 1700.0f, 9.0f);
        return 6.0f * (a + 0.8f * b);
    });
}

// Recipes are filled by position in braces, so a field moved or inserted here silently shifts the
// meaning of the numbers in BigBlast and SharpBlast.
struct BlastRecipe {
    float seconds, cutoffStart, cutoffEnd, tau, thumpStart, thumpEnd, thumpTau, crack;
    std::uint32_t seed;
};

// Filtered noise falling in brightness, a sub-bass thump under it and sparse crackle on top.
Signal Blast(const BlastRecipe& r) {
    // Sparks have their own generator because they draw a varying count of values; sharing one
    // would make the roar depend on when sparks fire.
    Noise noise(r.seed), sparks(r.seed + 1);
    Osc thump;
    Filter body, rumble, crackle, crack;
    return Render(r.seconds, [&](float t) {
        const float n = noise.Next();
        const float roar = body.Low(n, Slide(t, r.cutoffStart, r.cutoffEnd, r.seconds * 0.8f), 0.9f) *
                           Perc(t, 0.004f, r.tau);
        const float low = rumble.Low(n, 140.0f, 1.2f) * 2.5f * Perc(t, 0.02f, r.tau * 1.6f);
        const float boom = thump.Next(Slide(t, r.thumpStart, r.thumpEnd, 0.4f)) * Perc(t, 0.003f, r.thumpTau);
        const float fading = std::exp(-t / r.tau);
        // At 44100 samples a second the chance of 0.002 gives about 88 sparks a second at first.
        // It falls with the blast, and the crackle is scaled by the same fade again, so late
        // sparks are both rarer and quieter.
        const float spark = sparks.Uniform() < 0.002f * fading ? sparks.Next() : 0.0f;
        const float crackling = crackle.High(spark, 2500.0f) * 2.0f * fading;
        const float snap = crack.High(n, 3000.0f) * Perc(t, 0.0005f, 0.012f) * r.crack;
        // Soft saturation keeps the blast loud without a lone spike setting its level.
        return std::tanh(2.5f * (roar + low + 0.9f * boom + crackling + snap));
    });
}

Signal BigBlast() { return Blast({1.9f, 3800.0f, 140.0f, 0.45f, 75.0f, 28.0f, 0.32f, 0.6f, 701}); }
// Compared with BigBlast the noise starts brighter and closes sooner, from 9000 to 300 Hz within
// 0.88 s (80 percent of 1.1 s), and the opening snap is weighted 1.6 instead of 0.6.
Signal SharpBlast() { return Blast({1.1f, 9000.0f, 300.0f, 0.2f, 120.0f, 40.0f, 0.12f, 1.6f, 702}); }

// A plasma bolt: a quick upward chirp that settles, over a puff of air.
Signal BoltLaunch() {
    Osc square(Wave::Square), sine;
    Noise noise(801);
    Filter lowpass, puff;
    return Render(0.4f, [&](float t) {
        // Both slides meet at 900 Hz at 0.06 s, so the pitch turns without a jump. It reaches 480
        // Hz at 0.36 s and holds there to the end.
        const float f = t < 0.06f ? Slide(t, 220.0f, 900.0f, 0.06f) : Slide(t - 0.06f, 900.0f, 480.0f, 0.3f);
        const float tone = lowpass.Low(square.Next(f), 3200.0f) * 0.6f + sine.Next(f * 2.0f) * 0.4f;
        const float air = puff.Band(noise.Next(), 1500.0f, 1.5f) * Perc(t, 0.002f, 0.03f) * 2.0f;
        return tone * Perc(t, 0.004f, 0.12f) + air;
    });
}

// A rocket leaving the tube: a thump, then a whoosh whose hiss climbs as it goes.
Signal RocketLaunch() {
    Osc thump;
    Noise noise(901);
    Filter whoosh, rumble;
    return Render(1.0f, [&](float t) {
        // One draw per sample feeds both filters, so whoosh and rumble are two bands of the same
        // noise.
        const float n = noise.Next();
        const float rush = whoosh.Band(n, Slide(t, 350.0f, 2800.0f, 0.7f), 1.6f) * 2.0f * Perc(t, 0.05f, 0.35f);
        const float roar = rumble.Low(n, 320.0f) * 1.5f * Perc(t, 0.01f, 0.25f);
        const float kick = thump.Next(Slide(t, 95.0f, 45.0f, 0.15f)) * Perc(t, 0.002f, 0.07f);
        return rush + roar + kick;
    });
}

// A bell-like partial set: the struck pitch with two inharmonic overtones that die sooner.
float Bell(Osc& a, Osc& b, Osc& c, float f, float t, float tau) {
    // Returning before any Next call leaves the oscillators at their starting phase until the note
    // begins, so a delayed note has the same attack as the first.
    if (t < 0) return 0;
    return a.Next(f) * Perc(t, 0.002f, tau) + 0.35f * b.Next(f * 2.76f) * Perc(t, 0.002f, tau * 0.5f) +
           0.15f * c.Next(f * 5.4f) * Perc(t, 0.001f, tau * 0.25f);
}

// Pickup chime: three rising bell notes.
Signal Chime() {
    // Each note needs three oscillators of its own because the notes overlap: they start at 0,
    // 0.075 and 0.15 s and fade with a time constant of 0.22 s.
    Osc o[9];
    const float notes[3] = {1046.5f, 1318.5f, 1568.0f};
    return Render(0.65f, [&](float t) {
        float sum = 0;
        for (int k = 0; k < 3; ++k) sum += Bell(o[3 * k], o[3 * k + 1], o[3 * k + 2], notes[k], t - 0.075f * k, 0.22f);
        return sum;
    });
}

// Game over: four falling brassy notes, the last one long and wavering.
Signal GameOverJingle() {
    Osc saw(Wave::Saw), vibrato;
    Filter lowpass;
    const float notes[4] = {392.0f, 370.0f, 349.2f, 329.6f};
    // The fifth entry is the end of the last note and equals the rendered length. It lets starts[k
    // + 1] be read for k = 3 as well.
    const float starts[5] = {0.0f, 0.3f, 0.6f, 0.9f, 1.95f};
    return Render(1.95f, [&](float t) {
        int k = 0;
        while (k < 3 && t >= starts[k + 1]) ++k;
        const float local = t - starts[k];
        float f = notes[k];
        // Only the last note wavers. The vibrato grows to its 2 percent over the first 0.2 s,
        // while the pitch sinks to 94 percent, about 310 Hz, after one second.
        if (k == 3) f *= (1.0f + 0.02f * vibrato.Next(5.5f) * std::fmin(1.0f, local / 0.2f)) * Slide(local, 1.0f, 0.94f, 1.0f);
        // The gate shuts 20 ms before the next note starts, so the single saw changes pitch in
        // silence; the first note, for example, sounds from 0.005 to 0.28 s.
        const float gate = Gate(t, starts[k] + 0.005f, starts[k + 1] - 0.02f, 0.03f);
        const float brightness = 500.0f + 2500.0f * Perc(local, 0.03f, 0.15f);
        const float fade = k == 3 ? std::exp(-local / 0.6f) : 1.0f;
        return lowpass.Low(saw.Next(f), brightness, 1.2f) * gate * fade;
    });
}

// A monster dying: a growl sinking in pitch over a wet splat.
Signal MonsterDeath() {
    Osc saw(Wave::Saw), flutter;
    Noise noise(1101);
    Filter formant, lowpass, splat;
    return Render(0.95f, [&](float t) {
        // A 27 Hz flutter of 8 percent and a random jitter of 3 percent roughen the pitch, so the
        // saw growls instead of humming.
        const float f = Slide(t, 190.0f, 42.0f, 0.85f) * (1.0f + 0.08f * flutter.Next(27.0f) + 0.03f * noise.Next());
        const float voice = saw.Next(f);
        const float growl = formant.Band(voice, Slide(t, 700.0f, 280.0f, 0.85f), 3.0f) * 2.0f + lowpass.Low(voice, 400.0f) * 0.6f;
        const float wet = splat.Low(noise.Next(), 1800.0f) * Perc(t, 0.002f, 0.08f) * 1.5f;
        return growl * Perc(t, 0.01f, 0.3f) + wet;
    });
}

// Filled by position as well: length, peak and final pitch in Hz, the three formant centres in Hz,
// then the noise seed.
struct Grunt {
    float seconds, pitchPeak, pitchEnd, f1, f2, f3;
    std::uint32_t seed;
};

// The player hurt: a voiced grunt, a buzzing source shaped by three vowel formants.
Signal HurtGrunt(const Grunt& g) {
    Osc source(Wave::Saw);
    Noise breath(g.seed);
    Filter a, b, c;
    return Render(g.seconds, [&](float t) {
        // The voice scoops up to its peak in 40 ms and then falls for the rest of the sound. With
        // a peak of 175 it runs from about 149 to 175 Hz, then down to pitchEnd.
        const float pitch = t < 0.04f ? Slide(t, g.pitchPeak * 0.85f, g.pitchPeak, 0.04f)
                                      : Slide(t - 0.04f, g.pitchPeak, g.pitchEnd, g.seconds - 0.04f);
        const float s = source.Next(pitch * (1.0f + 0.01f * breath.Next())) + 0.15f * breath.Next();
        // The formants stay fixed while the pitch moves beneath them, which is what makes the buzz
        // read as one vowel. Each filter needs its own state, hence three of them.
        const float vowel = a.Band(s, g.f1, 6.0f) + 0.6f * b.Band(s, g.f2, 8.0f) + 0.25f * c.Band(s, g.f3, 10.0f);
        return vowel * Perc(t, 0.015f, g.seconds * 0.35f);
    });
}

// A hollow plastic clack: a click exciting a few short resonances.
Signal PlasticClack() {
    Noise noise(1501);
    Filter modes[4];
    const float freqs[4] = {720.0f, 1380.0f, 2210.0f, 3450.0f};
    const float gains[4] = {1.0f, 0.8f, 0.6f, 0.4f};
    return Render(0.18f, [&](float t) {
        const float strike = noise.Next() * Perc(t, 0.0003f, 0.0015f);
        float sum = strike * 0.3f;
        // Q drops from 30 to 15 across the modes, so the higher resonances die sooner than the low
        // one.
        for (int k = 0; k < 4; ++k) sum += modes[k].Band(strike, freqs[k], 30.0f - 5.0f * k) * gains[k];
        return sum;
    });
}

// Filled by position; thumpPitch, bandCentre and flutter are in Hz, while sizzle is a plain gain.
struct Impact {
    float seconds, thumpPitch, bandCentre, sizzle, flutter;
    std::uint32_t seed;
};

// The beam striking a monster: a soft thump, a slap of mid noise and a short sizzle.
Signal MonsterHit(const Impact& m) {
    Osc thump;
    Noise noise(m.seed);
    Filter slap, sizzle;
    return Render(m.seconds, [&](float t) {
        const float n = noise.Next();
        const float body = thump.Next(Slide(t, m.thumpPitch, m.thumpPitch * 0.5f, 0.1f)) * Perc(t, 0.002f, 0.06f);
        // The slap's band sinks as it dies: a wet smack rather than a knock.
        const float centre = Slide(t, m.bandCentre * 1.5f, m.bandCentre * 0.6f, 0.08f);
        const float mid = slap.Band(n, centre, 3.0f) * 2.5f * Perc(t, 0.001f, 0.045f);
        // The tremolo factor swings between 0 and 1, so the hiss is cut fully at each trough. It
        // is computed from t alone and needs no oscillator; at 70 Hz over 0.22 s it makes about 15
        // pulses.
        const float hiss = sizzle.High(n, 4000.0f) * m.sizzle * Perc(t, 0.01f, m.seconds * 0.25f) *
                           (0.5f + 0.5f * std::sin(kTwoPi * m.flutter * t));
        return body + mid + hiss;
    });
}

// A missile burning out: a sputtering hiss with a faint falling whine.
Signal Fizzle() {
    Noise noise(2201), gate(2202);
    Osc whine;
    Filter hiss, sputter;
    return Render(0.7f, [&](float t) {
        // Noise below 25 Hz drifts slowly and is weak, so it is amplified and centred on 0.5
        // before clamping. The result is a random, irregular gate that moves the hiss between 40
        // and 100 percent of its level.
        const float chop = Clamp(sputter.Low(gate.Next(), 25.0f) * 8.0f + 0.5f);
        const float air = hiss.High(noise.Next(), 3000.0f) * (0.4f + 0.6f * chop);
        const float tone = 0.25f * whine.Next(Slide(t, 1300.0f, 280.0f, 0.65f));
        return (air + tone) * Perc(t, 0.01f, 0.25f);
    });
}

// Finish works in place on this function's own copy, which is then moved out. Since it rescales
// the peak, the gains inside a recipe set only the balance of its parts, not how loud one sound is
// against another.
SoundFile Named(const char* name, Signal samples) {
    Finish(samples);
    return {name, std::move(samples)};
}

} // namespace

// Slots outside the cases return an empty name and no samples. A new case also needs kSoundSlots
// raised, or MakeSounds will not reach it.
SoundFile MakeSound(int slot) {
    switch (slot) {
    case 0: return Named("Shoot1.wav", BeamSaw());
    case 1: return Named("Shoot2.wav", BeamWarble());
    case 2: return Named("Shoot3.wav", BeamFm());
    case 3: return Named("Shoot4.wav", BeamHiss());
    case 4: return Named("Shoot5.wav", BeamBuzz());
    case 5: return Named("duck.wav", EmptyClick());
    case 6: return Named("Expl.wav", BigBlast());
    case 7: return Named("FIRE2.wav", BoltLaunch());
    case 8: return Named("FIRE1.wav", RocketLaunch());
    case 9: return Named("GOODS.wav", Chime());
    case 10: return Named("looser.wav", GameOverJingle());
    case 11: return Named("MDeath.wav", MonsterDeath());
    case 12: return Named("pica1.wav", HurtGrunt({0.3f, 175.0f, 115.0f, 640.0f, 1190.0f, 2390.0f, 1201}));
    case 13: return Named("pica2.wav", HurtGrunt({0.36f, 150.0f, 95.0f, 730.0f, 1090.0f, 2440.0f, 1202}));
    case 14: return Named("pica3.wav", HurtGrunt({0.42f, 200.0f, 125.0f, 570.0f, 840.0f, 2410.0f, 1203}));
    case 15: return Named("PLASTIC.wav", PlasticClack());
    // Read through Impact: 0.22 s long, a thump from 140 to 70 Hz, a slap band sinking from 1350
    // to 540 Hz, sizzle gain 0.25 and a 70 Hz flutter.
    case 16: return Named("PMon1.wav", MonsterHit({0.22f, 140.0f, 900.0f, 0.25f, 70.0f, 1601}));
    case 17: return Named("PMon2.wav", MonsterHit({0.26f, 180.0f, 1300.0f, 0.35f, 45.0f, 1602}));
    case 18: return Named("PMon3.wav", MonsterHit({0.3f, 110.0f, 650.0f, 0.15f, 90.0f, 1603}));
    case 19: return Named("PMon4.wav", MonsterHit({0.2f, 230.0f, 1900.0f, 0.3f, 110.0f, 1604}));
    case 20: return Named("PMon5.wav", MonsterHit({0.34f, 160.0f, 1100.0f, 0.45f, 30.0f, 1605}));
    case 21: return Named("Expl2.wav", SharpBlast());
    case 22: return Named("exp.wav", Fizzle());
    default: return {};
    }
}

std::vector<SoundFile> MakeSounds() {
    std::vector<SoundFile> sounds;
    for (int slot = 0; slot < kSoundSlots; ++slot) sounds.push_back(MakeSound(slot));
    return sounds;
}

} // namespace assetgen
