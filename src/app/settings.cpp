// Reads and writes the settings file. The INI reader is libinih's (see settings_lines.h); this side bounds
// the file, checks every value and writes the first-run file.
#include "app/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "app/settings_file.h"
#include "record/numbers.h"
#include "files/regular_file.h"
#include "text/quote.h"

namespace game {

namespace {

// How much of a bad value a message quotes, in the characters the quote shows: an escaped byte shows as
// four, so a value of control bytes is quoted by fewer of them and the line stays short.
constexpr size_t kQuotedChars = 32;
// The most faults of one file told line by line; one more line counts the rest.
constexpr size_t kMaxFaultsTold = 20;

constexpr RealRange kRenderScaleRange = {0.25, 1, true};
constexpr RealRange kVolumeRange = {0, 1, true};
constexpr RealRange kPadLookSpeedRange = {0.1, 10, true};
constexpr RealRange kFieldOfViewRange = {kMinFieldOfView, kMaxFieldOfView, true};
constexpr WholeRange kFrameCapRange = {0, kMaxFrameCap};
constexpr WholeRange kWindowSideRange = {kMinWindowSide, kMaxWindowSide};

std::string Quote(const std::string& text) { return QuoteWithin(text, kQuotedChars); }

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The section that binds the controls; every other key belongs before any section.
constexpr char kControlsSection[] = "controls";

struct Reading {
    const std::string& name;
    GameSettings& settings;
    std::vector<std::string>& faults;
    std::set<std::string> sectionsReported;
    std::vector<std::pair<size_t, std::string>> found; // the faults by line
    std::array<size_t, kControlCount> bindingLines{};  // the line that bound each control; 0: its default

