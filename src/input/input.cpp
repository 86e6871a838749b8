// The key table, filled by the window procedure's key messages.
#include "input/input.h"

namespace game {

int keys[256];

} // namespace game
