// The controls' names and defaults, and the routing of a physical input to what the game sees.
#include "input/bindings.h"

namespace game {

namespace {

// Maps physical keys, mouse buttons and pad inputs to the events the game knows, with a table
// giving each control its name and default input. InputRouter works out a route when an input goes
// down and stores it in that input's slot; the release follows the stored route, so a press ends
// as it began even if the bindings changed meanwhile. Controls reached by several inputs are
// counted in held_, which yields one down event for the first and one up event for the last. Pad
// inputs take their routes from a fixed table instead of the bindings.
struct ControlEntry {
    Control control;
    const char* name;
    BoundInput input; // the default, whose event the game sees for the control
};

// Rows must stand in the order of Control's numbers, because EntryOf indexes by number without
// comparing the control field.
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

// What the host keeps for itself, which no control has by default.
std::vector<BoundInput> hostsInputs;

bool HostKeeps(BoundInput input) {
    for (const BoundInput kept : hostsInputs) {
        if (kept == input) return true;
    }
    return false;
}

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
    // Uses the table's input and not DefaultInput, so the event stays the same when the control is
    // rebound or the host keeps its key. The code is read as a Key: a control whose default is a
    // mouse button needs its own case above.
    event = KeyEvent(static_cast<Key>(EntryOf(control).input.code), down);
    return true;
}

} // namespace

// A default the host keeps becomes an empty binding; the control then has no input until one is
// bound.
BoundInput DefaultInput(Control control) {
    const BoundInput input = EntryOf(control).input;
    return HostKeeps(input) ? BoundInput() : input;
}

// Fills the first of a control's two slots and leaves the second as constructed.
Bindings DefaultBindings() {
    Bindings bindings;
    for (const ControlEntry& entry : kControls) bindings.of(entry.control)[0] = DefaultInput(entry.control);
    return bindings;
}

// Replaces the earlier list. Bindings already handed out are copies and keep their inputs, so call
// this before DefaultBindings.
void KeepInputsFromDefaults(const std::vector<BoundInput>& inputs) { hostsInputs = inputs; }

const char* ControlName(Control control) { return EntryOf(control).name; }

// The match is exact, case included; control is left as it was when no name fits.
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

namespace {

// The control or key of each pad input, in PadInput's order.
struct PadPart {
    PadInput input;
    bool isKey;
    int code; // the control's number, or the key's
};

// Jump stands here twice, so holding both inputs counts as two holds. The shoulders send plain
// keys, which bypass that count.
constexpr PadPart kPadParts[kPadInputs] = {
    {PadInput::StickForward, false, static_cast<int>(Control::Forward)},
    {PadInput::StickBack, false, static_cast<int>(Control::Back)},
    {PadInput::StickLeft, false, static_cast<int>(Control::Left)},
    {PadInput::StickRight, false, static_cast<int>(Control::Right)},
    {PadInput::RightTrigger, false, static_cast<int>(Control::Fire)},
    {PadInput::LeftTrigger, false, static_cast<int>(Control::Jump)},
    {PadInput::A, false, static_cast<int>(Control::Jump)},
    {PadInput::B, false, static_cast<int>(Control::Thrust)},
    {PadInput::Start, false, static_cast<int>(Control::Pause)},
    {PadInput::Back, false, static_cast<int>(Control::Hud)},
    {PadInput::RightShoulder, true, KeyNumber(Key::NextWeapon)},
    {PadInput::LeftShoulder, true, KeyNumber(Key::PreviousWeapon)},
};

// Evaluated by the compiler, so a row out of place stops the build; FromPad relies on the order
// when it indexes by number.
constexpr bool PadPartsInOrder() {
    for (int number = 0; number < kPadInputs; ++number) {
        if (static_cast<int>(kPadParts[number].input) != number) return false;
    }
    return true;
}
static_assert(PadPartsInOrder(), "each pad input's part sits at its number");

} // namespace

// The new bindings must be stored first, since RouteOf reads them. A held input whose route is
// unchanged stays down. If W held Forward and Forward moved elsewhere, W's new route is nothing,
// so its release is returned for the caller to pass on. Slots holding nothing add no event, and
// the pad is left out because its routes do not depend on bindings.
std::vector<Event> InputRouter::Bind(const Bindings& bindings) {
    bindings_ = bindings;
    std::vector<Event> released;
    for (int number = 0; number < kKeyNumbers; ++number) {
        Reached& held = keys_[static_cast<size_t>(number)];
        if (held != RouteOf(BoundInput::OfKey(static_cast<Key>(number)))) ReleaseInto(held, released);
    }
    for (int button = 1; button <= kMouseButtons; ++button) {
        Reached& held = buttons_[static_cast<size_t>(button)];
        if (held != RouteOf(BoundInput::OfButton(button))) ReleaseInto(held, released);
    }
    return released;
}

