// The controls' names and defaults, and the routing of a physical input to what the game sees.
#include "input/bindings.h"

namespace game {

namespace {

struct ControlEntry {
    Control control;
    const char* name;
    BoundInput input; // the default, whose event the game sees for the control
};

const ControlEntry kControls[kControlCount] = {
    {Control::Forward, "forward", BoundInput::OfKey(Key::W)},
    {Control::Back, "back", BoundInput::OfKey(Key::S)},
    {Control::Left, "left", BoundInput::OfKey(Key::A)},
    {Control::Right, "right", BoundInput::OfKey(Key::D)},
    {Control::Thrust, "thrust", BoundInput::OfKey(Key::E)},
    {Control::Jump, "jump", BoundInput::OfButton(kMouseRight)},
    {Control::Fire, "fire", BoundInput::OfButton(kMouseLeft)},
    {Control::Weapon1, "weapon_1", BoundInput::OfKey(Key::Digit1)},
    {Control::Weapon2, "weapon_2", BoundInput::OfKey(Key::Digit2)},
    {Control::Weapon3, "weapon_3", BoundInput::OfKey(Key::Digit3)},
    {Control::Weapon4, "weapon_4", BoundInput::OfKey(Key::Digit4)},
    {Control::Pause, "pause", BoundInput::OfKey(Key::P)},
    {Control::Hud, "hud", BoundInput::OfKey(Key::Space)},
    {Control::MonsterArrow, "monster_arrow", BoundInput::OfKey(Key::Return)},
    {Control::SpareSound, "spare_sound", BoundInput::OfKey(Key::X)},
    {Control::NewArena, "new_arena", BoundInput::OfKey(Key::R)},
    {Control::Screenshot, "screenshot", BoundInput::OfKey(Key::F12)},
    {Control::Quit, "quit", BoundInput::OfKey(Key::Escape)},
};

const ControlEntry& EntryOf(Control control) { return kControls[static_cast<int>(control)]; }

// The mouse buttons by name; the side buttons by number.
const char* const kButtonNames[kMouseButtons + 1] = {"", "MouseLeft", "MouseMiddle", "MouseRight", "Mouse4",
                                                     "Mouse5"};

// The event the control's default input makes: the words the game and its recordings know.
bool ControlEvent(Control control, bool down, Event& event) {
    switch (control) {
    case Control::Fire: event = Event(down ? EventKind::FireDown : EventKind::FireUp); return true;
    case Control::Jump:
        // A jump is its button's press; letting go does nothing.
        if (!down) return false;
        event = Event(EventKind::JumpDown);
        return true;
    default: break;
    }
    event = KeyEvent(static_cast<Key>(EntryOf(control).input.code), down);
    return true;
}

} // namespace

BoundInput DefaultInput(Control control) { return EntryOf(control).input; }

Bindings DefaultBindings() {
    Bindings bindings;
    for (const ControlEntry& entry : kControls) bindings.of(entry.control)[0] = entry.input;
    return bindings;
}

const char* ControlName(Control control) { return EntryOf(control).name; }

bool ControlByName(const std::string& name, Control& control) {
    for (const ControlEntry& entry : kControls) {
        if (name == entry.name) {
            control = entry.control;
            return true;
        }
    }
    return false;
}

std::string InputName(BoundInput input) {
    switch (input.kind) {
    case BoundInput::Kind::Key: return KeyName(static_cast<Key>(input.code));
    case BoundInput::Kind::MouseButton: return input.code <= kMouseButtons ? kButtonNames[input.code] : "";
    case BoundInput::Kind::None: break;
    }
    return "";
}

bool InputByName(const std::string& name, BoundInput& input) {
    for (int button = 1; button <= kMouseButtons; ++button) {
        if (name == kButtonNames[button]) {
            input = BoundInput::OfButton(button);
            return true;
        }
    }
    const Key key = KeyByName(name);
    // The weapon keys are a gamepad's: no key of the keyboard sits in their place.
    if (key == Key::None || key == Key::NextWeapon || key == Key::PreviousWeapon) return false;
    input = BoundInput::OfKey(key);
    return true;
}

void InputRouter::Bind(const Bindings& bindings) {
    bindings_ = bindings;
    held_.fill(0);
}

bool InputRouter::Route(BoundInput input, bool down, bool repeat, Event& event) {
    for (int c = 0; c < kControlCount; ++c) {
        const ControlInputs& inputs = bindings_.inputs[c];
        if (inputs[0] != input && inputs[1] != input) continue;
        // The system's repeat of a held key reaches the game as it always has.
        if (repeat) return down && ControlEvent(static_cast<Control>(c), true, event);
        return Hold(c, down, event);
    }
    // A control's own input bound elsewhere does nothing now; a button has no other part.
    for (const ControlEntry& entry : kControls) {
        if (entry.input == input) return false;
    }
    if (input.kind != BoundInput::Kind::Key) return false;
    event = KeyEvent(static_cast<Key>(input.code), down);
    return true;
}

bool InputRouter::Hold(int control, bool down, Event& event) {
    std::uint8_t& held = held_[control];
    if (down) {
        if (held++ > 0) return false; // another input holds the control down already
    } else {
        if (held == 0 || --held > 0) return false;
    }
    return ControlEvent(static_cast<Control>(control), down, event);
}

bool InputRouter::FromControl(Control control, bool down, Event& event) {
    return Hold(static_cast<int>(control), down, event);
}

bool InputRouter::FromKey(Key place, bool down, bool repeat, Event& event) {
    return place != Key::None && Route(BoundInput::OfKey(place), down, repeat, event);
}

bool InputRouter::FromButton(int button, bool down, Event& event) {
    return button >= 1 && button <= kMouseButtons && Route(BoundInput::OfButton(button), down, false, event);
}

} // namespace game
