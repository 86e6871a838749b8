// The player's events applied to a world.
#include "world/events.h"

#include "actors/actors_state.h"
#include "actors/weapons.h"
#include "player/player.h"

namespace game {

namespace {

// Turns one player event into changes to the world and at most one request for the program to
// carry out. ApplyEvent binds the world, then hands keys to PressKey and timer periods to
// PassPeriod. Ticks, new arenas, screenshots and quitting are not done here, only asked for
// through the returned value.
void TogglePause(World& world) { world.pauseState = world.pauseState == 0 ? 1 : 0; }

ProgramRequest PressKey(World& world, Key key) {
    world.keys.Press(key);
    switch (key) {
    case Key::Return: world.showPointer = !world.showPointer; break;
    case Key::Escape: return ProgramRequest::Quit; // as the window's close button
    case Key::Space: world.showHud = !world.showHud; break;
    // State 0 becomes 1, a pause requested; 1 or 2 becomes 0, so a second press also cancels a
    // pause that has not completed.
    case Key::P: TogglePause(world); break;
    case Key::R: return world.player.health > 0 ? ProgramRequest::None : ProgramRequest::NewArena;
    case Key::F12: return ProgramRequest::Screenshot;
    case Key::X: return ProgramRequest::SpareSound;
    case Key::Digit1: SelectWeapon(1); break;
    case Key::Digit2: SelectWeapon(2); break;
    case Key::Digit3: SelectWeapon(3); break;
    case Key::Digit4: SelectWeapon(4); break;
    // A gamepad's shoulders step round the four weapons.
    case Key::NextWeapon: SelectWeapon((world.actors.curWeapon + 1) % kWeaponCount + 1); break;
    // curWeapon counts from 0 but SelectWeapon is given 1 to 4. Adding kWeaponCount - 1 steps back
    // without going negative: from 0, (0 + 3) % 4 + 1 selects 4.
    case Key::PreviousWeapon: SelectWeapon((world.actors.curWeapon + kWeaponCount - 1) % kWeaponCount + 1); break;
    default: break;
    }
    return ProgramRequest::None;
}

// A timer period: the monster quota follows the count, and a tick is due unless the game is paused.
ProgramRequest PassPeriod(World& world) {
    ++world.periods;
    world.actors.monsterQuota = world.actors.monsters.count / 5;
    if (world.pauseState != 2) return ProgramRequest::Tick;
    // A paused period spends a press of fire as a tick would: a click while paused fires nothing later.
    world.actors.fireLatched = false;
    return ProgramRequest::None;
}

} // namespace

ProgramRequest ApplyEvent(World& world, const Event& event) {
    WorldBinding bound(world);
    switch (event.kind) {
    case EventKind::KeyDown: return PressKey(world, event.key);
    case EventKind::KeyUp: world.keys.Release(event.key); return ProgramRequest::None;
    case EventKind::Timer: return PassPeriod(world);
    case EventKind::FireDown: FireButtonDown(world.rules); return ProgramRequest::None;
    case EventKind::FireUp: FireButtonUp(); return ProgramRequest::None;
    case EventKind::JumpDown: Jump(); return ProgramRequest::None;
    case EventKind::Close: return ProgramRequest::Quit;
    case EventKind::None:
    case EventKind::WindowCreated:
    case EventKind::Resize:
    case EventKind::FocusGained:
    case EventKind::FocusLost:
    case EventKind::MenuKey:
    case EventKind::MenuButton:
    case EventKind::MenuPointer:
    case EventKind::MenuAction:
    case EventKind::Quit: return ProgramRequest::None;
    }
    return ProgramRequest::None;
}

} // namespace game
