// Bad input in a message: a few of its bytes in quotes, every byte that would not show as itself escaped.
#include <gtest/gtest.h>

#include <string>

#include "text/quote.h"

namespace game {
namespace {

TEST(QuoteForMessage, ShowsAFewBytesEachAsItselfOrEscaped) {
    struct Case {
        std::string text;
        size_t shown;
        std::string quoted;
    } cases[] = {
        {"", 8, "''"},
        {"plain words", 32, "'plain words'"},
        {"12345678", 8, "'12345678'"},
        {"123456789", 8, "'12345678...'"},
        {"tab\there", 32, "'tab\\x09here'"},
        {"line\nend\r", 32, "'line\\x0Aend\\x0D'"},
        {std::string("nul\0!", 5), 32, "'nul\\x00!'"},
        {"\x1B[2J\x7F", 32, "'\\x1B[2J\\x7F'"},
        {"caf\xC3\xA9", 32, "'caf\\xC3\\xA9'"},
        {"\x01\x02\x03", 2, "'\\x01\\x02...'"}, // the cut counts the input's bytes, not the message's
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteForMessage(c.text, c.shown), c.quoted) << c.quoted;
}

// Cut by what the quote shows: plain text by its bytes, bytes shown escaped four characters each.
TEST(QuoteWithin, ShowsAtMostSoManyCharacters) {
    struct Case {
        std::string text;
        size_t width;
        std::string quoted;
    } cases[] = {
        {"", 8, "''"},
        {"12345678", 8, "'12345678'"},
        {"123456789", 8, "'12345678...'"},
        {"\x01\x02", 8, "'\\x01\\x02'"},
        {"\x01\x02\x03", 8, "'\\x01\\x02...'"},
        {"ab\x01", 5, "'ab...'"}, // an escape that would not fit whole is not begun
        {std::string(40, '\x1B'), 32, "'\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B...'"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteWithin(c.text, c.width), c.quoted) << c.quoted;
}

} // namespace
} // namespace game
