// The game's own sine, cosine and exponential. Every constant is written in hexadecimal, so that no decimal
// conversion can differ, and every step is one rounded IEEE operation (the build forbids fused
// multiply-adds): the bits come out the same wherever the game is built.
//
// The sine and cosine reduce the argument by the nearest multiple of pi/2, carried in two doubles, then sum
// the Taylor series of the sine or cosine on at most about pi/4 far enough that the terms left out are below
// 2^-63 of the result. The exponential takes out the nearest multiple of ln 2, sums its series on at most
// half of ln 2 and scales the result by the power of two.
#include "math/own_math.h"

#include <cstring>

namespace game {

// 2/pi in binary after the point: the words of a 1300-bit computation of 2/pi, most significant first.
const std::uint32_t kTwoOverPiBits[kTwoOverPiWords] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

namespace {

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
// pi/2 as a double and the rest of it.
constexpr double kHalfPiHigh = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;
// pi/2 in three parts of 33 bits and the rest: a whole number below 2^20 times each part is exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
constexpr double kHalfPi3Rest = 0x1.b839a252049c1p-104;
// Below this the three parts reduce exactly; at and above it the bits of 2/pi do.
constexpr double kThreePartLimit = 0x1p19;
// Below this the sine is the argument and the cosine 1, each rounded.
constexpr double kTinyAngle = 0x1p-27;

// 1/n! for the series, rounded to nearest.
constexpr double kInverseFactorial[22] = {
    0x1p+0,                0x1p+0,                0x1p-1,                0x1.5555555555555p-3,
    0x1.5555555555555p-5,  0x1.1111111111111p-7,  0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-13,
    0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19, 0x1.27e4fb7789f5cp-22, 0x1.ae64567f544e4p-26,
    0x1.1eed8eff8d898p-29, 0x1.6124613a86d09p-33, 0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-41,
    0x1.ae7f3e733b81fp-45, 0x1.952c77030ad4ap-49, 0x1.6827863b97d97p-53, 0x1.2f49b46814157p-57,
    0x1.e542ba4020225p-62, 0x1.71b8ef6dcf572p-66,
};

constexpr double kOneOverLn2 = 0x1.71547652b82fep+0;
// ln 2 in a part of 32 bits (a whole number below 2^11 times it is exact) and the rest.
constexpr double kLn2High = 0x1.62e42ffp-1;
constexpr double kLn2Low = -0x1.718432a1b0e26p-35;
// ln of the largest double, and ln of half the smallest: beyond them the exponential is infinite or 0.
constexpr double kExpOverflow = 0x1.62e42fefa39efp+9;
constexpr double kExpUnderflow = -0x1.74910d52d3052p+9;

std::uint64_t BitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

double Absolute(double x) { return FromBits(BitsOf(x) & ~(1ull << 63)); }

// 2^n for n from -1022 to 1023, built from its bits.
double PowerOfTwo(int n) { return FromBits(static_cast<std::uint64_t>(n + 1023) << 52); }

// The whole number nearest to v, halves away from zero (|v| far below 2^62): v + 1/2 cut to a whole number.
double NearestWhole(double v) {
    if (v >= 0) return static_cast<double>(static_cast<long long>(v + 0.5));
    return -static_cast<double>(static_cast<long long>(0.5 - v));
}

// a + b as the rounded sum and its rounding error, exactly (six plain operations, no condition on a, b).
void TwoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    error = (a - aPart) + (b - bPart);
}

// a in two halves of 26 bits at most, whose products with each other are exact.
void SplitHalves(double a, double& high, double& low) {
    const double c = 0x1.0000002p+27 * a; // 2^27 + 1
    high = c - (c - a);
    low = a - high;
}

// a * b as the rounded product and its rounding error, exactly, without a fused multiply-add.
void TwoProduct(double a, double b, double& product, double& error) {
    product = a * b;
    double ah, al, bh, bl;
    SplitHalves(a, ah, al);
    SplitHalves(b, bh, bl);
    error = ((ah * bh - product) + ah * bl + al * bh) + al * bl;
}

// The sine of x + tail, |x| at most a little over pi/4, tail far below x's last bit.
double SinNear(double x, double tail) {
    // The sine of a tiny angle is the angle, -0 too.
    if (Absolute(x) < kTinyAngle) return tail == 0 ? x : x + tail;
    const double z = x * x;
    const double* c = kInverseFactorial;
    // -1/3! + z/5! - z^2/7! ... down to z^8/19!
    const double series =
        -c[3] + z * (c[5] + z * (-c[7] + z * (c[9] + z * (-c[11] + z * (c[13] + z * (-c[15] + z * (c[17] + z * -c[19])))))));
    // sin(x + t) = sin x + t cos x, and cos x is 1 - x^2/2 to the bits a tail can reach.
    return x + (x * z * series + tail * (1 - 0.5 * z));
}

// The cosine of x + tail, |x| at most a little over pi/4, tail far below x's last bit.
double CosNear(double x, double tail) {
    if (Absolute(x) < kTinyAngle) return 1.0;
    // x^2 exactly in two parts: 1 - x^2/2 is most of the cosine, so its rounding counts.
    double z, zRest;
    TwoProduct(x, x, z, zRest);
    const double halfZ = 0.5 * z;
    const double w = 1 - halfZ;
    const double* c = kInverseFactorial;
    // 1/4! - z/6! + ... + z^7/18!
    const double series =
        c[4] + z * (-c[6] + z * (c[8] + z * (-c[10] + z * (c[12] + z * (-c[14] + z * (c[16] + z * -c[18]))))));
    // (1 - w) - halfZ is exactly the rounding of w; cos(x + t) = cos x - t sin x, and sin x is x here.
    return w + ((((1 - w) - halfZ) - 0.5 * zRest) + (z * z * series - x * tail));
}

// x less its nearest multiple k of pi/2, |x| below 2^19: the parts of pi/2 times k are exact, and the
// differences are carried with their rounding errors.
int ReduceByThreeParts(double x, double& hi, double& lo) {
    const double k = NearestWhole(x * kTwoOverPi);
    const double y = x - k * kHalfPi1;
    double s1, e1, s2, e2;
    TwoSum(y, -(k * kHalfPi2), s1, e1);
    TwoSum(s1, -(k * kHalfPi3), s2, e2);
    const double rest = (e1 + e2) - k * kHalfPi3Rest;
    hi = s2 + rest;
    lo = (s2 - hi) + rest;
    return static_cast<int>(static_cast<long long>(k) & 3);
}

// 32 bits of 2/pi from bit `first` after the point (1 is the first).
std::uint32_t TwoOverPiBitsFrom(int first) {
    const int word = (first - 1) / 32;
    const int shift = (first - 1) % 32;
    const std::uint32_t high = kTwoOverPiBits[word];
    if (shift == 0) return high;
    return (high << shift) | (kTwoOverPiBits[word + 1] >> (32 - shift));
}

// A whole number of 256 bits, least significant word first.
struct Wide {
    std::uint32_t word[8] = {};