    void Fault(size_t line, const std::string& what) {
        found.emplace_back(line, name + ":" + std::to_string(line) + ": " + what);
    }
    // The faults in the order of their lines: the first kMaxFaultsTold, then one line counting the rest.
    void Report() {
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < found.size() && i < kMaxFaultsTold; ++i)
            faults.push_back(std::move(found[i].second));
        if (found.size() <= kMaxFaultsTold) return;
        const size_t rest = found.size() - kMaxFaultsTold;
        faults.push_back(name + ":" + std::to_string(found[kMaxFaultsTold].first) + ": " + std::to_string(rest) +
                         (rest == 1 ? " more fault" : " more faults") + " from this line on, not shown");
    }
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "~/..." is the player's home, as a shell would read it.
std::string WithHome(const std::string& path) {
    const std::string home = EnvironmentValue("HOME");
    return path.rfind("~/", 0) == 0 && !home.empty() ? home + path.substr(1) : path;
}

// A key of the file: its reader, false when the value does not fit, and what it wants for the message.
struct SettingKey {
    const char* name;
    bool (*read)(const std::string& value, GameSettings& settings);
    const char* wants;
};

const SettingKey kKeys[] = {
    {"display",
     [](const std::string& v, GameSettings& s) { return ParseDisplayChoice(v, s.display.display); },
     "mode, desktop or window"},
    {"window_size",
     [](const std::string& v, GameSettings& s) {
         return ParseWindowSize(v, s.display.windowWidth, s.display.windowHeight);
     },
     "WIDTHxHEIGHT, each 320 to 16384"},
    {"render_scale",
     [](const std::string& v, GameSettings& s) { return ParseRenderScale(v, s.display.renderScale); },
     "0.25 to 1"},
    {"fov", [](const std::string& v, GameSettings& s) { return ParseFieldOfView(v, s.display.fieldOfView); },
     "degrees from 30 to 100"},
    {"vsync", [](const std::string& v, GameSettings& s) { return ParseOnOff(v, s.frames.vsync); },
     "true or false"},
    {"max_fps", [](const std::string& v, GameSettings& s) { return ParseFrameCap(v, s.frames.maxFps); },
     "a whole number from 0 (no cap) to 1000"},
    {"interpolate", [](const std::string& v, GameSettings& s) { return ParseOnOff(v, s.frames.interpolate); },
     "true or false"},
    {"sensitivity",
     [](const std::string& v, GameSettings& s) {
         return ParseRealNumber(v, kMouseSensitivityRange, s.sensitivity) == NumberFault::None;
     },
     "radians per pixel above 0 and at most 0.1"},
    {"invert_mouse", [](const std::string& v, GameSettings& s) { return ParseOnOff(v, s.invertMouse); },
     "true or false"},
    {"pad_look_speed",
     [](const std::string& v, GameSettings& s) {
         return ParseRealNumber(v, kPadLookSpeedRange, s.padLookSpeed) == NumberFault::None;
     },
     "0.1 to 10"},
    {"volume", [](const std::string& v, GameSettings& s) { return ParseVolume(v, s.volume); }, "0 to 1"},
    {"screenshots",
     [](const std::string& v, GameSettings& s) {
         s.screenshots = WithHome(v);
         return !v.empty();
     },
     "a folder"},
};

// One key's value into the settings; an empty string when it fits, else what is wrong. A bad value
// leaves the setting as it was.
std::string ApplyKey(const std::string& key, const std::string& value, GameSettings& settings) {
    for (const SettingKey& known : kKeys) {
        if (key != known.name) continue;
        GameSettings changed = settings;
        if (!known.read(value, changed)) return key + " wants " + known.wants + ", not " + Quote(value);
        settings = changed;
        return "";
    }
    return "unknown key " + Quote(key);
}

// The keys and buttons a control's value names, comma between two: empty when they fit, else what is wrong.
std::string ReadControlInputs(const std::string& value, ControlInputs& inputs) {
    inputs = ControlInputs{};
    size_t count = 0, start = 0;
    while (start <= value.size()) {
        size_t end = value.find(',', start);
        if (end == std::string::npos) end = value.size();
        const std::string name = Trimmed(value.substr(start, end - start));
        start = end + 1;
        if (name.empty()) {
            if (end == value.size() && count == 0) break; // no input at all: the control is unbound
            return "a key or button name is missing between the commas";
        }
        BoundInput input;
        if (!InputByName(name, input)) return "unknown key or button " + Quote(name);
        if (std::find(inputs.begin(), inputs.end(), input) != inputs.end()) continue;
        if (count == inputs.size()) return "at most two keys or buttons";
        inputs[count++] = input;
    }
    return "";
}

// What a control is bound to by default, as the faults say it.
std::string DefaultName(Control control) {
    const std::string name = InputName(DefaultInput(control));
    return name.empty() ? "nothing" : name;
}

// A control given back its default input after a fault.
void KeepDefault(Reading& reading, Control control) {
    reading.settings.bindings.of(control) = {DefaultInput(control), BoundInput()};
    reading.bindingLines[static_cast<int>(control)] = 0;
}

// One line of the controls section.
void ApplyBinding(Reading& reading, size_t line, const std::string& key, const std::string& value) {
    Control control;
    if (!ControlByName(key, control)) {
        reading.Fault(line, "unknown control " + Quote(key));
        return;
    }
    ControlInputs inputs;
    const std::string fault = ReadControlInputs(value, inputs);
    if (!fault.empty()) {
        reading.Fault(line, key + ": " + fault + "; " + key + " keeps " + DefaultName(control));
        KeepDefault(reading, control);
        return;
    }
    reading.settings.bindings.of(control) = inputs;
    reading.bindingLines[static_cast<int>(control)] = line;
}

// A key or button two controls share: the control bound later in the file keeps its default, until no two
// share one. A control left at its default never gives way, and the defaults share nothing.
void SettleSharedInputs(Reading& reading) {
    Bindings& bindings = reading.settings.bindings;
    for (bool settled = false; !settled;) {
        settled = true;
        for (int a = 0; a < kControlCount && settled; ++a) {
            for (int b = 0; b < kControlCount && settled; ++b) {
                if (a == b || reading.bindingLines[b] <= reading.bindingLines[a]) continue;
                for (const BoundInput& input : bindings.inputs[b]) {
                    if (input.empty() || std::find(bindings.inputs[a].begin(), bindings.inputs[a].end(), input) ==
                                             bindings.inputs[a].end()) {
                        continue;
                    }
                    const Control later = static_cast<Control>(b);
                    reading.Fault(reading.bindingLines[b],
                                  InputName(input) + " works " + ControlName(static_cast<Control>(a)) +
                                      " already; " + ControlName(later) + " keeps " + DefaultName(later));
                    KeepDefault(reading, later);
                    settled = false;
                    break;
                }
            }
        }
    }
}

// One key line: into the settings, a binding, or a fault.
void ReadKeyLine(Reading& reading, const SettingsLine& line, size_t number, const std::string& value) {
    if (line.section == kControlsSection) {
        ApplyBinding(reading, number, line.key, value);
        return;
    }
    if (!line.section.empty()) {
        // Every key belongs before any section: a section is reported once, its keys are passed over.
        if (reading.sectionsReported.insert(line.section).second) {
            reading.Fault(static_cast<size_t>(line.opened) + 1,
                          "unknown section " + Quote(line.section) + ": its keys are ignored");
        }
        return;
    }
    const std::string fault = ApplyKey(line.key, value, reading.settings);
    if (!fault.empty()) reading.Fault(number, fault);
}

// The whole of a regular file up to the bound; false with the fault otherwise.
bool ReadBoundedFile(const std::string& path, std::string& text, std::string& fault) {
    RegularFile file;
    switch (file.Open(path, kMaxSettingsBytes)) {
    case OpenFault::None:
        break;
    case OpenFault::CannotOpen:
        fault = std::string("cannot read the file: ") + std::strerror(file.Error());
        return false;
    case OpenFault::NotRegular:
        fault = "not a regular file";
        return false;
    case OpenFault::TooLarge:
        fault = "larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB";
        return false;
    }
    text.resize(static_cast<size_t>(file.Size()));
    text.resize(file.Read(&text[0], text.size()));
    // One byte past the size seen: a file that grew meanwhile is held to the bound too.
    char extra = 0;
    const bool whole = !file.ReadFailed() && file.Read(&extra, 1) == 0 && !file.ReadFailed();
    if (!whole) fault = "cannot read the whole file";
    return whole;
}

const char* DisplayName(DisplayChoice choice) {
    switch (choice) {
    case DisplayChoice::Desktop:
        return "desktop";
    case DisplayChoice::Window:
        return "window";
    case DisplayChoice::Mode:
        break;
    }
    return "mode";
}

// "true" or "false", as the file's yes-or-no keys are written.
const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}

// The shortest text that reads back as the same number, without an exponent where one is not needed:
// "0.003", not "0.0030000000000000001"; "60", not "6e+01".
std::string Number(double value) {
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value && std::strchr(text, 'e') == nullptr) break;
    }
    return text;
}

