/*
 * Plays the robot armour through its 20 seconds: start, warning, end and restarts. The constructor
 * wires the power-up to a hero, a store item, a pooled blinker and the music controller; the tests
 * start it by a press or by the "UseItem" message and step time with RunTo(). Results are read
 * from the armour, the clip of the blink, the music source, the protocol log and the number of
 * times the blinker was handed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/scene_behaviours/blinker.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/power_up_fixture.h"
#include "hero/powerups/robo_invicibility.h"

namespace {

using game::RoboInvicibility;
using hero_testing::SpawnProbe;
using State = game::ConsumableItemHUDButton::ConsumableState;

// The robot armour on its button, the hero as the content has him, his blink with a pooled
// blinker, and the music root.
struct RoboTest : hero_testing::PowerUpFixture {
  // The order matters: the blinker template has to exist before the effect that points to it, and
  // the effect, clips and music before MakeButton(), whose lambda reads them at once. The log is
  // cleared last, so the tests do not see messages from the setup.
  RoboTest() {
    hero = MakeHeroFromTemplate();
    MakeMainCamera();
    MakeBuild();
    MakeAchievementManager();
    levelMusic = Sound("level");
    roboMusic = Sound("robo");
    music = MakeMusic(levelMusic);
    flashOn = MakeClip("RoboFlashOn", 1.0f, engine::WrapMode::Once);
    flashTimeout = MakeClip("RoboFlashTimeout", 3.0f, engine::WrapMode::Once);
    engine::GameObject* blinker = Template("Blinker");
    auto* flag = blinker->AddComponent<engine::MeshRenderer>();
    auto* animation = blinker->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->clips = {flashOn, flashTimeout};
    blinker->AddComponent<game::Blinker>()->targetsEnabled = flag;
    // The probe on the template makes every use of a blinker from the pool countable, a reused
    // instance as well as a new one; Blinks() reads that count.
    blinker->AddComponent<SpawnProbe>();
    engine::GameObject* effect = Make("Blink", [blinker](engine::GameObject& o) {
      auto* blink = o.AddComponent<game::BlinkerParameters>();
      blink->blinker = blinker;
      blink->multiBlink = true;
    });
    item = MakeStoreItem("robo", 2);
    b = MakeButton("RoboBrakkaButton", "robo", [&](engine::GameObject& o) {
      robo = o.AddComponent<RoboInvicibility>();
      // MakeButton() adds the HUD button component before it calls this lambda, so GetComponent
      // finds it here.
      robo->hudButton = o.GetComponent<game::ConsumableItemHUDButton>();
      robo->invincibilityEffect = effect->GetComponent<game::BlinkerParameters>();
      robo->roboFlashOn = flashOn;
      robo->roboFlashTimeout = flashTimeout;
      robo->roboMusic = roboMusic;
    });
    Frame();
    PostLoad();
    // Outside a level of the table the music controller keeps no default of its own.
    music->defaultTrack = levelMusic;
    armour = hero->GetComponent<game::PlayerArmourController>();
    hero_testing::HeardLog().clear();
  }

  // PowerUpFixture's constructor empties the list of uses, so the count starts at zero for each
  // test although the list itself is static.
  [[nodiscard]] static int Blinks() { return static_cast<int>(SpawnProbe::Uses().size()); }
  [[nodiscard]] engine::AudioClip* MusicClip() const { return music->musicSource->clip.Get(); }
  [[nodiscard]] const engine::AnimationClip* BlinkClip() const {
    return robo->invincibilityEffect->animationClip.Get();
  }
  // Frames at 60 a second until `seconds` of game time have passed since the last start.
  void RunTo(float seconds) {
    while (robo->roboOn && robo->timer + kFrame <= seconds) Frame();
  }

  engine::GameObject* hero = nullptr;
  engine::AudioClip* levelMusic = nullptr;
  engine::AudioClip* roboMusic = nullptr;
  engine::AnimationClip* flashOn = nullptr;
  engine::AnimationClip* flashTimeout = nullptr;
  game::QzMusicController* music = nullptr;
  game::StoreItem* item = nullptr;
  Button b;
  RoboInvicibility* robo = nullptr;
  game::PlayerArmourController* armour = nullptr;
};

TEST_F(RoboTest, APressPutsOnTheRobotArmourWithItsBlinkMusicAndCountdown) {
  ASSERT_NE(hero, nullptr);
  // A press uses up one of the two units held, unlike the bare "UseItem" message that the restart
  // test sends.
  b.button->Pressed();
  EXPECT_TRUE(robo->roboOn);
  EXPECT_TRUE(armour->roboKevlarActive);
  EXPECT_EQ(MusicClip(), roboMusic);
  EXPECT_EQ(BlinkClip(), flashOn);
  // Every renderer of the hero's model blinks, the model's own first.
  const engine::GameObject* model = robo->invincibilityEffect->targets.empty()
                                        ? nullptr
                                        : robo->invincibilityEffect->targets[0]->gameObject();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->tag(), "HeroModel");
  EXPECT_EQ(robo->invincibilityEffect->targets.size(), model->GetComponentsInChildren<engine::Renderer>(true).size());
  EXPECT_EQ(b.timer->text, "20");
  EXPECT_EQ(Reports(), std::vector<std::string>{"robo_brakka=1"});
  // The 3.0 s timeout clip less 0.1 s gives 2.9 s, which puts the warning at 20 - 2.9 = 17.1 s.
  EXPECT_FLOAT_EQ(robo->timeoutAnimationLength, 2.9f);
  // The probe records in Start(), which a new instance gets on its first frame, so the blink can
  // be counted only after this frame.
  Frame();
  EXPECT_EQ(Blinks(), 1);
}

TEST_F(RoboTest, TheWarningComesOnceBeforeTheEndAndTheEndTakesTheArmourOff) {
  b.button->Pressed();
  // 17.05 and 17.2 lie on either side of the warning at 17.1 s. RunTo() stops before a frame that
  // would pass its limit, so the first stop cannot overshoot into the warning.
  RunTo(17.05f);
  EXPECT_FALSE(robo->warnStarted);
  EXPECT_EQ(MusicClip(), roboMusic);
  RunTo(17.2f);
  EXPECT_TRUE(robo->warnStarted) << "the warning clip's length less 0.1 s before the end";
  EXPECT_EQ(BlinkClip(), flashTimeout);
  // MusicHeadsFor() also accepts a track that is still being faded to, so the check does not
  // depend on how long the fade takes.
  EXPECT_TRUE(MusicHeadsFor(music, levelMusic));
  Frame();
  EXPECT_EQ(Blinks(), 2);
  // This stops at or just under 20 s with the armour still on. The two single frames that follow
  // carry the timer past the end, which RunTo() would not do.
  RunTo(20.0f);
  EXPECT_TRUE(armour->roboKevlarActive);
  Frame();
  Frame();
  EXPECT_FALSE(robo->roboOn);
  EXPECT_FALSE(armour->roboKevlarActive);
  EXPECT_EQ(ProtocolMessages(), (std::vector<std::string>{"OnUseItem", "OnItemUseOver"}));
  EXPECT_EQ(b.timer->text, "0") << "the last countdown is written just below 0";
  EXPECT_EQ(b.button->state, State::NotInUse);
  // Still the start blink and the warning blink: the end adds none.
  EXPECT_EQ(Blinks(), 2);
}

TEST_F(RoboTest, ARestartGivesTheFullTimeAgainWithoutAnotherStartOrWarning) {
  b.button->Pressed();
  RunTo(5.0f);
  // No frame runs between this reading and the comparison below, so an equal time means that the
  // restart did not set the track back to its beginning.
  const float musicPlayed = music->musicSource->time();
  b.object->SendMessage(engine::Name("UseItem"));
  EXPECT_FLOAT_EQ(robo->timer, 0.0f);
  EXPECT_EQ(b.timer->text, "20");
  EXPECT_FLOAT_EQ(music->musicSource->time(), musicPlayed) << "the robot music is not cut again";
  EXPECT_EQ(Reports(), (std::vector<std::string>{"robo_brakka=1", "robo_brakka=1"}));
  Frame();
  EXPECT_EQ(Blinks(), 1) << "no second start blink";

  // A restart after the warning: the level music keeps playing and no second warning comes.
  RunTo(18.0f);
  // The restart put the timer back to 0, so the 18 s are counted from there and pass the warning
  // at 17.1 s again.
  ASSERT_TRUE(robo->warnStarted);
  b.object->SendMessage(engine::Name("UseItem"));
  // The timer passes 17.1 s once more after the second restart. The count stays at 2, one start
  // blink and one warning, because the warning has already been given.
  RunTo(19.0f);
  EXPECT_TRUE(robo->roboOn);
  EXPECT_EQ(Blinks(), 2);
  EXPECT_TRUE(MusicHeadsFor(music, levelMusic));
  EXPECT_EQ(item->GetQuantity(), 1) << "the pickup's restarts are free";
}

// Two rounds reach the warning without its usual effects: the first has no blink set, the second
// has lost the robot look while the timer still runs. In both, warnStarted is set but the music is
// not switched.
TEST_F(RoboTest, WithoutABlinkOrWithTheLookGoneTheWarningOnlyMarksItself) {
  for (const bool withEffect : {false, true}) {
    SCOPED_TRACE(withEffect ? "look gone" : "no blink");
    b.object->SendMessage(engine::Name("UseItem"));
    if (withEffect) armour->DeactiveRoboKevlar();
    // Kept aside so that the first round can run without a blink and still have it put back before
    // RoboInvincibilityOver() ends the power-up and the second round begins.
    const auto effect = robo->invincibilityEffect;
    if (!withEffect) robo->invincibilityEffect = nullptr;
    RunTo(18.0f);
    EXPECT_TRUE(robo->warnStarted);
    EXPECT_EQ(MusicClip(), roboMusic) << "the robot music plays on";
    robo->invincibilityEffect = effect;
    robo->RoboInvincibilityOver();
    effect->animationClip = flashOn;
  }
  EXPECT_EQ(BlinkClip(), flashOn);
}

}  // namespace
