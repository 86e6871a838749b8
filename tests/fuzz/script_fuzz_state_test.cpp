// The script target plays every input in one process: each must find the game as the first input did,
// whatever the inputs before it left (keys held, a dead player, a paused game, changed mouse settings).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/game_state.h"
#include "app/shell.h"
#include "record/state_writer.h"
#include "fuzz/fuzz_target.h"
#include "platform/platform_test.h"

namespace {

std::vector<std::string> boxes;

void RecordBox(const char* text, const char*, game::BoxIcon) {
    boxes.emplace_back(text);
}

// The game's state and every list after the input, less the timer periods and the count of arenas of
// the process so far (each input plays more periods and builds one more arena) and the hash that counts
// them.
std::string StateAfter(const std::string& script) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
    std::string state = game::GameStateJson(game::GameWorld(), "{}");
    for (const char* field : {"\"ticks\": ", "\"restarts\": "}) {
        const std::size_t at = state.find(field);
        state.erase(at, state.find(',', at) + 1 - at);
    }
    state.erase(state.find(", \"hash\": "));
    game::StateWriter lists;
    game::WriteListsDump(lists, game::GameWorld());
    return state + lists.Text();
}

// Walks, turns and fires a rocket in arena 5, and ends with a key held down.
const std::string kWalker = "start 5\n"
                            "@2 key W down\n"
                            "@3 mouse 40 -10\n"
                            "@5 key 3 down\n@6 key 3 up\n"
                            "@8 lbutton down\n@9 lbutton up\n"
                            "@50\n";

// Leaves everything a game can leave behind: another arena, changed mouse settings, the HUD off, the
// alarm up, keys and the fire button held, a dead player, a pause asked for.
const std::string kMess = "start 9\n"
                          "sensitivity 0.05\n"
                          "invert on\n"
                          "alarm\n"
                          "@1 key Space down\n@2 key Space up\n"
                          "@2 key 2 down\n@3 key 2 up\n"
                          "@3 lbutton down\n"
                          "@4 key A down\n"
                          "@5 mouse 300 200\n"
                          "@30 health 0\n"
                          "@40 key P down\n"
                          "@59\n";

class ScriptFuzzStateTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        game::PlatformSetMessageBoxHook(RecordBox);
        LLVMFuzzerInitialize(nullptr, nullptr);
    }
};

TEST_F(ScriptFuzzStateTest, EachInputStartsFromTheSameGame) {
    const std::string first = StateAfter(kWalker);
    const std::string mess = StateAfter(kMess);
    // The state runs to hundreds of kilobytes: compared whole, never printed.
    EXPECT_TRUE(mess != first) << "the second input played a game of its own";
    EXPECT_TRUE(mess.find("\"start\": 9,") != std::string::npos) << mess.substr(0, 200);
    EXPECT_TRUE(StateAfter(kWalker) == first) << "the walk after the mess";
    EXPECT_TRUE(StateAfter(kWalker) == first) << "the walk after itself";
    EXPECT_TRUE(boxes.empty()) << boxes.front(); // no OpenAL error, nor any other
}

} // namespace
