// The headless game's posted key events.
#include "headless/input.h"

namespace headless {

using namespace game;

void PressKey(Key key, bool down) { PostInput(KeyEvent(key, down)); }

} // namespace headless
