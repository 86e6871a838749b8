// The one number reader: what it takes, each kind of text it refuses, and the edges of its ranges.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "record/numbers.h"

namespace game {
namespace {

// Runs two tables of texts through ParseWholeNumber and ParseRealNumber, and a last test probes
// the edges of a real range. Each row pairs a text and a range with the fault the reader must
// report and, where there is none, the value it must store. Both loops also check that a refusal
// leaves the caller's variable as it was. The tables hold views of the strings built ahead of
// them, so those strings have to stay defined above the tables.
constexpr WholeRange kStartCounts = {0, kMaxStartCount};
constexpr WholeRange kSigned = {-100000, 100000};
// No long lies outside this range, so OutOfRange against it can only come from a text too big to
// be a long.
constexpr WholeRange kEveryLong = {LONG_MIN, LONG_MAX};
// The edges of a long as text, and one past each: a long has 64 bits here, 32 in WebAssembly.
const std::string kLongMax = std::to_string(LONG_MAX), kLongMin = std::to_string(LONG_MIN);
// The sum is done in unsigned long because LONG_MAX + 1 overflows a signed long, which is
// undefined.
const std::string kPastLongMax = std::to_string(static_cast<unsigned long>(LONG_MAX) + 1);
// LONG_MIN lies LONG_MAX + 1 below zero, so one past it is LONG_MAX + 2 behind a minus:
// -9223372036854775809 with 64 bits.
const std::string kPastLongMin = "-" + std::to_string(static_cast<unsigned long>(LONG_MAX) + 2);

struct WholeCase {
    // A view carries its own length; a plain C string would end at the first NUL and hide what
    // follows it.
    std::string_view text;
    WholeRange range;
    NumberFault fault;
    long value; // when there is no fault
};

// A minus is a Sign fault where the range has no negative numbers: -1 and even -0 against
// kStartCounts, while -100000 passes in kSigned. A plus is refused in both. The literal with a NUL
// inside is split because \0 followed by 3 would be read as the single escape \03; joined, its 4
// bytes are 1, 2, NUL and 3.
const WholeCase kWholeCases[] = {
    {"0", kStartCounts, NumberFault::None, 0},
    {"65535", kStartCounts, NumberFault::None, 65535},
    {"007", kStartCounts, NumberFault::None, 7},
    {"-100000", kSigned, NumberFault::None, -100000},
    {"100000", kSigned, NumberFault::None, 100000},
    {kLongMax, kEveryLong, NumberFault::None, LONG_MAX},
    {kLongMin, kEveryLong, NumberFault::None, LONG_MIN},
    {"", kStartCounts, NumberFault::Empty, 0},
    {std::string_view("12\0"
                      "3",
                      4),
     kStartCounts, NumberFault::EmbeddedNul, 0},
    {std::string_view("7\0", 2), kStartCounts, NumberFault::EmbeddedNul, 0},
    {"+5", kStartCounts, NumberFault::Sign, 0},
    {"+5", kSigned, NumberFault::Sign, 0},
    {"-1", kStartCounts, NumberFault::Sign, 0},
    {"-0", kStartCounts, NumberFault::Sign, 0},
    {"12x", kStartCounts, NumberFault::NotANumber, 0},
    {" 5", kStartCounts, NumberFault::NotANumber, 0},
    {"5 ", kStartCounts, NumberFault::NotANumber, 0},
    {"0x10", kStartCounts, NumberFault::NotANumber, 0},
    {"1.0", kStartCounts, NumberFault::NotANumber, 0},
    {"1e3", kStartCounts, NumberFault::NotANumber, 0},
    {"-", kSigned, NumberFault::NotANumber, 0},
    {"--5", kSigned, NumberFault::NotANumber, 0},
    {"-+5", kSigned, NumberFault::NotANumber, 0},
    {"65536", kStartCounts, NumberFault::OutOfRange, 0},
    {"-100001", kSigned, NumberFault::OutOfRange, 0},
    {"100001", kSigned, NumberFault::OutOfRange, 0},
    {kPastLongMax, kEveryLong, NumberFault::OutOfRange, 0},
    {kPastLongMin, kEveryLong, NumberFault::OutOfRange, 0},
    {"99999999999999999999999", kStartCounts, NumberFault::OutOfRange, 0},
};

TEST(NumberReader, WholeNumbers) {
    for (const WholeCase& c : kWholeCases) {
        const std::string shown(c.text);
        // No row expects -42, so a reader that stored 0 or half a number before refusing would be
        // caught.
        long value = -42;
        EXPECT_EQ(ParseWholeNumber(c.text, c.range, value), c.fault) << "'" << shown << "'";
        EXPECT_EQ(value, c.fault == NumberFault::None ? c.value : -42)
            << "'" << shown << "': a refused text leaves the value alone";
    }
}

constexpr RealRange kSensitivity = kMouseSensitivityRange;

struct RealCase {
    std::string_view text;
    RealRange range;
    NumberFault fault;
    double value; // when there is no fault
};

// Overflow and underflow both count as OutOfRange: 1e-400 is not rounded to 0, though 0 lies
// inside kAnyFiniteReal. 0.10000000000000002 is the next double above 0.1, so it tests the upper
// edge a single step past it.
const RealCase kRealCases[] = {
    {"0.003", kSensitivity, NumberFault::None, 0.003},
    {"0.1", kSensitivity, NumberFault::None, 0.1},
    {"1e-05", kSensitivity, NumberFault::None, 1e-05},
    {".5", kAnyFiniteReal, NumberFault::None, 0.5},
    {"5.", kAnyFiniteReal, NumberFault::None, 5.0},
    {"-12.25", kAnyFiniteReal, NumberFault::None, -12.25},
    {"1E+20", kAnyFiniteReal, NumberFault::None, 1e20},
    {"1.7976931348623157e308", kAnyFiniteReal, NumberFault::None, 1.7976931348623157e308},
    {"", kSensitivity, NumberFault::Empty, 0},
    {std::string_view("0.0\0"
                      "1",
                      5),
     kSensitivity, NumberFault::EmbeddedNul, 0},
    {"+0.003", kSensitivity, NumberFault::Sign, 0},
    {"-0.003", kSensitivity, NumberFault::Sign, 0},
    {"+1", kAnyFiniteReal, NumberFault::Sign, 0},
    {"nan", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"inf", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"-inf", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"0x1p-3", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"0.003x", kSensitivity, NumberFault::NotANumber, 0},
    {" 0.003", kSensitivity, NumberFault::NotANumber, 0},
    {".", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"-.", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"1e", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"1e+", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"1.2.3", kAnyFiniteReal, NumberFault::NotANumber, 0},
    {"0", kSensitivity, NumberFault::OutOfRange, 0},
    {"0.10000000000000002", kSensitivity, NumberFault::OutOfRange, 0},
    {"1e999", kAnyFiniteReal, NumberFault::OutOfRange, 0},
    {"-1e999", kAnyFiniteReal, NumberFault::OutOfRange, 0},
    {"1e-400", kAnyFiniteReal, NumberFault::OutOfRange, 0},
};

TEST(NumberReader, RealNumbers) {
    for (const RealCase& c : kRealCases) {
        const std::string shown(c.text);
        double value = -42;
        EXPECT_EQ(ParseRealNumber(c.text, c.range, value), c.fault) << "'" << shown << "'";
        EXPECT_EQ(value, c.fault == NumberFault::None ? c.value : -42)
            << "'" << shown << "': a refused text leaves the value alone";
    }
}

// The closed lower edge is taken, the open one is not; the upper edge is always taken.
TEST(NumberReader, RealRangeEdges) {
    double value = 0;
    EXPECT_EQ(ParseRealNumber("-2", {-2, 2, true}, value), NumberFault::None);
    EXPECT_EQ(value, -2);
    EXPECT_EQ(ParseRealNumber("-2", {-2, 2, false}, value), NumberFault::OutOfRange);
    EXPECT_EQ(ParseRealNumber("2", {-2, 2, false}, value), NumberFault::None);
    EXPECT_EQ(value, 2);
    // The next double above 2: the smallest step past the edge is already refused.
    EXPECT_EQ(ParseRealNumber("2.0000000000000004", {-2, 2, false}, value), NumberFault::OutOfRange);
}

} // namespace
} // namespace game
