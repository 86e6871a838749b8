// The options panel: its lines, the keys, buttons and pad that work it, and each change made live and
// written to the settings file.
#include "app/options_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/settings_edit.h"
#include "app/shell.h"
#include "platform/platform.h"
#include "render/font.h"
#include "render/gl_state.h"
#include "sound/sound.h"

namespace game {

namespace {

// One Panel holds the lines, the selection and its own copy of the settings, and is either closed,
// open, or open and waiting for an input to bind. Handle passes a menu event to the handler for
// its kind, which may move the selection or edit a copy of the settings. An edited copy goes to
// Commit, which applies it live, stores it and hands the list of changes to the writer. Picture
// rebuilds what is shown from this state, and the mouse handlers look up positions in such a
// picture. The free functions at the end forward to one shared panel.
enum class Item {
    Volume,
    Sensitivity,
    Invert,
    PadLookSpeed,
    FieldOfView,
    Display,
    RenderScale,
    Vsync,
    FrameCap,
    ControlsHeading,
    ControlKeys,
    RestoreDefaults,
    Close,
};

// Lines of other items keep the Forward default in control, so the item has to be checked before
// ControlIndex is used, or Forward's keys would be changed.
struct Line {
    Item item;
    Control control = Control::Forward; // ControlKeys
};

// The frame caps the panel steps through; 0 is none.
const int kFrameCaps[] = {0, 30, 60, 75, 90, 100, 120, 144, 165, 200, 240, 300, 500, 1000};

// The controls' names as the panel shows them.
const char* const kControlLabels[kControlCount] = {
    "Forward",  "Back",     "Left",  "Right", "Thrust",        "Jump",        "Fire",
    "Weapon 1", "Weapon 2", "Weapon 3", "Weapon 4", "Pause", "HUD",        "Monster arrow",
    "Spare sound", "New arena", "Screenshot", "Quit",
};

// A step of a value held on a grid: `steps` whole steps from the value's nearest grid point, within the
// grid's ends.
double Stepped(double value, double step, double lowest, double highest, int steps) {
    // The ends become whole step counts too, so the clamp compares integers. Volume 0.93 with step
    // 0.05 is 18.6 steps, nearest 19; one step down is 18, which gives 18 / 20 = 0.9.
    const long low = std::lround(lowest / step), high = std::lround(highest / step);
    const long at = std::clamp(std::lround(value / step) + steps, low, high);
    // A fraction of a whole number divides by its whole inverse, so 19 steps of 0.05 are 0.95 as the file
    // writes it, not 0.9500000000000001.
    if (step < 1) return static_cast<double>(at) / std::round(1 / step);
    // Whole steps multiply exactly: 92 with step 5 is nearest 18, one step up is 19, so 95 if the
    // ends allow it.
    return static_cast<double>(at) * step;
}

// Rounds because a product can fall just short: 0.29 * 100 is 28.999999999999996, which truncation
// would show as 28%.
std::string Percent(double fraction) { return std::to_string(std::lround(fraction * 100)) + "%"; }

// The decimals passed should match the step of the value, or a step would not show: sensitivity
// moves by 0.0005 and is shown with 4.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string OnOff(bool on) { return on ? "On" : "Off"; }

std::string DisplayText(const DisplaySettings& display) {
    const std::string size = std::to_string(display.windowWidth) + " x " + std::to_string(display.windowHeight);
    switch (display.display) {
    case DisplayChoice::Desktop: return "Desktop";
    case DisplayChoice::Window: return "Window " + size;
    case DisplayChoice::Mode: break;
    }
    // The full screen mode has the game's own fixed size; the window size in the settings plays no
    // part in it.
    return "Full screen " + std::to_string(kScreenWidth) + " x " + std::to_string(kScreenHeight);
}

// Indexed by the button's code, which counts from 1, so entry 0 is an empty filler.
const char* const kButtonLabels[kMouseButtons + 1] = {"", "Mouse left", "Mouse middle", "Mouse right", "Mouse 4",
                                                      "Mouse 5"};

class Panel {
public:
    // The order of the pushes is the order on the screen, and selected_ is an index into it.
    Panel() {
        for (Item item : {Item::Volume, Item::Sensitivity, Item::Invert, Item::PadLookSpeed, Item::FieldOfView,
                          Item::Display, Item::RenderScale, Item::Vsync, Item::FrameCap, Item::ControlsHeading}) {
            lines_.push_back({item});
        }
        // One line for each control, in the numeric order of Control; kControlLabels has to keep
        // that same order, since it is indexed by the same number.
        for (int c = 0; c < kControlCount; ++c) lines_.push_back({Item::ControlKeys, static_cast<Control>(c)});
        lines_.push_back({Item::RestoreDefaults});
        lines_.push_back({Item::Close});
    }

