// The number reader: the form is checked here, character by character, and only then handed to the C
// library for the value, so that spaces, signs and words strtol and strtod would let through are refused.
#include "record/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The position after a run of digits starting at `at`.
size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The checks every number shares before its own form: text, no NUL, and a sign only where allowed.
// `digitsFrom` is where the number proper starts (after an allowed '-').
NumberFault CheckStart(std::string_view text, bool negativeAllowed, size_t& digitsFrom) {
    if (text.empty()) return NumberFault::Empty;
    if (text.find('\0') != std::string_view::npos) return NumberFault::EmbeddedNul;
    digitsFrom = 0;
    if (text[0] == '+') return NumberFault::Sign;
    if (text[0] == '-') {
        if (!negativeAllowed) return NumberFault::Sign;
        digitsFrom = 1;
    }
    return NumberFault::None;
}

// Digits with an optional point (at least one digit), then an optional exponent with its own sign.
bool IsDecimalForm(std::string_view text, size_t at) {
    const size_t whole = SkipDigits(text, at);
    size_t end = whole;
    size_t digits = whole - at;
    if (end < text.size() && text[end] == '.') {
        const size_t fraction = SkipDigits(text, end + 1);
        digits += fraction - end - 1;
        end = fraction;
    }
    if (digits == 0) return false;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        end = SkipDigits(text, exponent);
        if (end == exponent) return false;
    }
    return end == text.size();
}

bool InRange(double value, const RealRange& range) {
    const bool aboveMinimum = range.minimumIncluded ? value >= range.minimum : value > range.minimum;
    return aboveMinimum && value <= range.maximum;
}

} // namespace

NumberFault ParseWholeNumber(std::string_view text, WholeRange range, long& value) {
    size_t digitsFrom = 0;
    const NumberFault fault = CheckStart(text, range.minimum < 0, digitsFrom);
    if (fault != NumberFault::None) return fault;
    if (digitsFrom == text.size() || SkipDigits(text, digitsFrom) != text.size())
        return NumberFault::NotANumber;
    const std::string terminated(text);
    errno = 0;
    const long number = std::strtol(terminated.c_str(), nullptr, 10);
    if (errno == ERANGE || number < range.minimum || number > range.maximum) return NumberFault::OutOfRange;
    value = number;
    return NumberFault::None;
}

NumberFault ParseRealNumber(std::string_view text, RealRange range, double& value) {
    size_t digitsFrom = 0;
    const NumberFault fault = CheckStart(text, range.minimum < 0, digitsFrom);
    if (fault != NumberFault::None) return fault;
    if (!IsDecimalForm(text, digitsFrom)) return NumberFault::NotANumber;
    const std::string terminated(text);
    errno = 0;
    const double number = std::strtod(terminated.c_str(), nullptr);
    // Too large becomes infinite and too small loses its precision: neither is the number written.
    if (errno == ERANGE || !std::isfinite(number) || !InRange(number, range)) return NumberFault::OutOfRange;
    value = number;
    return NumberFault::None;
}

} // namespace game