// Empties every slot, so the physical release that comes later makes no second event. A control
// held by two inputs gives its up event once, when the second slot is emptied.
std::vector<Event> InputRouter::ReleaseAll() {
    std::vector<Event> released;
    for (Reached& held : keys_) ReleaseInto(held, released);
    for (Reached& held : buttons_) ReleaseInto(held, released);
    for (Reached& held : pad_) ReleaseInto(held, released);
    return released;
}

// A control also held by a key or button stays down: with W and the stick both on Forward, the
// count goes from 2 to 1 and no event is made.
std::vector<Event> InputRouter::ReleasePad() {
    std::vector<Event> released;
    for (Reached& held : pad_) ReleaseInto(held, released);
    return released;
}

// Bindings come first, and the lowest-numbered control wins when two share an input. Next, a
// default input that is no longer bound is silenced: passed on as a plain key, W would still move
// the player forward. Remaining keys go through as themselves.
InputRouter::Reached InputRouter::RouteOf(BoundInput input) const {
    for (int c = 0; c < kControlCount; ++c) {
        const ControlInputs& inputs = bindings_.inputs[static_cast<size_t>(c)];
        if (inputs[0] == input || inputs[1] == input) return {Reached::Kind::Control, static_cast<std::uint8_t>(c)};
    }
    // A control's own input bound elsewhere does nothing now; a button has no other part.
    for (const ControlEntry& entry : kControls) {
        if (entry.input == input) return {};
    }
    if (input.kind != BoundInput::Kind::Key) return {};
    return {Reached::Kind::Key, input.code};
}

bool InputRouter::Press(Reached& held, Reached route, bool repeat, Event& event) {
    switch (held.kind) {
    // The system's repeat of a held key reaches the game as one more press of what it held.
    case Reached::Kind::Control:
        // Goes round Hold, since a repeat is no further holder and must not raise the count.
        return repeat && ControlEvent(static_cast<Control>(held.code), true, event);
    case Reached::Kind::Key: event = KeyEvent(static_cast<Key>(held.code), true); return true;
    case Reached::Kind::Nothing: break;
    }
    // A repeat of an input the game did not take, or let go of, is no press.
    if (repeat) return false;
    // Stored before Hold is asked, so the release lowers the count even when this press made no
    // event.
    held = route;
    switch (held.kind) {
    case Reached::Kind::Control: return Hold(held.code, true, event);
    case Reached::Kind::Key: event = KeyEvent(static_cast<Key>(held.code), true); return true;
    case Reached::Kind::Nothing: break;
    }
    return false;
}

// The slot is emptied whether or not an event results; a release without a recorded press finds
// nothing and returns false.
bool InputRouter::Release(Reached& held, Event& event) {
    const Reached was = held;
    held = Reached();
    switch (was.kind) {
    case Reached::Kind::Control: return Hold(was.code, false, event);
    case Reached::Kind::Key: event = KeyEvent(static_cast<Key>(was.code), false); return true;
    case Reached::Kind::Nothing: break;
    }
    return false;
}

void InputRouter::ReleaseInto(Reached& held, std::vector<Event>& events) {
    Event event;
    if (Release(held, event)) events.push_back(event);
}

// With the left mouse button and the right trigger both on Fire, the count runs 1, 2, 1, 0:
// FireDown comes at the first press, FireUp at the last release.
bool InputRouter::Hold(int control, bool down, Event& event) {
    std::uint8_t& held = held_[static_cast<size_t>(control)];
    if (down) {
        if (held++ > 0) return false; // another input holds the control down already
    } else {
        // The test for zero keeps the unsigned count from wrapping to 255.
        if (held == 0 || --held > 0) return false;
    }
    return ControlEvent(static_cast<Control>(control), down, event);
}

bool InputRouter::FromKey(Key place, bool down, bool repeat, Event& event) {
    if (place == Key::None) return false;
    Reached& held = keys_[static_cast<size_t>(KeyNumber(place))];
    return down ? Press(held, RouteOf(BoundInput::OfKey(place)), repeat, event) : Release(held, event);
}

bool InputRouter::FromButton(int button, bool down, Event& event) {
    // Checked before the slot is indexed; numbers start at 1, so 0 is refused too.
    if (button < 1 || button > kMouseButtons) return false;
    Reached& held = buttons_[static_cast<size_t>(button)];
    return down ? Press(held, RouteOf(BoundInput::OfButton(button)), false, event) : Release(held, event);
}

bool InputRouter::FromPad(PadInput input, bool down, Event& event) {
    const int number = static_cast<int>(input);
    if (number < 0 || number >= kPadInputs) return false;
    const PadPart& part = kPadParts[number];
    const Reached route{part.isKey ? Reached::Kind::Key : Reached::Kind::Control, static_cast<std::uint8_t>(part.code)};
    Reached& held = pad_[static_cast<size_t>(number)];
    return down ? Press(held, route, false, event) : Release(held, event);
}

} // namespace game