    void SetWriter(SettingsWriter writer) { writer_ = std::move(writer); }
    // Removes the first line of each item named; an item that has no line is passed over.
    void LeaveOut(std::initializer_list<Item> items) {
        for (const Item item : items) {
            for (size_t i = 0; i < lines_.size(); ++i) {
                if (lines_[i].item != item) continue;
                lines_.erase(lines_.begin() + static_cast<long>(i));
                // Lines behind the erased one move up by one, so the selection moves with its
                // line. If the erased line was itself selected, the one before it becomes
                // selected, or the new first line when there is none before.
                if (selected_ >= static_cast<int>(i) && selected_ > 0) --selected_;
                break;
            }
        }
    }

    // Only stores the values: nothing is sent to the sound, the platform or the file here, so the
    // caller passes settings that are already in force. With an empty path Commit never calls the
    // writer.
    void SetSettings(const GameSettings& settings, const std::string& path) {
        settings_ = settings;
        path_ = path;
    }
    const GameSettings& settings() const { return settings_; }
    bool open() const { return open_; }

    // The selection is kept from the last time the panel was open, while a pending bind and an old
    // save fault are dropped.
    void Open() {
        open_ = true;
        waiting_ = false;
        fault_.clear();
    }
    void Close() {
        open_ = false;
        waiting_ = false;
    }

    // A closed panel reacts only to Tab and the Open action. Returning false for the rest tells
    // the caller that the picture is unchanged.
    bool Handle(const Event& event) {
        switch (event.kind) {
        case EventKind::MenuKey: return open_ ? OnKey(event.key) : OpenWith(event.key == Key::Tab);
        case EventKind::MenuAction: return open_ ? OnAction(event.action) : OpenWith(event.action == MenuAction::Open);
        case EventKind::MenuButton: return open_ && OnButton(event.button, event.x, event.y);
        case EventKind::MenuPointer: return open_ && OnPointer(event.x, event.y);
        default: return false;
        }
    }

    MenuPicture Picture() const {
        MenuPicture picture;
        picture.title = "Options";
        for (const Line& line : lines_) picture.lines.push_back(Shown(line));
        picture.selected = selected_;
        picture.selectedValue = slot_;
        picture.waiting = waiting_;
        if (!fault_.empty())
            picture.footer = fault_;
        else if (waiting_)
            picture.footer = "Press a key or mouse button for " + std::string(kControlLabels[ControlIndex()]) +
                             "   Esc: cancel";
        else
            picture.footer = "Arrows: choose, change   Enter: set   Delete: clear   Esc: close";
        return picture;
    }

private:
    bool OpenWith(bool opener) {
        if (opener) Open();
        return opener;
    }

    // Needs selected_ to be a valid index; Move checks the ends before it stores a new one.
    const Line& Chosen() const { return lines_[static_cast<size_t>(selected_)]; }
    int ControlIndex() const { return static_cast<int>(Chosen().control); }

