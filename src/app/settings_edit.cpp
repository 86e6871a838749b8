// The settings file edited in place, line by line: the changed values' lines, and nothing else, checked by
// reading the result back.
#include "app/settings_edit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "app/settings_file.h"

namespace game {

namespace {

constexpr char kControlsSection[] = "controls";
// What libinih takes for a blank.
constexpr char kBlanks[] = " \t\n\v\f\r";

// A change as it is made: in the key's line, or as a line of its own ("key = value" alone).
struct Edit {
    SettingChange change;
    bool alone = false;
};

// A line of the edited text, without its '\n' (a '\r' before it is part of the text).
struct OutLine {
    std::string text;
    bool newline = true;
};

// What the edits make of the file's lines.
struct Composition {
    const std::string& text;
    const std::vector<SettingsLine>& lines;
    bool crlf = false;                                  // new lines end as the file's do
    std::vector<std::vector<OutLine>> replaced;         // per line: empty: the line as it was
    std::vector<std::vector<OutLine>> after;            // per line: the lines added after it
    std::vector<OutLine> first;                         // the lines added before the first line
    std::vector<std::pair<std::string, std::vector<OutLine>>> added; // sections added at the end

    std::string Text(const SettingsLine& line) const { return text.substr(line.begin, line.end - line.begin); }
    OutLine New(const std::string& line) const { return {line + (crlf ? "\r" : ""), true}; }
};

bool EndsWithReturn(const std::string& text) { return !text.empty() && text.back() == '\r'; }

// The file's own line ending: "\r\n" when its first ended line does.
bool UsesCrLf(const std::string& text, const std::vector<SettingsLine>& lines) {
    for (const SettingsLine& line : lines) {
        if (line.newline) return line.end > line.begin && text[line.end - 1] == '\r';
    }
    return false;
}

// "key = value" as a line of its own; false when it would be longer than the reader takes.
bool LineAlone(const std::string& indent, const SettingChange& change, bool cr, std::string& line,
               std::string& error) {
    line = change.key + " = " + change.value + (cr ? "\r" : "");
    if (indent.size() + line.size() <= static_cast<size_t>(kMaxSettingsLine)) {
        line = indent + line;
        return true;
    }
    if (line.size() <= static_cast<size_t>(kMaxSettingsLine)) return true;
    error = "the value of " + change.key + " is too long for a line of the file (" +
            std::to_string(kMaxSettingsLine) + " characters)";
    return false;
}

// The key's line with the new value; its comment on a line above when the line would be too long, or when
// the edit is made alone.
bool Rewritten(const Composition& made, const SettingsLine& line, const Edit& edit, std::vector<OutLine>& out,
               std::string& error) {
    const std::string text = made.Text(line);
    const std::string prefix = text.substr(0, line.valueBegin - line.begin);
    const std::string rest = text.substr(line.valueEnd - line.begin);
    if (!edit.alone) {
        std::string value = edit.change.value;
        // An empty value sits right after the = and before the comment's ;: keep them apart from the new one.
        if (line.valueBegin == line.valueEnd) {
            if (!prefix.empty() && (prefix.back() == '=' || prefix.back() == ':')) value = " " + value;
            if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest[0]))) value += " ";
        }
        const std::string rewritten = prefix + value + rest;
        if (rewritten.size() <= static_cast<size_t>(kMaxSettingsLine)) {
            out = {{rewritten, line.newline}};
            return true;
        }
    }
    const std::string indent = text.substr(0, std::min(text.find_first_not_of(kBlanks), text.size()));
    const size_t comment = rest.find_first_not_of(kBlanks);
    std::string alone;
    if (!LineAlone(indent, edit.change, EndsWithReturn(text), alone, error)) return false;
    out.clear();
    if (comment != std::string::npos) out.push_back({indent + rest.substr(comment), true});
    out.push_back({alone, line.newline});
    return true;
}

