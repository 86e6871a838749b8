// The settings file edited in place, line by line: the changed values' lines, and nothing else.
#include "app/settings_edit.h"

#include <sys/stat.h>

#include <cerrno>

#include "record/whole_file.h"

namespace game {

namespace {

constexpr char kControlsSection[] = "controls";

// One line of the file: its text without the ending, and the ending as it was ("\n", "\r\n" or none).
struct Line {
    std::string text;
    std::string ending;
};

std::vector<Line> SplitKeepingEndings(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        Line line{text.substr(start, end - start), last ? "" : "\n"};
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending = "\r" + line.ending;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The section a heading line opens ("[controls]" gives "controls"); false for any other line.
bool HeadingOf(const std::string& line, std::string& section) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] != '[') return false;
    const size_t close = text.find(']');
    if (close == std::string::npos) return false;
    section = Trim(text.substr(1, close - 1));
    return true;
}

// The key a "key = value" line sets (as the reader takes it: trimmed, before the first = or :); false for
// blank lines, comments and headings.
bool KeyOf(const std::string& line, std::string& key) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#' || text[0] == '[') return false;
    const size_t equals = text.find_first_of("=:");
    if (equals == std::string::npos) return false;
    key = Trim(text.substr(0, equals));
    return !key.empty();
}

// "key = value" in place of the old line, keeping its indent and an inline comment (" ;" and what follows).
std::string RewrittenLine(const std::string& old, const SettingChange& change) {
    const std::string indent = old.substr(0, old.find_first_not_of(" \t") == std::string::npos
                                                 ? 0
                                                 : old.find_first_not_of(" \t"));
    std::string line = indent + change.key + " = " + change.value;
    const size_t equals = old.find_first_of("=:");
    const size_t comment = equals == std::string::npos ? std::string::npos : old.find(';', equals);
    if (comment != std::string::npos && comment > 0 && (old[comment - 1] == ' ' || old[comment - 1] == '\t')) {
        size_t space = comment;
        while (space > equals + 1 && (old[space - 1] == ' ' || old[space - 1] == '\t')) --space;
        line += old.substr(space);
    }
    return line;
}

// Where a section's keys are: the line of its last key, or of its heading when it has none; -1 when the
// file has no such section (the keys before any section always have a place: before the first heading).
struct SectionPlace {
    long lastKey = -1;
    long heading = -1;
    long firstHeading = -1;
};

SectionPlace FindSection(const std::vector<Line>& lines, const std::string& wanted) {
    SectionPlace place;
    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string heading, key;
        if (HeadingOf(lines[i].text, heading)) {
            section = heading;
            if (place.firstHeading < 0) place.firstHeading = static_cast<long>(i);
            if (section == wanted) place.heading = static_cast<long>(i);
        } else if (section == wanted && KeyOf(lines[i].text, key)) {
            place.lastKey = static_cast<long>(i);
        }
    }
    return place;
}

// The line that sets the key in the section last (the one the reader's value comes from); -1 when none.
long FindKey(const std::vector<Line>& lines, const std::string& wanted, const std::string& wantedKey) {
    long found = -1;
    std::string section;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string heading, key;
        if (HeadingOf(lines[i].text, heading))
            section = heading;
        else if (section == wanted && KeyOf(lines[i].text, key) && key == wantedKey)
            found = static_cast<long>(i);
    }
    return found;
}

// The ending new lines take: the file's own (a file written on Windows keeps "\r\n").
std::string EndingOf(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        if (!line.ending.empty()) return line.ending;
    }
    return "\n";
}

void Insert(std::vector<Line>& lines, size_t at, const std::string& text, const std::string& ending) {
    // The line before a line added at the end gets its ending, when it had none.
    if (at == lines.size() && !lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
    lines.insert(lines.begin() + static_cast<long>(at), Line{text, ending});
}

void MakeChange(std::vector<Line>& lines, const SettingChange& change, const std::string& ending) {
    const long at = FindKey(lines, change.section, change.key);
    if (at >= 0) {
        lines[static_cast<size_t>(at)].text = RewrittenLine(lines[static_cast<size_t>(at)].text, change);
        return;
    }
    const std::string line = change.key + " = " + change.value;
    const SectionPlace place = FindSection(lines, change.section);
    if (place.lastKey >= 0) return Insert(lines, static_cast<size_t>(place.lastKey) + 1, line, ending);
    if (change.section.empty()) {
        return Insert(lines, place.firstHeading >= 0 ? static_cast<size_t>(place.firstHeading) : lines.size(), line,
                      ending);
    }
    if (place.heading >= 0) return Insert(lines, static_cast<size_t>(place.heading) + 1, line, ending);
    Insert(lines, lines.size(), "[" + change.section + "]", ending);
    Insert(lines, lines.size(), line, ending);
}

} // namespace

std::vector<SettingChange> SettingChanges(const GameSettings& before, const GameSettings& after) {
    std::vector<SettingChange> changes;
    for (const std::string& key : SettingKeyNames()) {
        const std::string value = SettingValueText(after, key);
        if (value != SettingValueText(before, key)) changes.push_back({"", key, value});
    }
    for (int c = 0; c < kControlCount; ++c) {
        const Control control = static_cast<Control>(c);
        const std::string value = ControlValueText(after.bindings, control);
        if (value != ControlValueText(before.bindings, control))
            changes.push_back({kControlsSection, ControlName(control), value});
    }
    return changes;
}

std::string EditSettingsText(const std::string& text, const std::vector<SettingChange>& changes) {
    std::vector<Line> lines = SplitKeepingEndings(text);
    const std::string ending = EndingOf(lines);
    for (const SettingChange& change : changes) MakeChange(lines, change, ending);
    std::string edited;
    for (const Line& line : lines) edited += line.text + line.ending;
    return edited;
}

bool WriteSettingChanges(const std::string& path, const std::vector<SettingChange>& changes,
                         const GameSettings& settings, std::string& error) {
    struct stat info {};
    // No file yet: the first-run file, with every setting as the panel has it.
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return WriteSettingsFile(path, settings, error);
    std::string text;
    if (!ReadWholeSettingsFile(path, text, error)) return false;
    const std::string edited = EditSettingsText(text, changes);
    if (edited.size() > static_cast<size_t>(kMaxSettingsBytes)) {
        error = "the file would grow past " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
        return false;
    }
    if (!WriteFileWhole(path, edited, error)) {
        error = "cannot write the file: " + error;
        return false;
    }
    return true;
}

} // namespace game
