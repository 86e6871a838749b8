// Quoting bad input: a few bytes of it, each shown as itself or as \xNN.
#include "text/quote.h"

namespace game {

namespace {

// The parameter is unsigned so that bytes from 0x80 up compare above 0x7F and get escaped. A quote
// mark or a backslash in the input passes unescaped.
bool ShowsAsItself(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Two digits are written even for small values: 0x0A gives \x0A, the four characters QuoteWithin
// counts.
void AppendEscaped(std::string& out, unsigned char c) {
    const char* const digits = "0123456789ABCDEF";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
}

} // namespace

std::string QuoteForMessage(std::string_view text, std::size_t shownBytes) {
    const bool cut = text.size() > shownBytes;
    std::string quoted = "'";
    for (const char byte : text.substr(0, shownBytes)) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (ShowsAsItself(c))
            quoted += byte;
        else
            AppendEscaped(quoted, c);
    }
    return quoted + (cut ? "...'" : "'");
}

std::string QuoteWithin(std::string_view text, std::size_t width) {
    std::size_t bytes = 0, shown = 0;
    // With width 5, "ab" and a newline count 1, 2, then 6, so the loop stops with bytes at 2 and
    // the result is 'ab...'.
    for (; bytes < text.size(); ++bytes) {
        shown += ShowsAsItself(static_cast<unsigned char>(text[bytes])) ? 1 : 4;
        if (shown > width) break;
    }
    return QuoteForMessage(text, bytes);
}

} // namespace game
