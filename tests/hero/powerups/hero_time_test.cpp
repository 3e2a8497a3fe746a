/*
 * Runs hero time from its HUD button and checks what it changes in slow motion, music, animation,
 * shooting and combo speed, and that its end gives these back. The power-up holds one counted
 * request on the level's SlowTimeController and counts 20 s of capped real time, not the slowed
 * game time. Restart, reset, disabling and a level change are the paths on which that request or
 * the combo's speed could be left behind. PostLoad binds the power-up to the objects of the
 * current level.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/time/time.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/time/delta_realtime.h"
#include "framework/time/pause_game_control.h"
#include "hero/animation/player_animation.h"
#include "hero/counters/combo_counter.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/hero_time.h"
#include "hero/powerups/power_up_fixture.h"
#include "hero/weapons/player_shooting.h"
#include "levels/time_control/slow_time_controller.h"

namespace {

using game::HeroTime;
using game::SlowTimeController;
using State = game::ConsumableItemHUDButton::ConsumableState;

struct HeroTimeTest : hero_testing::PowerUpFixture {
  HeroTimeTest() {
    MakeBuild();
    MakeMainCamera();
    MakeAchievementManager();
    // Kept across scene loads together with the button, because the countdown goes on in the next
    // level and needs the real-time delta there. The slow-motion controller is not kept; a level
    // has its own.
    world.DontDestroyOnLoad(Make("RealTime", [](engine::GameObject& o) { o.AddComponent<game::DeltaRealtime>(); }));
    levelMusic = Sound("level");
    heroMusic = Sound("hero");
    music = MakeMusic(levelMusic);
    slow = MakeSlowTime();
    combo = MakeComboCounter();
    item = MakeStoreItem("herotime", 3);
    b = MakeButton("HeroTimeButton", "herotime", [this](engine::GameObject& o) {
      heroTime = o.AddComponent<HeroTime>();
      heroTime->hudButton = o.GetComponent<game::ConsumableItemHUDButton>();
      heroTime->comboCounter = combo;
      heroTime->heroMusic = heroMusic;
    });
    world.DontDestroyOnLoad(b.object);
    hero = MakeMovingHero(2.0f, [](engine::GameObject& o) { o.AddComponent<game::PlayerShooting>(); });
    Frame();
    PostLoad();
    // Outside a level of the table the music controller keeps no default of its own.
    music->defaultTrack = levelMusic;
    hero_testing::HeardLog().clear();
  }

  SlowTimeController* MakeSlowTime() {
    return Make("SlowTime", [](engine::GameObject& o) { o.AddComponent<SlowTimeController>(); })
        ->GetComponent<SlowTimeController>();
  }
  [[nodiscard]] game::PlayerAnimation* HeroAnimation() const { return hero->GetComponent<game::PlayerAnimation>(); }
  [[nodiscard]] engine::AudioClip* MusicClip() const { return music->musicSource->clip.Get(); }
  // Frames of `dt` until hero time ends, at most `limit`.
  int FramesUntilOver(float dt, int limit = 5000) {
    int frames = 0;
    while (heroTime->Active() && frames < limit) {
      Frame(dt);
      ++frames;
    }
    return frames;
  }

  engine::AudioClip* levelMusic = nullptr;
  engine::AudioClip* heroMusic = nullptr;
  game::QzMusicController* music = nullptr;
  SlowTimeController* slow = nullptr;
  game::ComboCounter* combo = nullptr;
  game::StoreItem* item = nullptr;
  Button b;
  HeroTime* heroTime = nullptr;
  engine::GameObject* hero = nullptr;
};

TEST_F(HeroTimeTest, APressSlowsTheGameWithHeroMusicClipsAndASlowerCombo) {
  b.button->Pressed();
  EXPECT_TRUE(heroTime->Active());
  EXPECT_EQ(HeroTime::GetInstance(), heroTime);
  EXPECT_EQ(slow->referenceCount, 1);
  // This is the scale asked for, set at once. The engine's own time scale is blended towards it,
  // so it is checked after more frames.
  EXPECT_FLOAT_EQ(slow->timeScale, 0.2f);
  EXPECT_EQ(MusicClip(), heroMusic);
  EXPECT_TRUE(HeroAnimation()->heroTimeActive);
  EXPECT_TRUE(hero->GetComponent<game::PlayerShooting>()->HeroTimeActive());
  EXPECT_FLOAT_EQ(combo->timeOutSpeed, 0.5f);
  EXPECT_EQ(Reports(), std::vector<std::string>{"hero_time=1"});
  EXPECT_EQ(b.timer->text, "20");
  // 120 frames are 2 s of real time. Even if the game ran at 0.2 throughout, that would be 0.4 s
  // of game time, enough for the blend.
  Frames(120);
  EXPECT_NEAR(engine::Time::timeScale(), 0.2f, 1e-4f) << "blended in over 0.3 s of game time";
}

TEST_F(HeroTimeTest, ARestartResetsTheCountdownWithoutASecondRequest) {
  b.button->Pressed();
  Frames(120);
  EXPECT_EQ(b.timer->text, "18");
  b.object->SendMessage(engine::Name("UseItem"));
  // The count has to stay at 1: a second request would outlive the single release at the end and
  // leave the game slow.
  EXPECT_EQ(slow->referenceCount, 1);
  EXPECT_FLOAT_EQ(heroTime->timer, 0.0f);
  EXPECT_EQ(b.timer->text, "20");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"hero_time=1", "hero_time=1"}));
  EXPECT_EQ(item->GetQuantity(), 2) << "the pickup's restart is free";
}

// A paused case is expected to take as long as an unpaused one, since the countdown does not
// depend on game time.
struct CountdownCase {
  const char* name;
  float frameTime;
  bool paused;
  int frames;  // of the countdown, to the nearest few
};

std::ostream& operator<<(std::ostream& out, const CountdownCase& c) { return out << c.name; }

// The real-time delta is capped at 0.0333 s: at 10 frames a second hero time lasts about 60 s.
constexpr CountdownCase kCountdownCases[] = {
    {"SixtyFramesASecond", 1.0f / 60.0f, false, 1200},
    {"TenFramesASecond", 0.1f, false, 601},
    {"WhilePaused", 1.0f / 60.0f, true, 1200},
};

struct HeroTimeCountdownTest : HeroTimeTest, testing::WithParamInterface<CountdownCase> {};

TEST_P(HeroTimeCountdownTest, CountsCappedRealTime) {
  const CountdownCase& c = GetParam();
  b.button->Pressed();
  if (c.paused) game::PauseGameControl::PauseStatic(true, true);
  // The tolerance of 2 frames absorbs rounding in the summed deltas.
  EXPECT_NEAR(FramesUntilOver(c.frameTime), c.frames, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroTimeCountdownTest, testing::ValuesIn(kCountdownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTimeTest, TheEndReleasesTheRequestAndRestoresComboMusicAndClips) {
  b.button->Pressed();
  FramesUntilOver(kFrame);
  EXPECT_EQ(slow->referenceCount, 0);
  // Releasing the request starts a speed-up phase, so normal speed is checked a second later and
  // not here.
  EXPECT_EQ(slow->phase, SlowTimeController::Phase::SpeedUp);
  EXPECT_FLOAT_EQ(combo->timeOutSpeed, 1.0f);
  EXPECT_FALSE(HeroAnimation()->heroTimeActive);
  EXPECT_TRUE(MusicHeadsFor(music, levelMusic));
  EXPECT_EQ(ProtocolMessages(), (std::vector<std::string>{"OnUseItem", "OnItemUseOver"}));
  EXPECT_EQ(b.button->state, State::NotInUse);
  EXPECT_EQ(b.timer->text, "0") << "the last countdown is written just below 0";
  Frames(60);
  EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-4f);
}

// A return to base camp resets the power-ups; the combo outlives the level and runs out at its
// normal speed again.
TEST_F(HeroTimeTest, AResetOfARunningHeroTimeGivesTheComboItsSpeedBack) {
  b.button->Pressed();
  Frames(60);
  // Confirms the slowed combo first; otherwise the later check for 1.0 could pass without the
  // reset doing anything.
  ASSERT_FLOAT_EQ(combo->timeOutSpeed, 0.5f);
  heroTime->ResetPowerUp();
  EXPECT_FALSE(heroTime->Active());
  EXPECT_FLOAT_EQ(combo->timeOutSpeed, 1.0f);
  EXPECT_EQ(ProtocolMessages(), std::vector<std::string>{"OnUseItem"}) << "a reset is no end of the power-up";
}

TEST_F(HeroTimeTest, DisablingReleasesTheSlowMotionAndEnablingAsksAgain) {
  b.button->Pressed();
  Frames(120);
  // Hero time itself goes on while the component is off. That is why enabling it asks for slow
  // motion again and the normal end still has one request to release.
  heroTime->SetEnabled(false);
  EXPECT_EQ(slow->referenceCount, 0);
  Frames(10);
  EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-4f) << "released at once";
  heroTime->SetEnabled(true);
  EXPECT_EQ(slow->referenceCount, 1);
  FramesUntilOver(kFrame);
  EXPECT_EQ(slow->referenceCount, 0);
}

TEST_F(HeroTimeTest, HeroTimeCarriedIntoTheNextLevelSlowsItAndEndsThere) {
  b.button->Pressed();
  Frames(60);
  // Filled in by the scene callback, which runs inside the next Frame and not in RequestSceneLoad,
  // so it must not be read before then.
  SlowTimeController* next = nullptr;
  world.RequestSceneLoad({"Next", "", 3, engine::LoadSceneMode::Single, [&](engine::World& w, const engine::Scene&) {
                            next = w.CreateGameObject("SlowTime")->AddComponent<SlowTimeController>();
                          }});
  Frame();
  ASSERT_NE(next, nullptr);
  // The new hero has to exist before PostLoad, which hands him the hero time that is already
  // running.
  engine::GameObject* nextHero = MakeMovingHero();
  Frame();
  PostLoad();
  EXPECT_EQ(heroTime->slowTimeController.Get(), next);
  EXPECT_EQ(next->referenceCount, 1) << "the new level's slow motion is asked for";
  EXPECT_TRUE(nextHero->GetComponent<game::PlayerAnimation>()->heroTimeActive);
  FramesUntilOver(kFrame);
  // The release has to go to the new controller, since the one asked at the press belonged to the
  // old level.
  EXPECT_EQ(next->referenceCount, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
