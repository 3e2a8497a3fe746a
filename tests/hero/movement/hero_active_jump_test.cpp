#include "hero/movement/hero_active_jump.h"

#include <ostream>
#include <string>

#include "engine/core/execution_order.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "hero/movement/player_movement.h"
#include "hero/hero_fixture.h"

namespace {

using game::HeroActiveJump;
using game::PlayerMovement;

// Claims the first record of each frame, as the UI dispatch would.
class FirstTouchClaimer : public engine::Behaviour {
 public:
  void Update() override {
    if (!game::InputManager::inputData().empty()) game::InputManager::inputData().front()->processed = true;
  }
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<FirstTouchClaimer, engine::Behaviour>("FirstTouchClaimer");
    engine::ExecutionOrder::Set("FirstTouchClaimer", -600);
  }
};

struct SwipeCase {
  const char* name;
  float inches;   // up the screen; negative is down
  float seconds;  // from touching down to lifting
  bool jumps;
  float timeout = 0.2f;  // ActiveInputTimeout
};

std::ostream& operator<<(std::ostream& out, const SwipeCase& c) { return out << c.name; }

constexpr SwipeCase kSwipeCases[] = {
    {"AQuickSwipeUpJumps", 0.3f, 0.15f, true},
    {"ASlowSwipeUpDoesNot", 0.3f, 0.25f, false},
    {"ASwipeDownDoesNot", -0.3f, 0.15f, false},
    {"AShortSwipeUpDoesNot", 0.15f, 0.1f, false},
    // Lifted 0.2 s after touching down, in the frame that passes a time-out of 0.19 s: the lift
    // is tested first.
    {"ALiftInTheFrameThatTimesOutStillJumps", 0.3f, 0.2f, true, 0.19f},
};

struct HeroActiveJumpTest : hero_testing::HeroFixture {
  HeroActiveJumpTest() {
    FirstTouchClaimer::Register();
    hero = MakeMovingHero(2.0f, [](engine::GameObject& o) { o.AddComponent<HeroActiveJump>(); });
    movement = hero->GetComponent<PlayerMovement>();
    jump = hero->GetComponent<HeroActiveJump>();
    Frame();
  }

  // One finger from (400, 300) moving `inches` up the screen evenly over `seconds`, then lifted;
  // no physics step runs, so a jump request stays visible.
  void Swipe(float inches, float seconds) {
    const float pixels = inches * engine::Screen::dpi();
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Touch(0, engine::TouchPhase::Began, {400.0f, 300.0f});
    StepWithoutPhysics();
    for (int i = 1; i < frames; ++i) {
      Touch(0, engine::TouchPhase::Moved, {400.0f, 300.0f + pixels * static_cast<float>(i) / static_cast<float>(frames)});
      StepWithoutPhysics();
    }
    Touch(0, engine::TouchPhase::Ended, {400.0f, 300.0f + pixels});
    StepWithoutPhysics();
  }
  // A frame step of kFrame of real time with the game stopped.
  void StepWithoutPhysics() {
    engine::Time::SetTimeScale(0.0f);
    Frame();
    engine::Time::SetTimeScale(1.0f);
  }
  [[nodiscard]] static bool FirstClaimed() {
    const auto& records = game::InputManager::inputData();
    return !records.empty() && records.front()->processed;
  }

  engine::GameObject* hero = nullptr;
  PlayerMovement* movement = nullptr;
  HeroActiveJump* jump = nullptr;
};

struct SwipeTest : HeroActiveJumpTest, testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, JumpsOnlyOnAQuickSwipeUp) {
  const SwipeCase& c = GetParam();
  jump->ActiveInputTimeout = c.timeout;
  Swipe(c.inches, c.seconds);
  EXPECT_EQ(movement->willJump, c.jumps);
  EXPECT_EQ(jump->jumpped, c.jumps);
  EXPECT_EQ(jump->JumpInputDetectionEnded, c.jumps || c.seconds > c.timeout);
  Frame();
  EXPECT_FALSE(jump->jumpped) << "no touch down resets the detection";
  EXPECT_FALSE(jump->JumpInputDetectionEnded);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest, testing::ValuesIn(kSwipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroActiveJumpTest, AfterAJumpTheSameFingerIsClaimedUntilItLifts) {
  // Once a swipe has jumped, the first record of every frame is claimed until no touch is down.
  Touch(0, engine::TouchPhase::Began, {400.0f, 300.0f});
  StepWithoutPhysics();
  EXPECT_FALSE(FirstClaimed()) << "a swipe's early frames are left to the shooting";
  jump->jumpped = true;
  Touch(0, engine::TouchPhase::Stationary, {400.0f, 300.0f});
  StepWithoutPhysics();
  EXPECT_TRUE(FirstClaimed()) << "nothing after the swipe jump fires with it";
  Touch(0, engine::TouchPhase::Moved, {420.0f, 320.0f});
  StepWithoutPhysics();
  EXPECT_TRUE(FirstClaimed());
  Touch(0, engine::TouchPhase::Ended, {420.0f, 320.0f});
  StepWithoutPhysics();
  StepWithoutPhysics();
  EXPECT_FALSE(jump->jumpped);
  Touch(0, engine::TouchPhase::Began, {400.0f, 300.0f});
  StepWithoutPhysics();
  EXPECT_FALSE(FirstClaimed()) << "a new touch is free again";
}

TEST_F(HeroActiveJumpTest, ASwipeClaimedEarlierInTheFrameIsLeftAlone) {
  // The UI dispatch runs before the movement and the swipe jump.
  auto* claimer = Make("Ui", [](engine::GameObject& o) { o.AddComponent<FirstTouchClaimer>(); })
                      ->GetComponent<FirstTouchClaimer>();
  claimer->SetEnabled(false);
  Touch(0, engine::TouchPhase::Began, {400.0f, 300.0f});
  StepWithoutPhysics();
  claimer->SetEnabled(true);
  Touch(0, engine::TouchPhase::Ended, {400.0f, 300.0f + 0.5f * engine::Screen::dpi()});
  StepWithoutPhysics();
  EXPECT_FALSE(movement->willJump);
  EXPECT_FALSE(jump->jumpped);
}

TEST_F(HeroActiveJumpTest, AScreenThatReportsNoDensityCountsAsAnOrdinaryOne) {
  game::InputData lifted;
  lifted.phase = engine::TouchPhase::Ended;
  lifted.position = {400.0f, 300.0f + 0.3f * HeroActiveJump::kFallbackDpi, 0.0f};
  lifted.totalDeltaPosition = {0.0f, 0.3f * HeroActiveJump::kFallbackDpi, 0.0f};
  const engine::Vector3 down{400.0f, 300.0f, 0.0f};
  EXPECT_TRUE(jump->IsJumpSwipe(lifted, down, 0.0f));
  EXPECT_EQ(jump->IsJumpSwipe(lifted, down, 0.0f), jump->IsJumpSwipe(lifted, down, HeroActiveJump::kFallbackDpi));
  EXPECT_FALSE(jump->IsJumpSwipe(lifted, down, 4.0f * HeroActiveJump::kFallbackDpi)) << "a denser screen needs more pixels";
}

}  // namespace
