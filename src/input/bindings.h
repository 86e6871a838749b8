// The player's controls and the keys and mouse buttons bound to them. A key is named by its place (where it
// sits on a US keyboard), so the controls sit under the same fingers on every layout. Whatever a control is
// bound to, the game (and its recording) sees the event of the control's own default input: a game played
// with other keys replays alike anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// The input each control has unless the settings say otherwise: what the game has always used.
BoundInput DefaultInput(Control control);
Bindings DefaultBindings();

// The control's name in the settings file ("forward", "weapon_1", "monster_arrow").
const char* ControlName(Control control);
// The control of a settings name; false when there is none.
bool ControlByName(const std::string& name, Control& control);
// An input's name: the key's ("W", "Space", "F12") or the button's ("MouseLeft", "Mouse4").
std::string InputName(BoundInput input);
// The input of a name; false when there is none.
bool InputByName(const std::string& name, BoundInput& input);

// What reaches the game for one physical input: the event of the control it is bound to, the key itself
// when nothing is bound to it and it is no control's own key (keys with no part in the game), or nothing
// (a control's own key that was bound elsewhere, a button with no control). A control held by two inputs
// is down while either is, so each input says which way it went and the router counts.
class InputRouter {
public:
    explicit InputRouter(const Bindings& bindings = DefaultBindings()) { Bind(bindings); }
    void Bind(const Bindings& bindings);
    const Bindings& bindings() const { return bindings_; }

    // The event for a key of that place going down or up (repeat: held down, the system repeating it); false
    // when the game sees nothing of it.
    bool FromKey(Key place, bool down, bool repeat, Event& event);
    bool FromButton(int button, bool down, Event& event);
    // The event for a control worked by something other than a key or button (a gamepad's stick, trigger
    // or button): held together with the keys and buttons bound to it.
    bool FromControl(Control control, bool down, Event& event);
    // Every control up, as after the focus was lost: the held counts start again.
    void ReleaseAll() { held_.fill(0); }

private:
    bool Route(BoundInput input, bool down, bool repeat, Event& event);
    bool Hold(int control, bool down, Event& event);

    Bindings bindings_;
    std::array<std::uint8_t, kControlCount> held_{};
};

} // namespace game