// Where a key the file lacks goes: after its section's last key line, or the start's last line before the
// first heading, or the section's first heading; else a section added at the end.
void Added(Composition& made, const SettingChange& change, const OutLine& line) {
    const std::vector<SettingsLine>& lines = made.lines;
    long at = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == SettingsLine::Kind::Key && lines[i].section == change.section) at = static_cast<long>(i);
    }
    if (at < 0 && change.section.empty()) {
        // The keys before any section: the start of the file is theirs up to its first heading.
        while (at + 1 < static_cast<long>(lines.size()) && lines[static_cast<size_t>(at + 1)].section.empty()) ++at;
        if (at < 0) {
            made.first.push_back(line);
            return;
        }
    }
    for (size_t i = 0; at < 0 && i < lines.size(); ++i) {
        if (lines[i].opened == static_cast<long>(i) && lines[i].section == change.section) at = static_cast<long>(i);
    }
    if (at >= 0) {
        made.after[static_cast<size_t>(at)].push_back(line);
        return;
    }
    for (auto& [section, keys] : made.added) {
        if (section == change.section) return keys.push_back(line);
    }
    made.added.push_back({change.section, {made.New("[" + change.section + "]"), line}});
}

bool Make(Composition& made, const Edit& edit, std::string& error) {
    const SettingChange& change = edit.change;
    const std::vector<SettingsLine>& lines = made.lines;
    for (size_t i = lines.size(); i-- > 0;) {
        const SettingsLine& line = lines[i];
        if (line.kind == SettingsLine::Kind::Key && line.section == change.section && line.key == change.key)
            return Rewritten(made, line, edit, made.replaced[i], error);
    }
    std::string alone;
    if (!LineAlone("", change, made.crlf, alone, error)) return false;
    Added(made, change, {alone, true});
    return true;
}

void Append(std::string& out, const OutLine& line) {
    out += line.text;
    if (line.newline) out += '\n';
}

// The edited text: the byte-order mark, each line as it was or rewritten, with the lines added.
std::string Joined(const Composition& made) {
    std::vector<OutLine> out = made.first;
    for (size_t i = 0; i < made.lines.size(); ++i) {
        const SettingsLine& line = made.lines[i];
        if (made.replaced[i].empty())
            out.push_back({made.Text(line), line.newline});
        else
            out.insert(out.end(), made.replaced[i].begin(), made.replaced[i].end());
        out.insert(out.end(), made.after[i].begin(), made.after[i].end());
    }
    for (const auto& section : made.added) out.insert(out.end(), section.second.begin(), section.second.end());
    std::string text = made.text.substr(0, ByteOrderMarkLength(made.text));
    for (size_t i = 0; i < out.size(); ++i) {
        OutLine line = out[i];
        // A last line that had no ending gets one when a line now follows it.
        if (!line.newline && i + 1 < out.size()) {
            line.newline = true;
            if (made.crlf && !EndsWithReturn(line.text)) line.text += '\r';
        }
        Append(text, line);
    }
    return text;
}

bool Composed(const std::string& text, const std::vector<SettingsLine>& lines, const std::vector<Edit>& edits,
              std::string& edited, std::string& error) {
    Composition made{text, lines, UsesCrLf(text, lines), {}, {}, {}, {}};
    made.replaced.resize(lines.size());
    made.after.resize(lines.size());
    for (const Edit& edit : edits) {
        if (!Make(made, edit, error)) return false;
    }
    edited = Joined(made);
    return true;
}

GameSettings Read(const std::string& text) {
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    ReadSettingsText(text, "", settings, faults);
    return settings;
}

Edit* EditOf(std::vector<Edit>& edits, const SettingChange& change) {
    for (Edit& edit : edits) {
        if (edit.change.section == change.section && edit.change.key == change.key) return &edit;
    }
    return nullptr;
}

