// Several worlds in one process: two worlds of different start counts, ticked in turn and each fed its own
// recording, end where each ends played alone in a process of its own; a world rebuilt after a death is a
// fresh world of that count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "record/check_points.h"
#include "record/game_state.h"
#include "record/playback.h"
#include "record/script.h"
#include "record/state_writer.h"
#include "support/programs.h"
#include "support/text_files.h"
#include "world/arenas.h"
#include "world/events.h"

namespace {

using namespace game;

// A world built from a start count and playing a recording, period by period, checked against the
// recording's check points as it goes.
class PlayedWorld {
public:
    PlayedWorld(const std::string& path, unsigned start) {
        std::string error;
        EXPECT_TRUE(LoadScript(path, script_, error)) << error;
        world_->rules = script_.rules;
        StartWorld(*world_, start);
        playback_ = std::make_unique<Playback>(*world_, script_);
        checks_ = std::make_unique<RecordingChecks>(script_);
    }

    // The period's lines and tick, or the last lines once the recording's periods are played; nothing
    // once it has ended (its game quit, or a check point differed).
    void Play(long period) {
        if (ended_) return;
        if (period == script_.endTick) {
            playback_->RunTrailing(period);
            ended_ = true;
        } else if (playback_->RunPeriod(period) == LoopStep::Quit || !checks_->CompareAt(*world_)) {
            ended_ = true;
        }
    }

    bool ended() const { return ended_; }
    long endTick() const { return script_.endTick; }
    const World& world() const { return *world_; }
    const RecordingChecks& checks() const { return *checks_; }

private:
    Script script_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
    std::unique_ptr<Playback> playback_;
    std::unique_ptr<RecordingChecks> checks_;
    bool ended_ = false;
};

// The state the simulator prints for the recording from that start count: the game alone in its process.
std::string StateAlone(const std::string& path, unsigned start) {
    const testsupport::ProgramResult result =
        testsupport::RunProgram(SIM_PATH, "--start " + std::to_string(start) + " --script " + path);
    EXPECT_EQ(result.status, 0) << result.err;
    return testsupport::WithoutFigures(result.out);
}

std::string StateOf(const World& world) { return testsupport::WithoutFigures(GameStateJson(world, "{}")); }

TEST(TwoWorlds, TickedInTurnEachEndsWhereItsOwnProcessEnds) {
    const std::string fight = std::string(DEMO_DIR) + "/fight.txt";
    const std::string walk = std::string(DEMO_DIR) + "/walk.txt";
    // The recordings' own start counts: their check points hold the game they recorded.
    PlayedWorld first(fight, 12);
    PlayedWorld second(walk, 1);
    for (long period = 0; !first.ended() || !second.ended(); ++period) {
        first.Play(period);
        second.Play(period);
    }
    EXPECT_FALSE(first.checks().differs()) << "tick " << first.checks().difference().tick;
    EXPECT_GT(first.checks().passed(), 0);
    EXPECT_NE(GameStateHash(first.world()), GameStateHash(second.world()));
    EXPECT_EQ(StateOf(first.world()), StateAlone(fight, 12));
    EXPECT_FALSE(second.checks().differs()) << "tick " << second.checks().difference().tick;
    EXPECT_EQ(StateOf(second.world()), StateAlone(walk, 1));
}

// Everything but the counts that tell a rebuilt world from a new one: its timer periods and new arenas.
std::string ArenaState(const World& world) {
    std::string state = StateOf(world);
    for (const char* field : {"\"ticks\": ", "\"restarts\": "}) {
        const std::size_t at = state.find(field);
        state.erase(at, state.find(',', at) + 1 - at);
    }
    state.erase(state.find(", \"hash\": "));
    StateWriter lists;
    WriteListsDump(lists, world);
    return state + lists.Text();
}

TEST(TwoWorlds, AWorldRebuiltAfterADeathIsAFreshWorldOfItsCount) {
    World played;
    StartWorld(played, 4);
    for (int period = 0; period < 40; ++period) {
        ApplyEvent(played, KeyEvent(Key::W, period < 20));
        if (ApplyEvent(played, TimerEvent(1)) == ProgramRequest::Tick) Tick(played, TickInput());
    }
    played.player.health = 0;
    // The program builds the new arena the key asks for before it hands the world the next event.
    ASSERT_EQ(ApplyEvent(played, KeyEvent(Key::R, true)), ProgramRequest::NewArena);
    StartNewArena(played, 9);
    ApplyEvent(played, KeyEvent(Key::R, false));

    World fresh;
    StartWorld(fresh, 9);
    EXPECT_EQ(played.restarts, 1);
    EXPECT_EQ(ArenaState(played), ArenaState(fresh));
}

} // namespace