// The screenshots' line: a folder in the player's home as "~/...", so that the line stays short however
// long the home's path is (and follows the home); no folder as a comment, since the key wants one.
std::string ScreenshotsLine(const std::string& folder) {
    if (folder.empty()) return "# screenshots = (a folder; none: F12 writes no screenshots)";
    const std::string home = EnvironmentValue("HOME");
    if (!home.empty() && folder.size() > home.size() + 1 && folder.compare(0, home.size(), home) == 0 &&
        folder[home.size()] == '/') {
        return "screenshots = ~" + folder.substr(home.size());
    }
    return "screenshots = " + folder;
}

// The controls section: each control with its keys or buttons, named by where the key sits on a US
// keyboard.
std::string ControlsSectionText(const Bindings& bindings) {
    std::string text =
        "\n[controls]\n"
        "# Up to two keys or mouse buttons for each control, a comma between them. A key is named by its\n"
        "# place on a US keyboard, whatever your layout prints on it: forward = W is the key left of E's\n"
        "# place on every keyboard. Names: A to Z, 0 to 9, F1 to F12, Space, Enter, Escape, Tab, Back, Shift,\n"
        "# Control, Alt, Pause, Left, Up, Right, Down, Delete, MouseLeft, MouseMiddle, MouseRight, Mouse4,\n"
        "# Mouse5. The options panel (Tab while paused) binds them too.\n";
    for (int c = 0; c < kControlCount; ++c) {
        const Control control = static_cast<Control>(c);
        text += std::string(ControlName(control)) + " = " + ControlValueText(bindings, control) + "\n";
    }
    return text;
}

} // namespace

std::string ControlValueText(const Bindings& bindings, Control control) {
    std::string names;
    for (const BoundInput& input : bindings.of(control)) {
        if (!input.empty()) names += (names.empty() ? "" : ", ") + InputName(input);
    }
    return names;
}

std::string SettingValueText(const GameSettings& settings, const std::string& key) {
    const DisplaySettings& display = settings.display;
    const FramePacing& frames = settings.frames;
    if (key == "display") return DisplayName(display.display);
    if (key == "window_size") return std::to_string(display.windowWidth) + "x" + std::to_string(display.windowHeight);
    if (key == "render_scale") return Number(display.renderScale);
    if (key == "fov") return Number(display.fieldOfView);
    if (key == "vsync") return TrueFalse(frames.vsync);
    if (key == "max_fps") return std::to_string(frames.maxFps);
    if (key == "interpolate") return TrueFalse(frames.interpolate);
    if (key == "sensitivity") return Number(settings.sensitivity);
    if (key == "invert_mouse") return TrueFalse(settings.invertMouse);
    if (key == "pad_look_speed") return Number(settings.padLookSpeed);
    if (key == "volume") return Number(settings.volume);
    if (key == "screenshots") return settings.screenshots;
    return "";
}