    // The last true in a line's braces is given to the six values that Step moves through a range;
    // the two-way switches and the display choice go without, since Activate can change those. The
    // true before it marks the heading.
    MenuLine Shown(const Line& line) const {
        MenuLine shown;
        const GameSettings& s = settings_;
        switch (line.item) {
        case Item::Volume: shown = {"Volume", {Percent(s.volume)}, false, true}; break;
        case Item::Sensitivity: shown = {"Mouse sensitivity", {Fixed(s.sensitivity, 4)}, false, true}; break;
        case Item::Invert: shown = {"Invert mouse", {OnOff(s.invertMouse)}}; break;
        case Item::PadLookSpeed: shown = {"Pad look speed", {Fixed(s.padLookSpeed, 1)}, false, true}; break;
        case Item::FieldOfView:
            shown = {"Field of view", {std::to_string(std::lround(s.display.fieldOfView)) + "\xC2\xB0"}, false, true};
            break;
        case Item::Display: shown = {"Display", {DisplayText(s.display)}}; break;
        case Item::RenderScale: shown = {"Render scale", {Percent(s.display.renderScale)}, false, true}; break;
        case Item::Vsync: shown = {"Vsync", {OnOff(s.frames.vsync)}}; break;
        case Item::FrameCap:
            shown = {"Frame cap", {s.frames.maxFps == 0 ? "None" : std::to_string(s.frames.maxFps) + " fps"}, false,
                     true};
            break;
        case Item::ControlsHeading: shown = {"Controls", {}, true}; break;
        case Item::ControlKeys: {
            const ControlInputs& inputs = s.bindings.of(line.control);
            shown = {kControlLabels[static_cast<int>(line.control)], {InputLabel(inputs[0]), InputLabel(inputs[1])}};
            break;
        }
        case Item::RestoreDefaults: shown = {"Restore defaults", {}}; break;
        case Item::Close: shown = {"Back to the game", {}}; break;
        }
        return shown;
    }

    // Up and down through the lines, over the heading.
    bool Move(int by) {
        // Works on a copy, so running off either end leaves the selection where it was; there is
        // no wrap-around. With all lines present, down from Frame cap at 8 passes the heading at 9
        // and stops at Forward, 10.
        int next = selected_;
        do {
            next += by;
        } while (next >= 0 && next < static_cast<int>(lines_.size()) &&
                 lines_[static_cast<size_t>(next)].item == Item::ControlsHeading);
        if (next < 0 || next >= static_cast<int>(lines_.size())) return false;
        selected_ = next;
        // Between control lines the slot is kept, so the player can go down the column of second
        // keys.
        if (Chosen().item != Item::ControlKeys) slot_ = 0;
        return true;
    }

    bool OnKey(Key key) {
        // Must come before the ordinary keys: while waiting, Tab, Delete and the arrows are inputs
        // to bind. Escape is the exception, as it cancels the wait, so it cannot be bound here.
        if (waiting_) {
            if (key == Key::Escape) {
                waiting_ = false;
                return true;
            }
            return Bind(BoundInput::OfKey(key));
        }
        switch (key) {
        case Key::Up: return Move(-1);
        case Key::Down: return Move(1);
        case Key::Left: return Sideways(-1);
        case Key::Right: return Sideways(1);
        case Key::Return:
        case Key::Space: return Activate();
        case Key::Delete:
        case Key::Backspace: return Clear();
        case Key::Escape:
        case Key::Tab: Close(); return true;
        default: return false;
        }
    }

    bool OnAction(MenuAction action) {
        // Pad actions are not bound to controls here: during a wait Back cancels and the others
        // are ignored, which also keeps the selection on the control being bound.
        if (waiting_) {
            if (action != MenuAction::Back) return false;
            waiting_ = false;
            return true;
        }
        switch (action) {
        case MenuAction::Up: return Move(-1);
        case MenuAction::Down: return Move(1);
        case MenuAction::Left: return Sideways(-1);
        case MenuAction::Right: return Sideways(1);
        case MenuAction::Accept: return Activate();
        case MenuAction::Clear: return Clear();
        case MenuAction::Back: Close(); return true;
        case MenuAction::Open:
        case MenuAction::None: break;
        }
        return false;
    }