// The controls whose last line in the text binds a key or button that one of the wrong controls wants, as
// changes to what they want.
std::vector<SettingChange> SharingControls(const std::string& text, const std::vector<SettingChange>& wrong,
                                           const GameSettings& want) {
    GameSettings written = DefaultSettings();
    std::array<bool, kControlCount> bound{};
    for (const SettingsLine& line : ReadSettingsLines(text, false)) {
        Control control;
        if (line.kind != SettingsLine::Kind::Key || line.section != kControlsSection ||
            !ControlByName(line.key, control)) {
            continue;
        }
        // Each line read alone, as the file binds that control, before the reader settles what two share.
        GameSettings alone = DefaultSettings();
        const std::string value = text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
        if (SetSettingText(kControlsSection, line.key, value, alone).empty()) {
            written.bindings.of(control) = alone.bindings.of(control);
            bound[static_cast<size_t>(control)] = true;
        }
    }
    std::vector<SettingChange> sharing;
    for (const SettingChange& change : wrong) {
        Control control;
        if (change.section != kControlsSection || !ControlByName(change.key, control)) continue;
        for (int c = 0; c < kControlCount; ++c) {
            const Control other = static_cast<Control>(c);
            if (other == control || !bound[static_cast<size_t>(c)]) continue;
            for (const BoundInput& input : written.bindings.of(other)) {
                const ControlInputs& wanted = want.bindings.of(control);
                if (input.empty() || std::find(wanted.begin(), wanted.end(), input) == wanted.end()) continue;
                sharing.push_back({kControlsSection, ControlName(other), ControlValueText(want.bindings, other)});
                break;
            }
        }
    }
    return sharing;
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

GameSettings RestoredDefaults(const GameSettings& settings) {
    const GameSettings defaults = DefaultSettings();
    GameSettings after = settings;
    after.volume = defaults.volume;
    after.sensitivity = defaults.sensitivity;
    after.invertMouse = defaults.invertMouse;
    after.padLookSpeed = defaults.padLookSpeed;
    after.display.display = defaults.display.display;
    after.display.fieldOfView = defaults.display.fieldOfView;
    after.display.renderScale = defaults.display.renderScale;
    after.frames.vsync = defaults.frames.vsync;
    after.frames.maxFps = defaults.frames.maxFps;
    after.bindings = defaults.bindings;
    return after;
}

std::vector<SettingChange> RestoredDefaultsChanges(const GameSettings& restored) {
    return SettingsAsChanges(restored, {"volume", "sensitivity", "invert_mouse", "pad_look_speed", "display", "fov",
                                        "render_scale", "vsync", "max_fps"});
}

std::vector<SettingChange> SettingsAsChanges(const GameSettings& settings, const std::vector<std::string>& keys) {
    std::vector<SettingChange> changes;
    for (const std::string& key : keys) changes.push_back({"", key, SettingValueText(settings, key)});
    for (int c = 0; c < kControlCount; ++c) {
        const Control control = static_cast<Control>(c);
        changes.push_back({kControlsSection, ControlName(control), ControlValueText(settings.bindings, control)});
    }
    return changes;
}

bool EditSettingsText(const std::string& text, const std::vector<SettingChange>& changes, std::string& edited,
                      std::string& error) {
    GameSettings want = Read(text);
    std::vector<Edit> edits;
    for (const SettingChange& change : changes) {
        const std::string fault = SetSettingText(change.section, change.key, change.value, want);
        if (!fault.empty()) {
            error = fault;
            return false;
        }
        if (Edit* edit = EditOf(edits, change))
            edit->change.value = change.value;
        else
            edits.push_back({change});
    }
    const std::vector<SettingsLine> lines = ReadSettingsLines(text, false);
    // Read back, each key that does not read as wanted is written with its wanted value, then alone on its
    // line: each edit changes at most twice, so this ends.
    for (;;) {
        if (!Composed(text, lines, edits, edited, error)) return false;
        const std::vector<SettingChange> wrong = SettingChanges(Read(edited), want);
        if (wrong.empty()) return true;
        bool changed = false;
        for (const SettingChange& change : wrong) {
            Edit* edit = EditOf(edits, change);
            if (!edit) {
                edits.push_back({change});
            } else if (edit->change.value != change.value) {
                edit->change.value = change.value;
            } else if (!edit->alone) {
                edit->alone = true;
            } else {
                continue;
            }
            changed = true;
        }
        // A control that still reads otherwise gives way to another's line that shares a key with it (the
        // reader's SettleSharedInputs): those lines are written as wanted, then, failing that, every control.
        const auto isControl = [](const SettingChange& change) { return change.section == kControlsSection; };
        if (!changed && std::any_of(wrong.begin(), wrong.end(), isControl)) {
            for (const SettingChange& control : SharingControls(edited, wrong, want)) {
                if (EditOf(edits, control)) continue;
                edits.push_back({control});
                changed = true;
            }
        }
        if (!changed && std::any_of(wrong.begin(), wrong.end(), isControl)) {
            for (const SettingChange& control : SettingsAsChanges(want, {})) {
                if (EditOf(edits, control)) continue;
                edits.push_back({control});
                changed = true;
            }
        }
        if (!changed) {
            error = "no change of the file reads back as " + wrong.front().key + " = " + wrong.front().value;
            return false;
        }
    }
}

bool WriteSettingChanges(const std::string& path, const std::vector<SettingChange>& changes, std::string& error,
                         std::string& note) {
    return ChangeSettingsFile(
        path,
        [&changes](const std::string* old, std::string& text, std::string& fault) {
            return EditSettingsText(old ? *old : SettingsFileText(DefaultSettings()), changes, text, fault);
        },
        error, note);
}

} // namespace game
