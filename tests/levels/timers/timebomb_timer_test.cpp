#include "levels/timers/timebomb_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "framework/startup/initialisation_controller.h"
#include "levels/arena/charlie_zone_arena_activator.h"
#include "levels/level_objects/cover.h"
#include "tests/ui/hud/digits_fixture.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_manager.h"

namespace {

using engine::GameObject;
using game::TimebombTimer;
using State = game::UIElement::UIElementState;

constexpr int kDisabledUILayer = 10;
constexpr int kBlinkedOffLayer = 11;
// A binary fraction: counter values stay exact.
constexpr float kFrame = 1.0f / 64.0f;

// A timebomb level's parts: the start-up controller, the cover point with the hero in it, the
// arena, and on the HUD a four-slot display carrying the timer, its element and its sounds.
struct TimebombTimerTest : hud_testing::DigitsFixture {
  TimebombTimerTest() {
    world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
    world.CreateGameObject("UI")->AddComponent<game::UIElementManager>()->disabledUILayer =
        engine::LayerMask{1 << kDisabledUILayer};
    hero = world.CreateGameObject("Hero");
    cover = world.CreateGameObject("Cover")->AddComponent<game::Cover>();
    arena = world.CreateGameObject("Arena")->AddComponent<game::CharlieZoneArenaActivator>();
    display = MakeDisplay(4, game::FastDigits::DigitAlignment::Right, false, "TimerDigits");
    GameObject* hud = display->gameObject();
    // Inactive while it is set up, so that its creation reads the scene data.
    hud->SetActive(false);
    element = hud->AddComponent<game::UIElement>();
    source = hud->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    timer = hud->AddComponent<TimebombTimer>();
    timer->disabledLayer = engine::LayerMask{1 << kBlinkedOffLayer};
    timer->uiElement = engine::Ref<game::UIElement>(element);
    timer->audioSource = engine::Ref<engine::AudioSource>(source);
    timer->tickSound = engine::Ref<engine::AudioClip>(engine::AudioClip::Create(world, "Tick", 0.05f));
    timer->explodeSound = engine::Ref<engine::AudioClip>(engine::AudioClip::Create(world, "Boom", 2.0f));
    hud->SetActive(true);
  }

  void Start(float counter) {
    world.Step(kFrame);  // post-load phase 1 and the first frames
    timer->counter = counter;
    timer->soundLastPlayed = std::numeric_limits<float>::max();
  }
  void EnterCover() { cover->objectInCover = engine::Ref<GameObject>(hero); }
  // One-shots started so far: the ticks, and the explosion once the bomb went off.
  [[nodiscard]] std::uint64_t Sounds() const { return source->oneShotsStarted(); }
  // Explosions still sounding (the clip lasts 2 s).
  [[nodiscard]] int Explosions() const {
    int booms = 0;
    for (const auto& shot : source->oneShots()) booms += shot.clip.Get() == timer->explodeSound.Get() ? 1 : 0;
    return booms;
  }
  [[nodiscard]] bool DigitsOff() const { return display->gameObject()->layer() == kBlinkedOffLayer; }
  // The number last set on the display (blinking moves the glyphs' layers, not the number).
  [[nodiscard]] int Number() const {
    int number = 0;
    for (std::size_t i = display->places.size(); i-- > 0;) number = number * 10 + display->places[i];
    return number;
  }

