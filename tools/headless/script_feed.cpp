// A test script's set-up lines into the headless game; its input goes the way a recording's does.
#include "headless/script_feed.h"

#include "app/shell.h"

namespace headless {

using namespace game;

void ScriptFeed::ApplySetUp(const ScriptLine& line) { ApplySetUpLine(GameWorld(), line, probes_); }

} // namespace headless