    int Bit(int index) const { return static_cast<int>((word[index / 32] >> (index % 32)) & 1u); }
    // The `count` bits (at most 64) that end at bit `top`; bits below 0 are zeros.
    std::uint64_t BitsEndingAt(int top, int count) const {
        std::uint64_t value = 0;
        for (int i = top; i > top - count; --i) value = (value << 1) | static_cast<std::uint64_t>(i >= 0 ? Bit(i) : 0);
        return value;
    }
    int TopBit() const {
        for (int i = 255; i >= 0; --i)
            if (Bit(i)) return i;
        return -1;
    }
    // Keeps the low `bits` bits.
    void KeepLow(int bits) {
        for (int i = 0; i < 8; ++i) {
            if (bits >= 32 * (i + 1)) continue;
            const int keep = bits - 32 * i;
            word[i] = keep <= 0 ? 0 : word[i] & ((1u << keep) - 1);
        }
    }
    // 2^bits less this number (below 2^bits), modulo 2^bits.
    void NegateLow(int bits) {
        std::uint64_t carry = 1;
        for (std::uint32_t& w : word) {
            const std::uint64_t sum = static_cast<std::uint64_t>(~w) + carry;
            w = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        KeepLow(bits);
    }
};

// x less its nearest multiple of pi/2 for |x| from 2^19 to the largest double: x times the bits of 2/pi that
// matter (those before make whole multiples of 4, those far after cannot reach the result's bits), in
// whole numbers, then the fraction back into two doubles and times pi/2.
int ReduceByBitsOfTwoOverPi(double x, double& hi, double& lo) {
    const std::uint64_t bits = BitsOf(x);
    // |x| = m 2^e with m a whole number of 53 bits: x is normal here.
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    // Bits of 2/pi from `first` on, 192 of them: the product m 2^e (2/pi) mod 4 is known to 2^-140.
    constexpr int kWindowWords = 6;
    const int first = e - 1 > 1 ? e - 1 : 1;
    std::uint32_t window[kWindowWords]; // least significant word first
    for (int j = 0; j < kWindowWords; ++j) window[kWindowWords - 1 - j] = TwoOverPiBitsFrom(first + 32 * j);
    const std::uint32_t factor[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    Wide product;
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < kWindowWords; ++j) {
            const std::uint64_t t =
                static_cast<std::uint64_t>(factor[i]) * window[j] + product.word[i + j] + carry;
            product.word[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product.word[i + kWindowWords] = static_cast<std::uint32_t>(carry);
    }
    // x (2/pi) = product 2^-point: the quadrant is the two bits above the point.
    const int point = first + 32 * kWindowWords - 1 - e;
    int quadrant = product.Bit(point) + 2 * product.Bit(point + 1);
    product.KeepLow(point);
    // A fraction of a half or more goes to the next quadrant, leaving a fraction below nothing.
    const bool roundedUp = product.Bit(point - 1) != 0;
    if (roundedUp) {
        product.NegateLow(point);
        ++quadrant;
    }
    const int top = product.TopBit();
    if (top < 0) {
        hi = lo = 0;
    } else {
        // The fraction's first 106 bits as two doubles, then times pi/2 carried in two doubles.
        const double fHigh = static_cast<double>(product.BitsEndingAt(top, 53)) * PowerOfTwo(top - 52 - point);
        const double fLow = static_cast<double>(product.BitsEndingAt(top - 53, 53)) * PowerOfTwo(top - 105 - point);
        double p, pError;
        TwoProduct(fHigh, kHalfPiHigh, p, pError);
        pError += fHigh * kHalfPiLow + fLow * kHalfPiHigh;
        hi = p + pError;
        lo = (p - hi) + pError;
    }
    if (roundedUp) {
        hi = -hi;
        lo = -lo;
    }
    if (bits >> 63) {
        hi = -hi;
        lo = -lo;
        quadrant = -quadrant;
    }
    return quadrant & 3;
}

// The sine (cosine false) or the cosine (true) of x reduced to quadrant and hi + lo.
double SinOrCos(double x, bool cosine) {
    if (x != x || Absolute(x) == FromBits(0x7FF0000000000000ull)) return x - x; // NaN
    double hi, lo;
    const int quadrant = (ReduceByHalfPi(x, hi, lo) + (cosine ? 1 : 0)) & 3;
    switch (quadrant) {
    case 0: return SinNear(hi, lo);
    case 1: return CosNear(hi, lo);
    case 2: return -SinNear(hi, lo);
    default: return -CosNear(hi, lo);
    }
}

// v times 2^k, for v between a half and 2 and k from -1075 to 1024: scaled in two steps at the ends of the
// range, so that only the last step rounds.
double ScaleByPowerOfTwo(double v, int k) {
    if (k > 1023) return v * 2.0 * PowerOfTwo(k - 1);
    if (k < -1022) return v * PowerOfTwo(k + 600) * PowerOfTwo(-600);
    return v * PowerOfTwo(k);
}

} // namespace

int ReduceByHalfPi(double x, double& hi, double& lo) {
    const double size = Absolute(x);
    if (size <= kQuarterPi) {
        hi = x;
        lo = 0;
        return 0;
    }
    if (size < kThreePartLimit) return ReduceByThreeParts(x, hi, lo);
    return ReduceByBitsOfTwoOverPi(x, hi, lo);
}

double OwnSin(double x) { return SinOrCos(x, false); }

double OwnCos(double x) {
    // The cosine is the sine a quadrant on; near zero it is its own series, which keeps cos 0 exactly 1.
    if (Absolute(x) <= kQuarterPi) return CosNear(x, 0);
    return SinOrCos(x, true);
}

double OwnExp(double x) {
    if (x != x) return x + x;
    if (x > kExpOverflow) return FromBits(0x7FF0000000000000ull);
    if (x < kExpUnderflow) return 0.0;
    // x = k ln 2 + r + tail, |r| at most about ln 2 / 2: k ln2High is exact, and so is x less it.
    const double k = NearestWhole(x * kOneOverLn2);
    const double high = x - k * kLn2High;
    const double low = k * kLn2Low;
    const double r = high - low;
    const double tail = (high - r) - low;
    const double* c = kInverseFactorial;
    // 1/2! + r/3! + ... + r^13/15!
    double series = c[15];
    for (int n = 14; n >= 2; --n) series = c[n] + r * series;
    // exp(r + tail) = 1 + r + r^2 (series) + tail exp(r); 1 + r is carried with its rounding.
    double sum, sumError;
    TwoSum(1.0, r, sum, sumError);
    const double value = sum + (sumError + (r * r * series + tail * (1 + r)));
    return ScaleByPowerOfTwo(value, static_cast<int>(k));
}

} // namespace game