    bool OnPointer(int x, int y) {
        // Moving the mouse during a wait must not change the selection, because Bind writes to the
        // line and slot selected when the key arrives.
        if (waiting_) return false;
        const MenuPicture picture = Picture();
        const MenuSpot spot = MenuSpotAt(LayOutMenu(ViewWidth(), ViewHeight(), picture), picture, x, y);
        // On the line already chosen, a pointer that is over none of its values changes nothing,
        // so a second key picked earlier stays picked.
        if (spot.line < 0 || (spot.line == selected_ && (spot.part < 0 || spot.part == slot_))) return false;
        selected_ = spot.line;
        slot_ = Chosen().item == Item::ControlKeys && spot.part >= 0 ? spot.part : 0;
        return true;
    }

    bool OnButton(int button, int x, int y) {
        // During a wait any button is the input to bind, wherever the pointer is, so this comes
        // before the test for the left button.
        if (waiting_) return Bind(BoundInput::OfButton(button));
        if (button != kMouseLeft) return false;
        const MenuPicture picture = Picture();
        const MenuSpot spot = MenuSpotAt(LayOutMenu(ViewWidth(), ViewHeight(), picture), picture, x, y);
        if (spot.line < 0) return false;
        selected_ = spot.line;
        slot_ = Chosen().item == Item::ControlKeys && spot.part >= 0 ? spot.part : 0;
        if (spot.part == kMenuPartDown || spot.part == kMenuPartUp)
            Step(spot.part == kMenuPartUp ? 1 : -1);
        else
            Activate();
        // True even if the value did not move, as the click may have changed the selection.
        return true;
    }

    // Left and right change a value, or go from a control's first key to its second.
    bool Sideways(int by) {
        if (Chosen().item == Item::ControlKeys) {
            // Held at the ends without wrapping; a press past the last key returns false and needs
            // no redraw.
            const int slot = std::clamp(slot_ + by, 0, kInputsPerControl - 1);
            if (slot == slot_) return false;
            slot_ = slot;
            return true;
        }
        return Step(by);
    }

    bool Step(int by) {
        // Edits a copy, because Commit has to compare it with settings_ to find what changed. At
        // the end of a range the copy comes out equal and there is nothing to commit.
        GameSettings after = settings_;
        switch (Chosen().item) {
        case Item::Volume: after.volume = Stepped(after.volume, 0.05, 0, 1, by); break;
        case Item::Sensitivity:
            after.sensitivity = Stepped(after.sensitivity, 0.0005, 0.0005, kMaxMouseSensitivity, by);
            break;
        case Item::PadLookSpeed: after.padLookSpeed = Stepped(after.padLookSpeed, 0.1, 0.1, 10, by); break;
        case Item::FieldOfView:
            after.display.fieldOfView = Stepped(after.display.fieldOfView, 5, kMinFieldOfView, kMaxFieldOfView, by);
            break;
        case Item::RenderScale:
            after.display.renderScale = Stepped(after.display.renderScale, 0.05, 0.25, 1, by);
            break;
        case Item::FrameCap: after.frames.maxFps = SteppedCap(after.frames.maxFps, by); break;
        // With two states the direction does not matter, so left and right both flip it.
        case Item::Invert: after.invertMouse = !after.invertMouse; break;
        case Item::Vsync: after.frames.vsync = !after.frames.vsync; break;
        case Item::Display: after.display.display = SteppedDisplay(after.display.display, by); break;
        default: return false;
        }
        return Commit(after);
    }

