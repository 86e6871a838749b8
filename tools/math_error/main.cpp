// math_error: how far the game's own sine, cosine and exponential are from the true values, and the C
// library's beside them, over ranges of arguments; exits 1 when one of the game's is off by a unit in the
// last place or more, or when its table of 2/pi's bits is wrong.
//   math_error [--samples N]   (N arguments a range, 1000000 by default)
#include <mpfr.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "math/library_math.h"
#include "math/own_math.h"

namespace {

constexpr mpfr_prec_t kPrecision = 200;

// The arguments are drawn by a generator of the tool's own (splitmix64), the same every run.
struct Draws {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Evenly between low and high.
    double Uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(Next() >> 11) * 0x1p-53);
    }
    // Evenly in the exponent, with either sign: arguments across many powers of two.
    double Spread(double lowPower, double highPower) {
        const double v = std::exp2(Uniform(lowPower, highPower));
        return (Next() & 1) ? -v : v;
    }
};

using Mine = double (*)(double);
using Exact = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The error of `value` against the true f(x), in units in the last place of the true value as a double.
double UnitsOff(double value, double x, Exact exact) {
    mpfr_t arg, truth, diff;
    mpfr_inits2(kPrecision, arg, truth, diff, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(arg, x, MPFR_RNDN);
    exact(truth, arg, MPFR_RNDN);
    double units = 0;
    if (std::isinf(value) || mpfr_zero_p(truth)) {
        units = (std::isinf(value) && mpfr_inf_p(truth)) || value == 0 ? 0 : 1e9;
    } else {
        mpfr_sub_d(diff, truth, value, MPFR_RNDN);
        mpfr_abs(diff, diff, MPFR_RNDN);
        // The truth is m 2^e with m in [1/2, 1): a double's last place there is 2^(e - 53), 2^-1074 at least.
        long exponent = mpfr_get_exp(truth) - 53;
        if (exponent < -1074) exponent = -1074;
        mpfr_div_2si(diff, diff, exponent, MPFR_RNDN);
        units = mpfr_get_d(diff, MPFR_RNDN);
    }
    mpfr_clears(arg, truth, diff, static_cast<mpfr_ptr>(nullptr));
    return units;
}

struct Range {
    const char* name;
    std::vector<double> arguments;
};

struct Function {
    const char* name;
    Mine own;
    Mine library;
    Exact exact;
    std::vector<Range> ranges;
};

std::vector<double> UniformArguments(Draws& draws, int count, double low, double high) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(draws.Uniform(low, high));
    return out;
}

std::vector<double> SpreadArguments(Draws& draws, int count, double lowPower, double highPower) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(draws.Spread(lowPower, highPower));
    return out;
}

// The doubles nearest to whole multiples of pi/2, where the reduction cancels most: each multiple k pi/2
// rounded, and its neighbours.
std::vector<double> NearHalfPiMultiples(int count) {
    std::vector<double> out;
    mpfr_t v;
    mpfr_init2(v, kPrecision);
    for (int k = 1; static_cast<int>(out.size()) < count; ++k) {
        mpfr_const_pi(v, MPFR_RNDN);
        mpfr_mul_si(v, v, k, MPFR_RNDN);
        mpfr_div_2ui(v, v, 1, MPFR_RNDN);
        const double nearest = mpfr_get_d(v, MPFR_RNDN);
        out.push_back(nearest);
        out.push_back(std::nextafter(nearest, 0.0));
        out.push_back(-std::nextafter(nearest, 1e300));
    }
    mpfr_clear(v);
    // The double known to lie nearest a multiple of pi/2 of all.
    out.push_back(std::ldexp(6381956970095103.0, 797));
    return out;
}

