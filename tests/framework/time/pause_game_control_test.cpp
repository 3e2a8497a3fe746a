/*
 * Checks the counted pausing of the game and what it does to time scale, sound and touch input.
 * The table suite drives the static functions alone, with no component in the world, and compares
 * the end state of each sequence of requests. The second suite adds the components and checks what
 * they do in a frame: claiming touch records while paused, setting the time scale on creation,
 * restoring the sound state after a change of focus, and answering calls made by name. The
 * counter, the time scale and the listener's pause are global state common to both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/execution_order.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/time/pause_game_control.h"
#include "framework/time/pause_game_control_helper.h"

namespace {

using engine::AudioListener;
using engine::Time;
using engine::World;
using game::PauseGameControl;

// WhenPaused05 changes the scale that the last unpause will restore, while EngineScale02 writes
// the engine's scale directly.
enum class Op { Pause, PauseWithoutSound, Unpause, EngineScale02, WhenPaused05, ListenerPausedElsewhere };

// The steps to run and the state expected after the last of them. Every case counts from 0 at time
// scale 1.
struct PauseCase {
  const char* name;
  std::vector<Op> ops;
  int counter;
  bool paused;
  float timeScale;
  bool listenerPaused;
};

std::ostream& operator<<(std::ostream& out, const PauseCase& c) { return out << c.name; }

// Only a counter that rises from 0 to 1 pauses, and only a fall from 1 to 0 restores. In the first
// case the counter goes 1, 2, 1 and the game stays paused. After an unmatched unpause it goes from
// -1 to 0 with the next pause, so the scale stays at 0.2.
const std::vector<PauseCase> kCases = {
    {"TwoPausesAndOneUnpauseStayPaused", {Op::Pause, Op::Pause, Op::Unpause}, 1, true, 0.0f, true},
    {"TheLastUnpauseRestoresTheScaleOfTheFirstPause", {Op::Pause, Op::Pause, Op::Unpause, Op::Unpause}, 0, false, 1.0f, false},
    {"APauseWithoutSoundLeavesTheListener", {Op::PauseWithoutSound}, 1, true, 0.0f, false},
    {"AnUnpauseUnpausesTheListenerAllTheSame", {Op::PauseWithoutSound, Op::ListenerPausedElsewhere, Op::Unpause}, 0, false, 1.0f, false},
    {"APauseAtSlowMotionRestoresIt", {Op::EngineScale02, Op::Pause, Op::Unpause}, 0, false, 0.2f, false},
    {"AScaleWrittenDuringThePauseIsRestored", {Op::EngineScale02, Op::Pause, Op::WhenPaused05, Op::Unpause}, 0, false, 0.5f, false},
    {"AnUnmatchedUnpauseMakesTheNextPauseOnlyCount", {Op::EngineScale02, Op::Unpause, Op::Pause}, 0, false, 0.2f, false},
    {"AnUnmatchedUnpauseIsNotClamped", {Op::Unpause, Op::Unpause}, -2, false, 1.0f, false},
};

struct PauseGameControlTest : testing::TestWithParam<PauseCase> {
  PauseGameControlTest() { game::RegisterGameTypes(); }
  World world;
};

TEST_P(PauseGameControlTest, CountedRequests) {
  for (Op op : GetParam().ops) {
    switch (op) {
      case Op::Pause:
        PauseGameControl::PauseStatic();
        break;
      case Op::PauseWithoutSound:
        PauseGameControl::PauseStatic(false);
        break;
      case Op::Unpause:
        PauseGameControl::UnpauseStatic();
        break;
      case Op::EngineScale02:
        Time::SetTimeScale(0.2f);
        break;
      case Op::WhenPaused05:
        PauseGameControl::SetTimeScaleWhenPausedStatic(0.5f);
        break;
      case Op::ListenerPausedElsewhere:
        AudioListener::SetPause(true);
        break;
    }
  }
  const PauseCase& c = GetParam();
  EXPECT_EQ(PauseGameControl::pauseCounter(), c.counter);
  EXPECT_EQ(PauseGameControl::Paused(), c.paused);
  EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
  EXPECT_EQ(AudioListener::pause(), c.listenerPaused);
  // Expected to match the listener itself, also where a pause without sound has left it running.
  EXPECT_EQ(PauseGameControl::GetAudioPaused(), c.listenerPaused);
}

INSTANTIATE_TEST_SUITE_P(Requests, PauseGameControlTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

// Reads the frame's records at its place in the touch pipeline.
class Consumer : public engine::Behaviour {
 public:
  int seen = 0;
  int claimed = 0;
  void Update() override {
    seen = 0;
    claimed = 0;
    for (const auto& record : game::InputManager::inputData()) {
      ++seen;
      claimed += record->processed ? 1 : 0;
    }
  }
};
// Two classes and not two instances, because the execution order is set per class, by name.
// Renaming one means changing its string in PauseComponentTest.
class UiStandIn final : public Consumer {};
class HeroStandIn final : public Consumer {};

struct PauseComponentTest : testing::Test {
  PauseComponentTest() {
    game::RegisterGameTypes();
    // Between the gathering and the pause, as the UI dispatch; after it, as the hero.
    engine::ExecutionOrder::Set("UiStandIn", -550);
    engine::ExecutionOrder::Set("HeroStandIn", -400);
    engine::GameObject* managers = world.CreateGameObject("Managers");
    managers->AddComponent<game::InputManager>();
    managers->AddComponent<PauseGameControl>();
    // The hero is created before the UI although it has to run after it, so the order seen by the
    // tests comes from the values set above and not from creation.
    hero = world.CreateGameObject("Hero")->AddComponent<HeroStandIn>();
    ui = world.CreateGameObject("Ui")->AddComponent<UiStandIn>();
  }

  // Has to be called before each step that needs touches: records do not carry over, as two per
  // call still give a count of 2 in the next frame.
  void TwoTouches() {
    for (int id : {1, 2}) {
      auto record = std::make_shared<game::InputData>();
      record->id = id;
      record->valid = true;
      game::InputManager::AddFakeTouch(record);
    }
  }

  World world;
  HeroStandIn* hero = nullptr;
  UiStandIn* ui = nullptr;
};

// The pause claims the records in place and removes none, so the hero still sees 2, with 2 of them
// claimed. The UI runs before the claim, which is what keeps a pause menu usable.
TEST_F(PauseComponentTest, WhilePausedEveryRecordReachesTheHeroClaimedButTheUiStillSeesThemFree) {
  TwoTouches();
  world.Step(0.02f);
  EXPECT_EQ(hero->seen, 2);
  EXPECT_EQ(hero->claimed, 0);
  PauseGameControl::PauseStatic();
  TwoTouches();
  world.Step(0.02f);
  EXPECT_EQ(ui->seen, 2);
  EXPECT_EQ(ui->claimed, 0);
  EXPECT_EQ(hero->seen, 2);
  EXPECT_EQ(hero->claimed, 2);
  PauseGameControl::UnpauseStatic();
  TwoTouches();
  world.Step(0.02f);
  // The claim lasts for the records of a paused frame only; new ones are free again once the
  // counter is back at 0.
  EXPECT_EQ(hero->claimed, 0);
}

// Creating the component writes the time scale but leaves the counter at 1, so Paused() still
// answers true while the scale is 1.
TEST_F(PauseComponentTest, CreationSetsTheTimeScaleToOneWhateverTheCounter) {
  PauseGameControl::PauseStatic();
  ASSERT_EQ(Time::timeScale(), 0.0f);
  world.CreateGameObject("Another")->AddComponent<PauseGameControl>();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(PauseGameControl::Paused());
}

TEST_F(PauseComponentTest, RegainedFocusReappliesThePausesAudioState) {
  world.Step(0.02f);
  PauseGameControl::PauseStatic();
  AudioListener::SetPause(false);  // the platform's doing while the application was away
  // Focus changes are queued and take effect in the next step, so each one is followed by a step
  // before its result is read.
  world.QueueApplicationFocus(false);
  world.Step(0.02f);
  // Losing focus does not touch the listener. The pause's own sound state is put back only when
  // focus returns.
  EXPECT_FALSE(AudioListener::pause());
  world.QueueApplicationFocus(true);
  world.Step(0.02f);
  EXPECT_TRUE(AudioListener::pause());
  // The flag has been used up by the end of the same step, so the state is not applied again in
  // later frames.
  EXPECT_FALSE(PauseGameControl::regainedFocus());
}

// Calls go through the class's method table, as scene events do. The helper and the control work
// on the same static counter, which runs 1, 0, 1, 0 through the four pause and unpause calls, so
// the control can end a pause that the helper began.
TEST_F(PauseComponentTest, SceneEventsReachThePauseByName) {
  engine::GameObject* object = world.CreateGameObject("Button");
  auto* helper = object->AddComponent<game::PauseGameControlHelper>();
  const engine::ClassInfo& cls = helper->GetClass();
  // Pause is called with one argument here and with two further down, and both forms must be
  // accepted. The first argument decides whether sound is paused too.
  const engine::Value soundOff[] = {engine::Value(false)};
  EXPECT_EQ(cls.Call(helper, engine::Name("Pause"), soundOff), engine::CallStatus::Ok);
  EXPECT_TRUE(PauseGameControl::Paused());
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(cls.Call(helper, engine::Name("Unpause"), {}), engine::CallStatus::Ok);
  const engine::Value both[] = {engine::Value(true), engine::Value(true)};
  EXPECT_EQ(cls.Call(helper, engine::Name("Pause"), both), engine::CallStatus::Ok);
  EXPECT_TRUE(AudioListener::pause());
  auto* control = world.Find("Managers")->GetComponent<PauseGameControl>();
  // Set while paused, so the engine's scale changes only with the Unpause that follows, which
  // restores 0.5 in place of 1.
  const engine::Value scale[] = {engine::Value(0.5f)};
  EXPECT_EQ(control->GetClass().Call(control, engine::Name("SetTimeScaleWhenPaused"), scale), engine::CallStatus::Ok);
  EXPECT_EQ(control->GetClass().Call(control, engine::Name("Unpause"), {}), engine::CallStatus::Ok);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