std::string SetSettingText(const std::string& section, const std::string& key, const std::string& value,
                           GameSettings& settings) {
    if (section.empty()) return ApplyKey(key, value, settings);
    if (section != kControlsSection) return "unknown section " + Quote(section);
    Control control;
    if (!ControlByName(key, control)) return "unknown control " + Quote(key);
    ControlInputs inputs;
    const std::string fault = ReadControlInputs(value, inputs);
    if (!fault.empty()) return key + ": " + fault;
    for (ControlInputs& other : settings.bindings.inputs) {
        for (BoundInput& bound : other) {
            if (!bound.empty() && std::find(inputs.begin(), inputs.end(), bound) != inputs.end()) bound = BoundInput();
        }
        if (other[0].empty()) std::swap(other[0], other[1]);
    }
    settings.bindings.of(control) = inputs;
    return "";
}

std::vector<std::string> SettingKeyNames() {
    std::vector<std::string> names;
    for (const SettingKey& key : kKeys) names.push_back(key.name);
    return names;
}

bool ReadWholeSettingsFile(const std::string& path, std::string& text, std::string& fault) {
    return ReadBoundedFile(path, text, fault);
}

std::string CapWindowSize(DisplaySettings& display, int maxSide) {
    if (display.windowWidth <= maxSide && display.windowHeight <= maxSide) return "";
    const std::string asked = std::to_string(display.windowWidth) + "x" + std::to_string(display.windowHeight);
    display.windowWidth = std::min(display.windowWidth, maxSide);
    display.windowHeight = std::min(display.windowHeight, maxSide);
    return "the window size " + asked + " is more than the game draws: " + std::to_string(display.windowWidth) +
           "x" + std::to_string(display.windowHeight) + " is used";
}

GameSettings DefaultSettings() {
    GameSettings settings;
    const std::string home = EnvironmentValue("HOME");
    if (!home.empty()) settings.screenshots = home + "/Pictures/Arena";
    return settings;
}

std::string DefaultSettingsPath() {
    // A relative XDG_CONFIG_HOME is no folder of the player's: the base directory rules ignore it.
    const std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/') return config + "/arena/settings.ini";
    const std::string home = EnvironmentValue("HOME");
    return home.empty() ? "" : home + "/.config/arena/settings.ini";
}

bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice) {
    if (text == "mode")
        choice = DisplayChoice::Mode;
    else if (text == "desktop")
        choice = DisplayChoice::Desktop;
    else if (text == "window")
        choice = DisplayChoice::Window;
    else
        return false;
    return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (ParseWholeNumber(std::string_view(text).substr(0, x), kWindowSideRange, w) != NumberFault::None ||
        ParseWholeNumber(std::string_view(text).substr(x + 1), kWindowSideRange, h) != NumberFault::None) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseRenderScale(const std::string& text, double& scale) {
    return ParseRealNumber(text, kRenderScaleRange, scale) == NumberFault::None;
}

bool ParseFieldOfView(const std::string& text, double& degrees) {
    return ParseRealNumber(text, kFieldOfViewRange, degrees) == NumberFault::None;
}

bool ParseFrameCap(const std::string& text, int& maxFps) {
    long cap = 0;
    if (ParseWholeNumber(text, kFrameCapRange, cap) != NumberFault::None) return false;
    maxFps = static_cast<int>(cap);
    return true;
}

bool ParseVolume(const std::string& text, double& volume) {
    return ParseRealNumber(text, kVolumeRange, volume) == NumberFault::None;
}

bool ParseOnOff(const std::string& text, bool& on) {
    if (text == "true" || text == "yes" || text == "on" || text == "1")
        on = true;
    else if (text == "false" || text == "no" || text == "off" || text == "0")
        on = false;
    else
        return false;
    return true;
}

void ReadSettingsText(const std::string& text, const std::string& name, GameSettings& settings,
                      std::vector<std::string>& faults) {
    Reading reading{name, settings, faults, {}, {}, {}};
    const std::vector<SettingsLine> lines = ReadSettingsLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SettingsLine& line = lines[i];
        const size_t number = i + 1;
        switch (line.kind) {
        case SettingsLine::Kind::Quiet:
            break;
        case SettingsLine::Kind::Key:
            ReadKeyLine(reading, line, number, text.substr(line.valueBegin, line.valueEnd - line.valueBegin));
            break;
        case SettingsLine::Kind::Bad:
            reading.Fault(number, "not a key = value line: " +
                                      Quote(Trimmed(text.substr(line.begin, line.end - line.begin))));
            break;
        case SettingsLine::Kind::TooLong:
            reading.Fault(number, "line longer than " + std::to_string(kMaxSettingsLine) + " characters");
            break;
        case SettingsLine::Kind::Nul:
            reading.Fault(number, "a NUL byte in the line");
            break;
        }
    }
    SettleSharedInputs(reading);
    reading.Report();
}