// True when every word of the table is 2/pi's: the large arguments are reduced by them.
bool TwoOverPiBitsRight() {
    mpfr_t v;
    mpfr_init2(v, 32 * game::kTwoOverPiWords + 64);
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_ui_div(v, 2, v, MPFR_RNDN);
    bool right = true;
    for (int i = 0; i < game::kTwoOverPiWords; ++i) {
        mpfr_mul_2ui(v, v, 32, MPFR_RNDN);
        const unsigned long word = mpfr_get_ui(v, MPFR_RNDZ);
        mpfr_sub_ui(v, v, word, MPFR_RNDN);
        if (word != game::kTwoOverPiBits[i]) {
            std::printf("the word %d of 2/pi's bits is %08" PRIx32 ", not %08lx\n", i, game::kTwoOverPiBits[i], word);
            right = false;
        }
    }
    mpfr_clear(v);
    return right;
}

int SamplesFrom(int argc, char** argv) {
    if (argc == 1) return 1000000;
    if (argc == 3 && std::strcmp(argv[1], "--samples") == 0) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (*end == '\0' && n > 0 && n <= 100000000) return static_cast<int>(n);
    }
    std::fprintf(stderr, "usage: math_error [--samples N]   (N from 1 to 100000000)\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    const int samples = SamplesFrom(argc, argv);
    Draws draws;
    const double pi = 0x1.921fb54442d18p+1;
    std::vector<Function> functions = {
        {"sin", game::OwnSin, game::LibrarySin, mpfr_sin, {}},
        {"cos", game::OwnCos, game::LibraryCos, mpfr_cos, {}},
        {"exp", game::OwnExp, game::LibraryExp, mpfr_exp, {}},
    };
    for (int f = 0; f < 2; ++f) {
        std::vector<Range>& r = functions[f].ranges;
        r.push_back({"[-pi/4, pi/4]", UniformArguments(draws, samples, -pi / 4, pi / 4)});
        r.push_back({"[-2pi, 2pi] (view angles, tilts)", UniformArguments(draws, samples, -2 * pi, 2 * pi)});
        r.push_back({"[-100, 100] (terrain warp)", UniformArguments(draws, samples, -100, 100)});
        r.push_back({"2^-30 to 2^19 (three-part reduction)", SpreadArguments(draws, samples, -30, 19)});
        r.push_back({"2^19 to 2^1023 (bits of 2/pi)", SpreadArguments(draws, samples, 19, 1023)});
        r.push_back({"nearest to k pi/2", NearHalfPiMultiples(samples)});
    }
    std::vector<Range>& e = functions[2].ranges;
    e.push_back({"[-ln2/2, ln2/2]", UniformArguments(draws, samples, -0.35, 0.35)});
    e.push_back({"[-20, 20]", UniformArguments(draws, samples, -20, 20)});
    e.push_back({"[-708, 709.78] (normal results)", UniformArguments(draws, samples, -708, 709.78)});
    e.push_back({"[-745, -708] (results below 2^-1022)", UniformArguments(draws, samples, -745, -708)});

    bool within = TwoOverPiBitsRight();
    std::printf("%-4s %-40s %10s %14s %14s %12s\n", "", "arguments", "samples", "own: max ulp", "C lib: max ulp",
                "own at");
    for (const Function& fn : functions) {
        for (const Range& range : fn.ranges) {
            double worstOwn = 0, worstLibrary = 0, worstAt = 0;
            for (double x : range.arguments) {
                const double own = UnitsOff(fn.own(x), x, fn.exact);
                const double library = UnitsOff(fn.library(x), x, fn.exact);
                if (own > worstOwn) {
                    worstOwn = own;
                    worstAt = x;
                }
                if (library > worstLibrary) worstLibrary = library;
            }
            // Below 2^-1022 the last place is 2^-1074 whatever the size: a subnormal result only rounds once.
            if (worstOwn >= 1) within = false;
            std::printf("%-4s %-40s %10zu %14.4f %14.4f %12.6g\n", fn.name, range.name, range.arguments.size(),
                        worstOwn, worstLibrary, worstAt);
        }
    }
    std::printf("%s\n", within ? "every result within one unit in the last place"
                               : "SOME RESULT IS A UNIT IN THE LAST PLACE OFF OR MORE");
    return within ? 0 : 1;
}