  GameObject* hero = nullptr;
  game::Cover* cover = nullptr;
  game::CharlieZoneArenaActivator* arena = nullptr;
  game::FastDigits* display = nullptr;
  game::UIElement* element = nullptr;
  engine::AudioSource* source = nullptr;
  TimebombTimer* timer = nullptr;
};

TEST_F(TimebombTimerTest, TheSceneIsFoundAndThePostLoadStartsAFreshCountdown) {
  world.Step(kFrame);
  EXPECT_EQ(timer->coverPoint.Get(), cover);
  EXPECT_EQ(timer->charlieZoneArea.Get(), arena);
  EXPECT_EQ(timer->disabledLayerIndex, kBlinkedOffLayer);
  EXPECT_FLOAT_EQ(timer->counter, 60.0f);
  EXPECT_FLOAT_EQ(timer->explodedTimerBuffer, 1.5f) << "three quarters of the explosion";
  EXPECT_EQ(Shown(*display), "6000");
}

struct ShownCase {
  float counter;
  const char* shown;
};

TEST_F(TimebombTimerTest, TheDigitsShowSecondsAndHundredths) {
  const ShownCase cases[] = {{59.87f, "5987"}, {9.5f, " 950"}, {0.04f, "   4"}, {0.0f, "   0"}, {12.345f, "1234"}};
  Start(60.0f);
  for (const ShownCase& c : cases) {
    timer->counter = c.counter;
    world.Step(kFrame);  // out of cover: shown, not counted
    EXPECT_EQ(Shown(*display), c.shown) << c.counter;
  }
}

TEST_F(TimebombTimerTest, OutOfCoverNothingCountsAndBlinkedOffDigitsStayOff) {
  Start(9.5f);
  EnterCover();
  // Down to the tick at 9 s, which blinks the digits off.
  while (timer->counter > 9.0f) world.Step(kFrame);
  // The tick at 9 s, then the blink it asked for.
  world.Step(kFrame);
  world.Step(kFrame);
  ASSERT_TRUE(DigitsOff());
  cover->objectInCover = {};
  const float held = timer->counter;
  const std::uint64_t sounds = Sounds();
  for (int i = 0; i < 64; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, held);
  EXPECT_EQ(Sounds(), sounds) << "no ticks";
  EXPECT_TRUE(DigitsOff());
  EnterCover();
  for (int i = 0; i < 40; ++i) world.Step(kFrame);
  EXPECT_FALSE(DigitsOff()) << "back half a second after the tick";
}

// A level that ends while the digits are blinked off: the HUD element is switched off with them
// off, and the next timebomb level's countdown shows every glyph again once its element is back.
TEST_F(TimebombTimerTest, DigitsBlinkedOffAtALevelsEndComeBackInTheNextLevel) {
  // Switched off and on once before, as the HUD's element is at its first frame and its level's
  // start, so that it keeps the digits' own layer to come back to.
  element->Disable();
  element->Enable();
  Start(9.5f);
  EnterCover();
  while (!DigitsOff()) world.Step(kFrame);
  ASSERT_TRUE(timer->digitsOff);
  element->Disable();
  world.Step(kFrame);
  timer->OnPostLoad();  // the next level's load
  EXPECT_FALSE(timer->digitsOff);
  world.Step(kFrame);
  element->Enable();
  for (int i = 0; i < 4; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, 60.0f - 4 * kFrame) << "a fresh minute, counting";
  EXPECT_EQ(Number(), 5995);
  for (const auto& slot : display->digits) {
    EXPECT_EQ(slot->gameObject()->layer(), hud_testing::kHudLayer) << slot->gameObject()->name();
    for (const auto& glyph : slot->digits) {
      const GameObject* object = glyph->gameObject();
      if (!object->GetComponent<engine::MeshRenderer>()->enabled()) continue;
      EXPECT_EQ(object->layer(), hud_testing::kHudLayer) << slot->gameObject()->name() << " shows " << object->name();
    }
  }
}

// The countdown is the game's; the HUD element and the digits only show it. Without them it
// still runs down and sets the bomb off.
TEST_F(TimebombTimerTest, WithoutItsHudElementOrDigitsTheCountdownStillRuns) {
  timer->uiElement = {};
  display->SetEnabled(false);
  timer->fastDigits = {};
  Start(0.5f);
  EnterCover();
  for (int i = 0; i < 16; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, 0.25f);
  while (!timer->exploded && timer->counter > 0.0f) world.Step(kFrame);
  EXPECT_TRUE(timer->exploded);
  EXPECT_EQ(Explosions(), 1);
}

TEST_F(TimebombTimerTest, ADisabledHudElementHoldsTheCountdown) {
  Start(30.0f);
  EnterCover();
  element->Disable();
  for (int i = 0; i < 32; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, 30.0f);
  element->Enable();
  for (int i = 0; i < 32; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, 29.5f);
}

// Where the counter stood at each tick over a whole countdown from 60 s.
TEST_F(TimebombTimerTest, TicksComeFasterAsTheEndNears) {
  Start(60.0f);
  EnterCover();
  std::vector<float> at;
  std::vector<bool> off;
  std::uint64_t sounds = Sounds();
  while (!timer->exploded) {
    const float before = timer->counter;
    world.Step(kFrame);
    if (Sounds() > sounds && !timer->exploded) at.push_back(before);
    sounds = Sounds();
  }
  // Once on starting above 10 s, at 30 s, each second from 10 s, each half second from 5 s, each
  // fifth from 2 s and each tenth in the last second.
  std::vector<float> expected{60.0f, 30.0f, 9.984375f};
  for (float t : {9.0f, 8.0f, 7.0f, 6.0f, 5.0f, 4.5f, 4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f,
                  0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f})
    expected.push_back(t);
  ASSERT_EQ(at.size(), expected.size());
  for (std::size_t i = 0; i < at.size(); ++i) {
    // The first or second frame at or below each mark (the marks are sums of float steps).
    EXPECT_LE(at[i], expected[i]) << i;
    EXPECT_GE(at[i], expected[i] - kFrame) << i;
  }
}

TEST_F(TimebombTimerTest, BelowTenSecondsTheDigitsBlinkOffAtEachTickForHalfAStep) {
  Start(9.5f);
  EnterCover();
  std::vector<std::pair<float, bool>> seen;
  while (timer->counter > 7.0f) {
    world.Step(kFrame);
    seen.emplace_back(timer->counter, DigitsOff());
  }
  for (const auto& [counter, isOff] : seen) {
    // The layer follows the tick one frame later.
    const float c = counter + 2 * kFrame;
    const bool expectedOff = (c <= 9.0f && c > 8.5f) || (c <= 8.0f && c > 7.5f);
    EXPECT_EQ(isOff, expectedOff) << counter;
  }
}

TEST_F(TimebombTimerTest, AtZeroTheBombGoesOffOnceAndTheArenaDiesAfterTheBuffer) {
  Start(0.5f);
  EnterCover();
  while (!timer->exploded) world.Step(kFrame);
  const double explodedAt = world.clock().time;
  EXPECT_EQ(Explosions(), 1);
  EXPECT_EQ(cover->gameObject()->layer(), world.NameToLayer("Disabled")) << "the cover is released";
  EXPECT_FALSE(arena->killedAll);
  while (!arena->killedAll) world.Step(kFrame);
  EXPECT_NEAR(world.clock().time - explodedAt, 1.5, kFrame);
  EXPECT_EQ(Explosions(), 1) << "the clip still sounds, once";
  EXPECT_FLOAT_EQ(timer->counter, 0.0f);
  EXPECT_EQ(Number(), 0);
}

TEST_F(TimebombTimerTest, PausesAreCountedAndSpeedScalesTheCountdown) {
  Start(20.0f);
  EnterCover();
  timer->PauseTimer();
  timer->PauseTimer();
  timer->UnpauseTimer();
  for (int i = 0; i < 16; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, 20.0f);
  timer->UnpauseTimer();
  timer->SetTimerSpeed(2.0f);
  for (int i = 0; i < 16; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(timer->counter, 19.5f) << "a quarter second at double speed";
}

}  // namespace