bool ReadSettingsFile(const std::string& path, GameSettings& settings, std::vector<std::string>& faults) {
    std::string text, fault;
    if (!ReadBoundedFile(path, text, fault)) {
        faults.push_back(path + ":0: " + fault + "; the defaults hold");
        return false;
    }
    ReadSettingsText(text, path, settings, faults);
    return true;
}

GameSettings LoadSettings(const std::string& chosenFile, std::vector<std::string>& faults) {
    GameSettings settings = DefaultSettings();
    const std::string path = chosenFile.empty() ? DefaultSettingsPath() : chosenFile;
    if (path.empty()) return settings;
    // A symbolic link to a file not there yet is a file not there yet: the first run writes the file it names.
    struct stat info {};
    if (chosenFile.empty() && stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        std::string error;
        if (!WriteSettingsFile(path, settings, error)) faults.push_back(path + ":0: " + error);
        return settings;
    }
    ReadSettingsFile(path, settings, faults);
    return settings;
}

std::string SettingsFileText(const GameSettings& settings) {
    const DisplaySettings& display = settings.display;
    const FramePacing& frames = settings.frames;
    return "# Arena's settings. The command line's options override them (see arena --help).\n"
           "# How the game is shown: mode (full screen at 1280x1024), desktop (full screen at the desktop's\n"
           "# size) or window.\n"
           "display = " +
           std::string(DisplayName(display.display)) +
           "\n"
           "# The window's size when display is window: WIDTHxHEIGHT.\n"
           "window_size = " +
           std::to_string(display.windowWidth) + "x" + std::to_string(display.windowHeight) +
           "\n"
           "# The 3D view is drawn at this fraction of the window's size, 0.25 to 1.\n"
           "render_scale = " +
           Number(display.renderScale) +
           "\n"
           "# The vertical field of view in degrees, 30 to 100; wider screens see more at the sides.\n"
           "fov = " +
           Number(display.fieldOfView) +
           "\n"
           "# true: each frame waits for the display's refresh.\n"
           "vsync = " +
           TrueFalse(frames.vsync) +
           "\n"
           "# The most frames a second, 0 to 1000; 0: no cap beyond vsync.\n"
           "max_fps = " +
           std::to_string(frames.maxFps) +
           "\n"
           "# true: frames drawn between ticks show what moves part of the way to the next tick.\n"
           "interpolate = " +
           TrueFalse(frames.interpolate) +
           "\n"
           "# Mouse look in radians per pixel, above 0 and at most 0.1.\n"
           "sensitivity = " +
           Number(settings.sensitivity) +
           "\n"
           "# true: moving the mouse up looks down.\n"
           "invert_mouse = " +
           TrueFalse(settings.invertMouse) +
           "\n"
           "# How fast a gamepad's right stick turns the view, 0.1 to 10.\n"
           "pad_look_speed = " +
           Number(settings.padLookSpeed) +
           "\n"
           "# Sound volume, 0 (silent) to 1.\n"
           "volume = " +
           Number(settings.volume) +
           "\n"
           "# The folder F12 writes screenshots into.\n" +
           ScreenshotsLine(settings.screenshots) + "\n" + ControlsSectionText(settings.bindings);
}

bool WriteSettingsFile(const std::string& path, const GameSettings& settings, std::string& error) {
    std::string note;
    return ChangeSettingsFile(
        path,
        [&settings](const std::string* old, std::string& text, std::string& fault) {
            if (old) fault = "the file is there already";
            text = SettingsFileText(settings);
            return old == nullptr;
        },
        error, note);
}

} // namespace game
