/*
 * Drives a hero's animation component through game time and checks which clip it plays, when it
 * returns to idle and which messages it sends on the way. The fixture builds a hero whose slots
 * hold clips of known length, so an expected delay can be worked out from clip length and fade
 * time. Playing a slot makes its clip current and schedules CrossFadeIdleAnimation; later frames
 * let that call fire, while death cancels it and a repeated hero-time request leaves it pending.
 * The tests read the driver's public state directly and find the messages through the recorder
 * added to the hero.
 */
#include "hero/animation/player_animation.h"

#include <memory>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "tests/hero/hero_fixture.h"

namespace {

using engine::AnimationClip;
using engine::WrapMode;
using game::PlayerAnimation;
using game::PlayerAnimationType;
using hero_testing::HeroFixture;

// The cross-fade cases pass this value in, but plain plays take no fade argument and their
// expected delays subtract it too, so it must equal the fade the driver uses by itself.
constexpr float kFade = 0.2f;

struct PlayerAnimationTest : HeroFixture {
  // The world takes over ownership of the clip; the returned pointer is only borrowed and must not
  // outlive the world.
  AnimationClip* Clip(const char* name, float length, WrapMode wrap) {
    AnimationClip* clip = world.AdoptAsset(std::make_unique<AnimationClip>(name));
    clip->SetLength(length);
    clip->wrapMode = wrap;
    return clip;
  }

  // A hero whose animation holds every clip below; the default set fills the slots.
  void MakeAnimatedHero(std::vector<PlayerAnimationType> blocking = {}) {
    // The callback also sets node and driver, so a test that builds heroes in a loop gets fresh
    // pointers each round; those of a destroyed hero must not be kept.
    hero = Make("Hero", [&](engine::GameObject& o) {
      node = o.AddComponent<engine::Animation>();
      node->playAutomatically = false;
      node->clips = {idle, aim, reload, throwClip, jump, death, respawn, heroAim, cartwheel, runLoop};
      node->clip = idle;
      auto* set = o.AddComponent<game::PlayerAnimationSet>();
      set->idleAnimation = idle;
      set->aimAnimation = aim;
      set->reloadAnimation = reload;
      set->throwAnimation = throwClip;
      set->jumpAnimation = jump;
      set->deathAnimation = death;
      set->respawnAnimation = respawn;
      set->cartwheel = cartwheel;
      set->specialAnimation = runLoop;
      driver = o.AddComponent<PlayerAnimation>();
      driver->animationNode = node;
      driver->defaultAnimations = set;
      driver->blockingAnimationTypes = blocking;
      // The driver turns this pair of clips into a lookup by name: heroTimeAnimations maps "Aim"
      // to "HeroAim".
      driver->heroTimeAnimationDef = {{aim, heroAim}};
      driver->cartwheelAnimation = cartwheel;
      o.AddComponent<hero_testing::HeroMessageRecorder>();
    });
  }

  // Steps frames until the driver is back on idle; the game time it happened, or -1.
  double TimeOfReturnToIdle(float limit = 5.0f) {
    const double until = Now() + limit;
    while (Now() < until) {
      // A frame is stepped before the first look, so a driver already on Idle would answer after a
      // single frame. Callers have to put it on another slot first.
      Frame();
      if (driver->currentAnimation == PlayerAnimationType::Idle) return Now();
    }
    return -1.0;
  }

