// Bad input quoted in a message ("FILE:LINE: what is wrong", "PROGRAM: what is wrong").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The text in single quotes, cut to its first shownBytes bytes with "..." after them when longer. A byte
// that would not show as itself (a control byte, a byte beyond ASCII) is written as \xNN, so that the
// message stays one line of plain text whatever the input held.
std::string QuoteForMessage(std::string_view text, std::size_t shownBytes);

// The same quote, cut where what it shows between the quotes would pass `width` characters (a byte written
// as \xNN takes four), so that the message stays short whatever bytes the input held.
std::string QuoteWithin(std::string_view text, std::size_t width);

} // namespace game