    static int SteppedCap(int cap, int by) {
        const int count = static_cast<int>(sizeof kFrameCaps / sizeof kFrameCaps[0]);
        // Finds the last cap in the list that is not above the current one, which relies on
        // kFrameCaps being in rising order. From 70 that is 60: up gives 75, down gives 60 and not
        // 30. From 30 down gives 0, no cap.
        int at = 0;
        while (at + 1 < count && kFrameCaps[at + 1] <= cap) ++at;
        // A cap between two of the list's steps down to the one below it first.
        if (by < 0 && kFrameCaps[at] < cap) return kFrameCaps[at];
        return kFrameCaps[std::clamp(at + by, 0, count - 1)];
    }

    static DisplayChoice SteppedDisplay(DisplayChoice choice, int by) {
        // Adding 2 modulo 3 is one step back without a negative remainder: 0 goes to 2, and 2 goes
        // to 1. This counts on DisplayChoice having exactly the values 0 to 2.
        const int next = (static_cast<int>(choice) + (by < 0 ? 2 : 1)) % 3;
        return static_cast<DisplayChoice>(next);
    }

    bool Activate() {
        switch (Chosen().item) {
        case Item::Invert:
        case Item::Vsync:
        case Item::Display: return Step(1);
        case Item::ControlKeys:
            // Nothing is changed yet; the next key or button goes to Bind through OnKey or
            // OnButton.
            waiting_ = true;
            return true;
        case Item::RestoreDefaults: return RestoreDefaults();
        case Item::Close: Close(); return true;
        default: return false;
        }
    }

    bool RestoreDefaults() {
        const GameSettings after = RestoredDefaults(settings_);
        // Every one of them is written, also where the file holds what the command line or another game
        // set while this game's own value was the default.
        Commit(after, RestoredDefaultsChanges(after));
        return true;
    }

    // The chosen key of the chosen control becomes this input; a control that had it lets it go.
    bool Bind(BoundInput input) {
        waiting_ = false;
        GameSettings after = settings_;
        // Clears the input everywhere first, this control's other slot included, so that no input
        // works two controls. With W and Up bound, putting W in the second slot empties the first,
        // replaces Up, and packing then moves W to the front.
        for (ControlInputs& inputs : after.bindings.inputs) {
            for (BoundInput& bound : inputs) {
                if (bound == input) bound = BoundInput();
            }
        }
        after.bindings.inputs[static_cast<size_t>(ControlIndex())][static_cast<size_t>(slot_)] = input;
        for (ControlInputs& inputs : after.bindings.inputs) Packed(inputs);
        Commit(after);
        // True even when the same input was bound again, since the end of the wait changes the
        // footer.
        return true;
    }

    bool Clear() {
        if (Chosen().item != Item::ControlKeys) return false;
        GameSettings after = settings_;
        ControlInputs& inputs = after.bindings.inputs[static_cast<size_t>(ControlIndex())];
        // Clearing the first of two keys moves the second into its place; clearing an empty slot
        // leaves nothing to commit.
        inputs[static_cast<size_t>(slot_)] = BoundInput();
        Packed(inputs);
        return Commit(after);
    }

    // A control's inputs with no gap before the last.
    static void Packed(ControlInputs& inputs) {
        // Written for two inputs for each control, as is Shown; a larger kInputsPerControl would
        // need both changed. Two empty inputs swap without effect.
        if (inputs[0].empty()) std::swap(inputs[0], inputs[1]);
    }

    bool Commit(const GameSettings& after) { return Commit(after, SettingChanges(settings_, after)); }
    // Takes the list of changes from the caller, so RestoreDefaults can write settings that did
    // not change in the game. Defined below, after ApplyLive, which it calls.
    bool Commit(const GameSettings& after, const std::vector<SettingChange>& changes);

