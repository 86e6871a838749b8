// The lines of a settings file as the game reads them: one reading, by libinih, shared by the reader and
// the editor, so that a line the editor takes for a key, a heading or a comment is one to the reader too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

// The longest line the reader takes: libinih's line buffer holds 200 bytes, the line, its '\n' and a NUL.
constexpr long kMaxSettingsLine = 198;

// One line of the file. Lines end at '\n'; a '\r' before it is part of the line (libinih reads it as a
// blank at the line's end), and so is a lone '\r' anywhere else.
struct SettingsLine {
    enum class Kind {
        Quiet,   // what libinih takes without a word: blank, a comment or a section heading
        Key,     // "key = value" (or "key: value")
        Bad,     // what libinih refuses: no = or : in it, a heading without its ]
        TooLong, // longer than kMaxSettingsLine: read as blank
        Nul,     // holds a NUL byte: read as blank
    };
    Kind kind = Kind::Quiet;
    size_t begin = 0;     // the line's first byte in the text
    size_t end = 0;       // one past its last byte, before the '\n'
    bool newline = false; // ends with '\n' (every line but the last one does)
    std::string section;  // the section in force after the line; a key's own section
    long opened = -1;     // the line that opened that section (libinih's heading); -1 for the start of the file
    std::string key;      // Key: the name, as libinih gives it
    size_t valueBegin = 0, valueEnd = 0; // Key: the value in the text, without blanks or an inline comment
};

// What libinih skips before the first line: a UTF-8 byte-order mark.
size_t ByteOrderMarkLength(const std::string& text);

// The lines of the text after its byte-order mark, each as libinih reads it. `tellBad` also tells a line
// libinih refuses from a quiet one (else both are Quiet), which costs a reading of that line alone.
std::vector<SettingsLine> ReadSettingsLines(const std::string& text, bool tellBad = true);

} // namespace game
