// Fuzz target: the settings editor's promise. The input is a change the options panel makes (its first two
// bytes) and a settings file (the rest): the file edited reads as the file read with that change made, and
// nothing else changes; the editor writes no line the reader refuses.
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings_edit.h"
#include "fuzz_target.h"

namespace {

// The keys and buttons a control may be given, by their names in the file.
const char* const kInputNames[] = {
    "A",     "B",     "C",     "D",      "E",     "F",      "G",     "H",          "I",           "J",
    "K",     "L",     "M",     "N",      "O",     "P",      "Q",     "R",          "S",           "T",
    "U",     "V",     "W",     "X",      "Y",     "Z",      "0",     "1",          "2",           "3",
    "4",     "5",     "6",     "7",      "8",     "9",      "F1",    "F5",         "F12",         "Space",
    "Enter", "Escape", "Tab",  "Back",   "Shift", "Control", "Alt",  "Pause",      "Left",        "Up",
    "Right", "Down",  "Delete", "MouseLeft", "MouseMiddle", "MouseRight", "Mouse4", "Mouse5",
};
constexpr int kInputCount = static_cast<int>(sizeof kInputNames / sizeof kInputNames[0]);
const int kFrameCaps[] = {0, 30, 60, 75, 90, 100, 120, 144, 165, 200, 240, 300, 500, 1000};
const char* const kWindowSizes[] = {"1280x1024", "640x480", "320x16384", "1920x1080"};
const char* const kFolders[] = {"/tmp/shots", "~/shots", "/tmp/a b;c", "relative"};

// A value on a grid of whole steps, as the panel makes it: 19 steps of 0.05 are 0.95 as the file writes it.
double OnGrid(int steps, int inverse) { return static_cast<double>(steps) / inverse; }

// One key set to a value the panel (or the first-run file) could write.
void SetKey(int key, unsigned choice, game::GameSettings& s) {
    switch (key) {
    case 0: s.display.display = static_cast<game::DisplayChoice>(choice % 3); break;
    case 1: game::ParseWindowSize(kWindowSizes[choice % 4], s.display.windowWidth, s.display.windowHeight); break;
    case 2: s.display.renderScale = OnGrid(5 + static_cast<int>(choice % 16), 20); break;
    case 3: s.display.fieldOfView = 30 + 5 * static_cast<int>(choice % 15); break;
    case 4: s.frames.vsync = choice % 2; break;
    case 5: s.frames.maxFps = kFrameCaps[choice % 14]; break;
    case 6: s.frames.interpolate = choice % 2; break;
    case 7: s.sensitivity = OnGrid(1 + static_cast<int>(choice % 200), 2000); break;
    case 8: s.invertMouse = choice % 2; break;
    case 9: s.padLookSpeed = OnGrid(1 + static_cast<int>(choice % 100), 10); break;
    case 10: s.volume = OnGrid(static_cast<int>(choice % 21), 20); break;
    default: game::SetSettingText("", "screenshots", kFolders[choice % 4], s); break; // "~/" is the home
    }
}

// The panel's binding: the chosen key of the control becomes the input, and a control that had it lets it go.
void Bind(game::Bindings& bindings, int control, int slot, game::BoundInput input) {
    for (game::ControlInputs& inputs : bindings.inputs) {
        for (game::BoundInput& bound : inputs) {
            if (bound == input) bound = game::BoundInput();
        }
    }
    bindings.inputs[static_cast<size_t>(control)][static_cast<size_t>(slot)] = input;
}

void Packed(game::Bindings& bindings) {
    for (game::ControlInputs& inputs : bindings.inputs) {
        if (inputs[0].empty()) std::swap(inputs[0], inputs[1]);
    }
}

size_t Count(const std::vector<game::SettingsLine>& lines, game::SettingsLine::Kind kind) {
    size_t count = 0;
    for (const game::SettingsLine& line : lines) count += line.kind == kind ? 1 : 0;
    return count;
}

game::GameSettings Read(const std::string& text) {
    game::GameSettings settings = game::DefaultSettings();
    std::vector<std::string> faults;
    game::ReadSettingsText(text, "fuzz.ini", settings, faults);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > static_cast<std::size_t>(game::kMaxSettingsBytes) + 2) return 0;
    const int kind = data[0] % (12 + 2 * game::kControlCount + 1);
    const unsigned choice = data[1];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const game::GameSettings before = Read(text);
    game::GameSettings after = before;
    std::vector<game::SettingChange> changes;
    if (kind < 12) {
        SetKey(kind, choice, after);
    } else if (kind < 12 + 2 * game::kControlCount) {
        const int control = (kind - 12) / 2;
        const int slot = static_cast<int>(choice & 1);
        if ((kind - 12) % 2 == 0) {
            game::BoundInput input;
            game::InputByName(kInputNames[(choice >> 1) % kInputCount], input);
            Bind(after.bindings, control, slot, input);
        } else {
            after.bindings.inputs[static_cast<size_t>(control)][static_cast<size_t>(slot)] = game::BoundInput();
        }
        Packed(after.bindings);
    } else {
        after = game::RestoredDefaults(before);
        changes = game::RestoredDefaultsChanges(after);
    }
    if (changes.empty()) changes = game::SettingChanges(before, after);
    if (changes.empty()) return 0;

    std::string edited, error;
    const bool made = game::EditSettingsText(text, changes, edited, error);
    if (!made) std::fprintf(stderr, "the edit failed: %s\n", error.c_str());
    fuzz::Check(made, "every change the panel makes can be written");
    const std::vector<game::SettingChange> wrong = game::SettingChanges(Read(edited), after);
    if (!wrong.empty()) std::fprintf(stderr, "%s reads otherwise than %s\n", wrong[0].key.c_str(), wrong[0].value.c_str());
    fuzz::Check(wrong.empty(), "the next start reads what the panel wrote, and nothing else changes");
    const std::vector<game::SettingsLine> was = game::ReadSettingsLines(text), is = game::ReadSettingsLines(edited);
    for (const game::SettingsLine::Kind refused :
         {game::SettingsLine::Kind::TooLong, game::SettingsLine::Kind::Nul, game::SettingsLine::Kind::Bad}) {
        fuzz::Check(Count(is, refused) == Count(was, refused), "the editor writes no line the reader refuses");
    }
    return 0;
}