    std::vector<Line> lines_;
    // What the panel takes to be in force; each edit starts from it and is compared with it.
    GameSettings settings_ = DefaultSettings();
    std::string path_;
    SettingsWriter writer_ = WriteSettingChanges;
    bool open_ = false;
    // Set only on a control's line, by Activate.
    bool waiting_ = false;
    int selected_ = 0;
    // Which of the chosen control's inputs is selected, from 0; on other lines it is put back to
    // 0.
    int slot_ = 0;
    // The footer's message after a failed save; the next committed change or the next opening
    // clears it.
    std::string fault_;
    std::string told_; // the last line the panel printed about the file, told again only when it changes
};

// What changed takes effect at once: what is only seen (the display, the view, the frames) on the screen,
// what plays (the mouse look) in the game and its recording, the rest where it belongs.
void ApplyLive(const GameSettings& before, const GameSettings& after) {
    if (after.volume != before.volume) SetSoundVolume(after.volume);
    // The two go together in one call, so a change of either passes both current values.
    if (after.sensitivity != before.sensitivity || after.invertMouse != before.invertMouse)
        ChangeMouseLook(after.sensitivity, after.invertMouse);
    if (after.padLookSpeed != before.padLookSpeed) PlatformSetPadLookSpeed(after.padLookSpeed);
    if (after.bindings != before.bindings) PlatformSetBindings(after.bindings);
    // These two calls are made on every commit, even one that only binds a key.
    ChangeDisplay(after.display);
    ChangeFramePacing(after.frames);
}

bool Panel::Commit(const GameSettings& after, const std::vector<SettingChange>& changes) {
    if (changes.empty()) return false;
    // Has to run before settings_ is overwritten, as it needs the old values to see what differs.
    ApplyLive(settings_, after);
    settings_ = after;
    fault_.clear();
    std::string error, note;
    // Without a file the change is complete here and lasts as long as the game runs.
    if (path_.empty()) return true;
    std::string line;
    // A failed write does not undo the change: it stays in force and the result is still true.
    if (!writer_(path_, changes, error, note)) {
        line = path_ + ":0: the change is not saved: " + error;
        fault_ = "Not saved: " + error;
    } else if (!note.empty()) {
        line = path_ + ":0: " + note;
    }
    if (!line.empty() && line != told_) std::fprintf(stderr, "%s\n", line.c_str());
    // Also stored when empty, so a failure repeated on every step prints once, but prints again if
    // a save succeeded in between.
    told_ = line;
    return true;
}

Panel& ThePanel() {
    // Built on first use and then kept, so the settings, the writer and the selection last between
    // openings.
    static Panel panel;
    return panel;
}

} // namespace

void SetOptionsSettings(const GameSettings& settings, const std::string& path) { ThePanel().SetSettings(settings, path); }
void SetOptionsSettingsWriter(SettingsWriter writer) { ThePanel().SetWriter(std::move(writer)); }
// Calling it again finds neither line and changes nothing.
void LeaveOutWindowLines() { ThePanel().LeaveOut({Item::Display, Item::Vsync}); }
bool OptionsPanelOpen() { return ThePanel().open(); }
void OpenOptionsPanel() { ThePanel().Open(); }
void CloseOptionsPanel() { ThePanel().Close(); }
bool HandleMenuEvent(const Event& event) { return ThePanel().Handle(event); }
MenuPicture OptionsPanelPicture() { return ThePanel().Picture(); }

std::string InputLabel(BoundInput input) {
    switch (input.kind) {
    case BoundInput::Kind::Key: {
        const Key key = static_cast<Key>(input.code);
        const std::string label = PlatformKeyLabel(key);
        // The platform's label is used only if it is not empty and the font can draw all of it;
        // otherwise the key's own name stands in.
        return !label.empty() && FontHasGlyphs(label) ? label : KeyName(key);
    }
    // The bound keeps a code beyond the table from reading past its end; such a button gets an
    // empty label.
    case BoundInput::Kind::MouseButton: return input.code <= kMouseButtons ? kButtonLabels[input.code] : "";
    case BoundInput::Kind::None: break;
    }
    return "";
}

} // namespace game
