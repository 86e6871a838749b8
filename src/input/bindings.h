// The player's controls and the keys and mouse buttons bound to them. A key is named by its place (where it
// sits on a US keyboard), so the controls sit under the same fingers on every layout. Whatever a control is
// bound to, the game (and its recording) sees the event of the control's own default input: a game played
// with other keys replays alike anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/event.h"
#include "input/key.h"

namespace game {

enum class Control : std::uint8_t {
    Forward,
    Back,
    Left,
    Right,
    Thrust,
    Jump,
    Fire,
    Weapon1,
    Weapon2,
    Weapon3,
    Weapon4,
    Pause,
    Hud,
    MonsterArrow,
    SpareSound,
    NewArena,
    Screenshot,
    Quit,
};
constexpr int kControlCount = static_cast<int>(Control::Quit) + 1;

// A key by its place, or a mouse button (1 left, 2 middle, 3 right, 4 and 5 the side buttons).
struct BoundInput {
    enum class Kind : std::uint8_t { None, Key, MouseButton };
    Kind kind = Kind::None;
    std::uint8_t code = 0; // the key's number or the button's

    static constexpr BoundInput OfKey(Key key) { return {Kind::Key, static_cast<std::uint8_t>(KeyNumber(key))}; }
    static constexpr BoundInput OfButton(int button) { return {Kind::MouseButton, static_cast<std::uint8_t>(button)}; }
    constexpr bool operator==(const BoundInput& other) const { return kind == other.kind && code == other.code; }
    constexpr bool operator!=(const BoundInput& other) const { return !(*this == other); }
    constexpr bool empty() const { return kind == Kind::None; }
};

constexpr int kMouseLeft = 1, kMouseMiddle = 2, kMouseRight = 3, kMouseButtons = 5;
// The most inputs one control takes.
constexpr int kInputsPerControl = 2;

using ControlInputs = std::array<BoundInput, kInputsPerControl>;

struct Bindings {
    std::array<ControlInputs, kControlCount> inputs{};

    ControlInputs& of(Control control) { return inputs[static_cast<int>(control)]; }
    const ControlInputs& of(Control control) const { return inputs[static_cast<int>(control)]; }
    bool operator==(const Bindings& other) const { return inputs == other.inputs; }
    bool operator!=(const Bindings& other) const { return !(*this == other); }
};

// The input each control has unless the settings say otherwise: the key or button whose event the game and
// its recordings know the control by, unless its host keeps that input for itself (below): then none.
BoundInput DefaultInput(Control control);
Bindings DefaultBindings();
// Inputs the program's host keeps for itself (a browser's F12, its developer tools): no control has one by
// default, in the settings' first text, their faults and "Restore defaults" alike, though the player may
// still bind it. The control's events stay those of its own key (a screenshot is still F12 in a recording).
// Set before the settings are read; empty (the desktop) by default.
void KeepInputsFromDefaults(const std::vector<BoundInput>& inputs);

// The control's name in the settings file ("forward", "weapon_1", "monster_arrow").
const char* ControlName(Control control);
// The control of a settings name; false when there is none.
bool ControlByName(const std::string& name, Control& control);
// An input's name: the key's ("W", "Space", "F12") or the button's ("MouseLeft", "Mouse4").
std::string InputName(BoundInput input);
// The input of a name; false when there is none.
bool InputByName(const std::string& name, BoundInput& input);

// A gamepad's inputs that work the game, each with a part of its own (a pad is not rebound): the left stick's
// four ways walk, the right trigger fires, A and the left trigger jump, B thrusts, Start pauses, Back shows the
// HUD, the shoulders step round the weapons.
enum class PadInput : std::uint8_t {
    StickForward,
    StickBack,
    StickLeft,
    StickRight,
    RightTrigger,
    LeftTrigger,
    A,
    B,
    Start,
    Back,
    RightShoulder,
    LeftShoulder,
};
constexpr int kPadInputs = static_cast<int>(PadInput::LeftShoulder) + 1;

// Who takes the player's input: the game (Off); the game, but for the inputs that open the options panel
// (Opener); or the options panel alone (Panel).
enum class MenuInput { Off, Opener, Panel };

// What reaches the game for one physical input: the event of the control it is bound to, the key itself
// when nothing is bound to it and it is no control's own key (keys with no part in the game), or nothing
// (a control's own key that was bound elsewhere, a button with no control). A control held by two inputs
// is down while either is, so each input says which way it went and the router counts.
//
// An input's release goes where its press went. New bindings let go of each held input whose part they
// change, and the window's focus lost lets go of every one: what it held goes up at once, and the input does
// nothing more (its repeats and its release) until it is pressed again. So the game never holds what the
// player let go, and a key still down never works a control it was not pressed for.
class InputRouter {
public:
    explicit InputRouter(const Bindings& bindings = DefaultBindings()) : bindings_(bindings) {}
    // Works by the new bindings from now on; the events that let go of what the held inputs whose part they
    // change were holding.
    std::vector<Event> Bind(const Bindings& bindings);
    const Bindings& bindings() const { return bindings_; }

    // The event for a key of that place going down or up (repeat: held down, the system repeating it); false
    // when the game sees nothing of it.
    bool FromKey(Key place, bool down, bool repeat, Event& event);
    bool FromButton(int button, bool down, Event& event);
    // The event for a gamepad's input: held together with the keys and buttons bound to its control.
    bool FromPad(PadInput input, bool down, Event& event);
    // Every held input let go, as when the window loses the focus: the events of what they held going up.
    std::vector<Event> ReleaseAll();
    // The same for the pad's inputs alone, as when it is unplugged.
    std::vector<Event> ReleasePad();

private:
    // What a held input's press reached: nothing (an input that is up, or whose press did nothing), a
    // control, or a key with no part in the game, which reaches it as itself.
    struct Reached {
        enum class Kind : std::uint8_t { Nothing, Control, Key };
        Kind kind = Kind::Nothing;
        std::uint8_t code = 0;
        bool operator==(const Reached& other) const { return kind == other.kind && code == other.code; }
        bool operator!=(const Reached& other) const { return !(*this == other); }
    };

    Reached RouteOf(BoundInput input) const;
    bool Press(Reached& held, Reached route, bool repeat, Event& event);
    bool Release(Reached& held, Event& event);
    void ReleaseInto(Reached& held, std::vector<Event>& events);
    bool Hold(int control, bool down, Event& event);

    Bindings bindings_;
    std::array<Reached, kKeyNumbers> keys_{};
    std::array<Reached, kMouseButtons + 1> buttons_{};
    std::array<Reached, kPadInputs> pad_{};
    // How many held inputs reached each control.
    std::array<std::uint8_t, kControlCount> held_{};
};

} // namespace game
