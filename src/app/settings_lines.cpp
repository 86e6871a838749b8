// Reading a settings file's lines through libinih: each line of the file is given to it in turn, and after
// each a key of no name, whose section tells which section that line leaves in force.
#include "app/settings_lines.h"

#include <ini.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace game {

namespace {

static_assert(kMaxSettingsLine + 2 <= INI_MAX_LINE, "a line the reader takes fits libinih's buffer whole");

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// libinih's first line is this comment, never a line of the file: libinih would take a byte-order mark
// off its first line itself.
constexpr std::string_view kLeadLine = ";";
// The key given after each line of the file.
constexpr std::string_view kProbeLine = "=";

// What libinih is given, a line a call, and where its line buffer is (the names and values it hands the
// handler point into it).
struct Feed {
    std::vector<std::string_view> given;
    size_t next = 0;
    const char* buffer = nullptr;
};

char* FeedLine(char* out, int size, void* stream) {
    Feed& feed = *static_cast<Feed*>(stream);
    if (feed.next >= feed.given.size() || size < 2) return nullptr;
    const std::string_view line = feed.given[feed.next++];
    const size_t length = std::min(line.size(), static_cast<size_t>(size - 2));
    std::memcpy(out, line.data(), length);
    out[length] = '\n';
    out[length + 1] = '\0';
    feed.buffer = out;
    return out;
}

// The whole file with a probe after each line.
struct Pass {
    Feed feed;
    std::vector<SettingsLine>& lines;
};

int OnPassKey(void* user, const char* section, const char* name, const char* value) {
    Pass& pass = *static_cast<Pass*>(user);
    const size_t given = pass.feed.next - 1;
    if (given == 0) return 1;
    SettingsLine& line = pass.lines[(given - 1) / 2];
    if ((given - 1) % 2 == 1) {
        line.section = section;
        return 1;
    }
    line.kind = SettingsLine::Kind::Key;
    line.key = name;
    line.valueBegin = line.begin + static_cast<size_t>(value - pass.feed.buffer);
    line.valueEnd = line.valueBegin + std::strlen(value);
    return 1;
}

int OnAnyKey(void*, const char*, const char*, const char*) { return 1; }

// Whether libinih refuses the line, read alone.
bool RefusedAlone(std::string_view line) {
    Feed feed;
    feed.given = {kLeadLine, line};
    return ini_parse_stream(FeedLine, &feed, OnAnyKey, nullptr) != 0;
}

} // namespace

size_t ByteOrderMarkLength(const std::string& text) {
    return std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

std::vector<SettingsLine> ReadSettingsLines(const std::string& text, bool tellBad) {
    std::vector<SettingsLine> lines;
    for (size_t start = ByteOrderMarkLength(text); start < text.size();) {
        SettingsLine line;
        line.begin = start;
        line.end = std::min(text.find('\n', start), text.size());
        line.newline = line.end < text.size();
        if (line.end - line.begin > static_cast<size_t>(kMaxSettingsLine))
            line.kind = SettingsLine::Kind::TooLong;
        else if (std::memchr(text.data() + line.begin, '\0', line.end - line.begin))
            line.kind = SettingsLine::Kind::Nul;
        lines.push_back(line);
        start = line.end + 1;
    }
    Pass pass{{}, lines};
    pass.feed.given.push_back(kLeadLine);
    for (const SettingsLine& line : lines) {
        // A line too long or holding a NUL is read as blank.
        const bool taken = line.kind == SettingsLine::Kind::Quiet;
        pass.feed.given.push_back(taken ? std::string_view(text).substr(line.begin, line.end - line.begin) : "");
        pass.feed.given.push_back(kProbeLine);
    }
    // An indented line is a line of its own, never more of the value above it.
    ini_allow_multiline = false;
    ini_parse_stream(FeedLine, &pass.feed, OnPassKey, &pass);
    const std::string* before = nullptr;
    long opened = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        SettingsLine& line = lines[i];
        const bool heading = line.section != (before ? *before : std::string());
        if (heading) opened = static_cast<long>(i);
        line.opened = opened;
        before = &line.section;
        // A line that changed the section is a heading; any other line that set no key is quiet or refused.
        if (tellBad && !heading && line.kind == SettingsLine::Kind::Quiet &&
            RefusedAlone(std::string_view(text).substr(line.begin, line.end - line.begin))) {
            line.kind = SettingsLine::Kind::Bad;
        }
    }
    return lines;
}

} // namespace game