  // These initialisers call Clip, which needs the world. That works because the world belongs to
  // the base class, which is constructed before the members here.
  AnimationClip* idle = Clip("Idle", 2.0f, WrapMode::Loop);
  AnimationClip* aim = Clip("Aim", 1.0f, WrapMode::Once);
  AnimationClip* reload = Clip("Reload", 1.5f, WrapMode::Once);
  AnimationClip* throwClip = Clip("Throw", 0.8f, WrapMode::Once);
  AnimationClip* jump = Clip("Jump", 1.2f, WrapMode::Once);
  AnimationClip* death = Clip("Death", 2.0f, WrapMode::ClampForever);
  AnimationClip* respawn = Clip("Respawn", 1.0f, WrapMode::Once);
  AnimationClip* heroAim = Clip("HeroAim", 3.0f, WrapMode::Once);
  AnimationClip* cartwheel = Clip("Cartwheel", 1.0f, WrapMode::Once);
  AnimationClip* runLoop = Clip("RunLoop", 1.0f, WrapMode::Loop);
  engine::GameObject* hero = nullptr;
  engine::Animation* node = nullptr;
  PlayerAnimation* driver = nullptr;
};

TEST_F(PlayerAnimationTest, TheDefaultSetFillsTheSlotsAndTheDefaultClipIsCurrent) {
  MakeAnimatedHero();
  // A slot's index is the numeric value of its PlayerAnimationType, and the slot holds the clip's
  // name, not a pointer to the clip.
  EXPECT_EQ(driver->animations[0], "Idle");
  EXPECT_EQ(driver->animations[2], "Aim");
  EXPECT_EQ(driver->animations[11], "RunLoop") << "special";
  EXPECT_EQ(driver->animations[13], "Cartwheel");
  EXPECT_EQ(driver->animations[7], "") << "a slot the set leaves unset stays empty";
  EXPECT_EQ(driver->currentClipName, "Idle");
  EXPECT_EQ(driver->cartwheelAnimationName, "Cartwheel");
  EXPECT_EQ(driver->heroTimeAnimations.at("Aim"), "HeroAim");
}

// The delay of the scheduled return to idle and the result, for each way of playing a slot.
TEST_F(PlayerAnimationTest, TheReturnToIdleDelayFollowsHowTheSlotWasPlayed) {
  // The value returned and the wait until idle are separate columns because they can differ:
  // CrossFadeNotPlaying returns the full length 1 but goes idle after 1 - 0.2 = 0.8 s. Replaying
  // the current looping clip gives 0.8 + 0.8 = 1.6 s, while replaying one that runs once gives 1 -
  // 2 * 0.2 = 0.6 s.
  struct Case {
    const char* name;
    PlayerAnimationType slot;
    bool playFirst;  // the slot's clip is made current (and playing) before the call
    bool crossFade;
    float result;
    float delay;
  };
  // Lengths: Aim 1 (once), Special = RunLoop 1 (loop); every state starts at time 0, so t = length.
  const Case cases[] = {
      {"PlaySameClipLooping", PlayerAnimationType::Special, true, false, 1.0f - kFade + 1.0f - kFade,
       1.0f - kFade + 1.0f - kFade},
      {"PlaySameClipOnce", PlayerAnimationType::Aim, true, false, 1.0f - 2 * kFade, 1.0f - 2 * kFade},
      {"PlayAnotherClip", PlayerAnimationType::Aim, false, false, 1.0f - kFade, 1.0f - kFade},
      {"CrossFadePlayingLooping", PlayerAnimationType::Special, true, true, 1.0f - kFade + 1.0f,
       1.0f - kFade + 1.0f},
      {"CrossFadePlayingOnce", PlayerAnimationType::Aim, true, true, 1.0f - kFade, 1.0f - kFade},
      {"CrossFadeNotPlaying", PlayerAnimationType::Aim, false, true, 1.0f, 1.0f - kFade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeAnimatedHero();
    if (c.playFirst) {
      driver->PlayAnimation(c.slot, false, false);
      // Without an enabled state the row would measure the path for a clip that is not playing
      // yet, so the check stops the test here.
      ASSERT_TRUE(node->GetState(driver->animations[static_cast<int>(c.slot)])->enabled());
    }
    const double start = Now();
    const float result = c.crossFade
                             ? driver->CrossFadeAnimationInternal(c.slot, false, kFade, engine::QueueMode::PlayNow,
                                                                  engine::PlayMode::StopSameLayer, true)
                             : driver->PlayAnimationInternal(c.slot, false, true);
    EXPECT_NEAR(result, c.result, 1e-5f);
    // The wait below ends as soon as currentAnimation is Idle. The internal calls are made
    // directly, so the test writes the slot itself; a value left at Idle would end the wait after
    // one frame.
    driver->currentAnimation = c.slot;
    const double back = TimeOfReturnToIdle();
    ASSERT_GE(back, 0.0);
    // A scheduled call can only run on a frame, so it may come up to one frame late; the small
    // extra covers rounding.
    EXPECT_NEAR(back - start, c.delay, kFrame + 1e-4);
    world.DestroyImmediate(hero);
  }
}

TEST_F(PlayerAnimationTest, ASlotWithoutAClipOrAStoppedClipSchedulesNothing) {
  MakeAnimatedHero();
  EXPECT_EQ(driver->PlayAnimation(PlayerAnimationType::Climb, false), 0.0f) << "no clip in the slot";
  EXPECT_FALSE(driver->IsInvoking(engine::Name("CrossFadeIdleAnimation")));
  // At speed 0 the clip never gets to its end, so there is no moment to schedule for. The call
  // answers -1, unlike the 0 for an empty slot, yet the clip still becomes the current one.
  node->GetState("Aim")->SetSpeed(0.0f);
  EXPECT_EQ(driver->CrossFadeAnimation(PlayerAnimationType::Aim, false), -1.0f) << "a frozen clip has no time left";
  EXPECT_FALSE(driver->IsInvoking(engine::Name("CrossFadeIdleAnimation")));
  EXPECT_EQ(driver->currentClipName, "Aim");
}

// Only the changes between blocking and non-blocking slots are announced. Idle, Reload, Throw,
// Idle therefore gives one start at Reload and one end at the last Idle, with nothing between the
// two blocking slots.
TEST_F(PlayerAnimationTest, ConsecutiveBlockingSlotsAnnounceOneStartAndTheReturnToIdleOneEnd) {
  MakeAnimatedHero({PlayerAnimationType::Reload, PlayerAnimationType::Throw});
  driver->CrossFadeAnimation(PlayerAnimationType::Reload, false);
  EXPECT_TRUE(driver->Blocking());
  // Throw has to begin while Reload is still running. Had the driver gone back to Idle in between,
  // an end and a second start would be heard.
  Frames(10);
  driver->CrossFadeAnimation(PlayerAnimationType::Throw, false);
  EXPECT_EQ(HeardOf("OnBlockingAnimationStart").size(), 1u);
  EXPECT_TRUE(HeardOf("OnBlockingAnimationEnd").empty());
  ASSERT_GE(TimeOfReturnToIdle(), 0.0);
  EXPECT_FALSE(driver->Blocking());
  EXPECT_EQ(HeardOf("OnBlockingAnimationStart").size(), 1u);
  EXPECT_EQ(HeardOf("OnBlockingAnimationEnd").size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PlayerAnimationTest, HeroTimeSwapsTheClipAndAskingForItAgainChangesNothing) {
  MakeAnimatedHero();
  driver->CrossFadeAnimation(PlayerAnimationType::Aim, false);
  Frames(3);
  driver->ActivateHeroTime();
  EXPECT_EQ(driver->currentClipName, "HeroAim") << "the clip playing now changes to its hero-time version";
  EXPECT_EQ(driver->currentAnimation, PlayerAnimationType::Aim);
  ASSERT_TRUE(driver->IsInvoking(engine::Name("CrossFadeIdleAnimation")));
  Frames(3);
  // A few frames have passed, so the clip's time has moved on from 0 and a restart by either call
  // below would show.
  const float time = node->GetState("HeroAim")->time();
  EXPECT_EQ(driver->CrossFadeAnimation(PlayerAnimationType::Aim, true), 0.0f);
  EXPECT_EQ(driver->PlayAnimation(PlayerAnimationType::Aim, true), 0.0f);
  EXPECT_FLOAT_EQ(node->GetState("HeroAim")->time(), time) << "not restarted";
  EXPECT_TRUE(driver->IsInvoking(engine::Name("CrossFadeIdleAnimation"))) << "the pending idle stays";
  driver->DeactivateHeroTime();
  EXPECT_EQ(driver->currentClipName, "HeroAim") << "only the cartwheel swaps back at once";
}

TEST_F(PlayerAnimationTest, DeathStopsEverythingAndRespawnReportsItsEnd) {
  MakeAnimatedHero();
  driver->CrossFadeAnimation(PlayerAnimationType::Aim, false);
  hero->SendMessage("OnKill", engine::Value(true));
  // After a kill the slot still says Aim while the clip is Death, so neither field can be worked
  // out from the other.
  EXPECT_EQ(driver->currentAnimation, PlayerAnimationType::Aim) << "the slot is kept";
  EXPECT_EQ(driver->currentClipName, "Death");
  // The return to idle scheduled by Aim must be cancelled, or it would lift the dead hero out of
  // the Death clip.
  EXPECT_FALSE(driver->IsInvoking(engine::Name("CrossFadeIdleAnimation")));
  Frames(30);
  hero->SendMessage("OnRespawn", engine::Value(false));
  EXPECT_EQ(driver->currentAnimation, PlayerAnimationType::Respawn);
  ASSERT_TRUE(driver->IsInvoking(engine::Name("RespawnAnimationOver")));
  // These frames have to outlast the 1 s Respawn clip, since the message is due only at its end.
  Frames(90);
  EXPECT_EQ(HeardOf("OnRespawnAnimationOver").size(), 1u);
}

TEST_F(PlayerAnimationTest, AChangerReassignsSlotsAndReplaysTheCurrentOne) {
  MakeAnimatedHero();
  AnimationClip* altIdle = Clip("AltIdle", 2.0f, WrapMode::Loop);
  // The node received its clip list before AltIdle existed. A slot stores just a name, so the clip
  // must be added under that same name for the node to find it.
  node->AddClip(altIdle, "AltIdle");
  struct Case {
    const char* name;
    PlayerAnimationType force;
    bool forceAny;
    const char* clipAfter;
  };
  // All three rows put AltIdle into slot 0. In the first the Idle clip plays on, because neither
  // force option applies; the last replays because the forced type is the slot in use.
  const Case cases[] = {{"OnlyReassigns", PlayerAnimationType::None, false, "Idle"},
                        {"ForceAnyReplays", PlayerAnimationType::None, true, "AltIdle"},
                        {"ForcedCurrentSlotReplays", PlayerAnimationType::Idle, false, "AltIdle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* zone = Make("Zone", [&](engine::GameObject& o) {
      auto* set = o.AddComponent<game::PlayerAnimationSet>();
      set->idleAnimation = altIdle;
      auto* changer = o.AddComponent<game::PlayerAnimationChanger>();
      changer->forceImediateChange = c.force;
      changer->forceChangeAny = c.forceAny;
    });
    // The round before left AltIdle in slot 0. Restoring the name and fading to idle makes the
    // Idle clip current again, so a replay can be told from a leftover.
    driver->animations[0] = "Idle";
    driver->CrossFadeIdleAnimation();
    hero->SendMessage("OnChangePlayerAnimations", engine::Value(zone->GetComponent<game::PlayerAnimationChanger>()));
    EXPECT_EQ(driver->animations[0], "AltIdle");
    EXPECT_EQ(driver->currentClipName, c.clipAfter);
    world.DestroyImmediate(zone);
  }
}

TEST_F(PlayerAnimationTest, AMissingSetIsLoggedAndChangesNoSlot) {
  MakeAnimatedHero();
  driver->SetStateAnimations(static_cast<game::PlayerAnimationSet*>(nullptr));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Hero PlayerAnimation.SetStateAnimations(): animationSet == null."));
  EXPECT_EQ(driver->animations[2], "Aim");
}

}  // namespace
