/*
 * Checks how long a pooled effect stays out before it is given back, and that it comes back by
 * each route. An Effect describes what the object carries, EffectTemplate builds a template from
 * it, and Spawn takes a copy from the pool. The table cases read the delay straight after the
 * spawn; the single tests step the world and watch the pool through reuse, deactivation, the
 * level-end sweep and an unpooled effect. The delay is measured when a copy is created, so a
 * template must be complete before its first Spawn.
 */
#include "levels/effects/recycle_after.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/particles/particle_system.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::ObjectPoolManager;
using game::RecycleAfter;
using RW = RecycleAfter::RecycleWhen;

// The scalar part comes first, so this is the identity rotation.
const Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Plays the animation's "Flash" state from `time` at `speed` in its creation hook, before the
// recycler's, so that the state is already playing when the recycler measures.
class FlashPlayer : public engine::Behaviour {
 public:
  float time = 0.0f;
  float speed = 1.0f;

  void Awake() override {
    auto* animation = GetComponent<engine::Animation>();
    if (!animation || !animation->Play("Flash")) return;
    engine::AnimationState* state = (*animation)["Flash"];
    // Set after Play, on the state that is now running, so the recycler finds a clip that is
    // already part of the way through.
    state->SetTime(time);
    state->SetSpeed(speed);
  }

  static void Register() {
    // The fixture's constructor calls this for every test, but the class is to be registered once
    // per process.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<FlashPlayer, engine::Behaviour>("RecycleAfterTestFlashPlayer")
        .Field("time", &FlashPlayer::time)
        .Field("speed", &FlashPlayer::speed);
  }
};

// A clip state playing when the recycler is created.
struct PlayingClip {
  float length = 0.0f;
  float time = 0.0f;
  float speed = 1.0f;
};

// What the effect carries; a missing value is a source it does not have.
struct Effect {
  std::optional<float> soundLength{};
  std::optional<PlayingClip> clip{};
  std::optional<float> autoPlayedClipLength{};  // a default clip the animation plays when enabled
  // The two ends go together: EffectTemplate looks at the lower one alone and then reads both, so
  // setting just one of them is not allowed.
  std::optional<float> lifetimeMin{};
  std::optional<float> lifetimeMax{};
  std::optional<float> timeout{};
  bool countSound = true;
};

struct DelayCase {
  const char* name;
  Effect effect;
  RW mode;
  float delay;
  // Lets the test framework print a failing case by its name.
  friend std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }
};

// Longest takes the largest of the counted sources and Shortest the smallest: a 2 s sound with a
// 0.75 s timeout gives 2 or 0.75. A source the effect lacks is left out rather than counted as 0,
// or Shortest would give 0 for that pair. With no source at all, both modes give 0.
const DelayCase kDelayCases[] = {
    // 1.5 s of a 2 s clip left at half speed take 3 s.
    {"SoundAndSlowClipLongest", {.soundLength = 2.0f, .clip = PlayingClip{2.0f, 0.5f, 0.5f}}, RW::Longest, 3.0f},
    {"SoundAndSlowClipShortest", {.soundLength = 2.0f, .clip = PlayingClip{2.0f, 0.5f, 0.5f}}, RW::Shortest, 2.0f},
    {"FrozenClipCountsNothing", {.clip = PlayingClip{2.0f, 0.0f, 0.0f}}, RW::Shortest, 0.0f},
    // The lifetime's lower end feeds the longest, its upper end the shortest.
    {"ParticlesLongest", {.lifetimeMin = 0.5f, .lifetimeMax = 2.0f}, RW::Longest, 0.5f},
    {"ParticlesShortest", {.lifetimeMin = 0.5f, .lifetimeMax = 2.0f}, RW::Shortest, 2.0f},
    {"TimeoutAndSoundShortest", {.soundLength = 2.0f, .timeout = 0.75f}, RW::Shortest, 0.75f},
    {"TimeoutAndSoundLongest", {.soundLength = 2.0f, .timeout = 0.75f}, RW::Longest, 2.0f},
    {"SoundNotCounted", {.soundLength = 2.0f, .timeout = 1.0f, .countSound = false}, RW::Longest, 1.0f},
    {"AutoPlayedClipCountsFromItsStart", {.autoPlayedClipLength = 1.5f}, RW::Longest, 1.5f},
    {"NothingLongest", {}, RW::Longest, 0.0f},
    {"NothingShortest", {}, RW::Shortest, 0.0f},
};

struct RecycleAfterTest : testing::Test, pool_testing::PoolTestWorld {
  RecycleAfterTest() {
    FlashPlayer::Register();
    MakeManager();
  }

  engine::Ref<engine::AnimationClip> Clip(const char* name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetLength(length);
    // The world takes over the clip, and the template holds just a reference to it.
    return engine::Ref<engine::AnimationClip>(world.AdoptAsset(std::move(clip)));
  }

  GameObject* EffectTemplate(const Effect& e, RW mode) {
    GameObject* t = Template("Effect");
    if (e.clip) {
      auto* animation = t->AddComponent<engine::Animation>();
      // Leaves the start to FlashPlayer, which also sets the time and speed that the case asks
      // for.
      animation->playAutomatically = false;
      animation->clips = {Clip("Flash", e.clip->length)};
      auto* player = t->AddComponent<FlashPlayer>();
      player->time = e.clip->time;
      player->speed = e.clip->speed;
    }
    if (e.autoPlayedClipLength) {
      // On a child: an empty field takes the first animation among the children.
      GameObject* child = world.CreateAssetObject("Visual");
      child->transform()->SetParent(t->transform());
      child->AddComponent<engine::Animation>()->clip = Clip("Glow", *e.autoPlayedClipLength);
    }
    if (e.soundLength) {
      auto* source = t->AddComponent<engine::AudioSource>();
      // The sound never plays by itself here; its clip's length counts all the same.
      source->playOnAwake = false;
      source->clip = engine::Ref<engine::AudioClip>(engine::AudioClip::Create(world, "Bang", *e.soundLength));
    }
    if (e.lifetimeMin) {
      auto* particles = t->AddComponent<engine::ParticleSystem>();
      particles->playOnAwake = false;
      particles->startLifetime = engine::MinMaxCurve::TwoConstants(*e.lifetimeMin, *e.lifetimeMax);
    }
    // Must stay the last component added: FlashPlayer's Awake has to come first, or the recycler
    // would measure before the clip is playing.
    auto* recycle = t->AddComponent<RecycleAfter>();
    recycle->recycleWhen = mode;
    recycle->onSoundEnd = e.countSound;
    if (e.timeout) {
      recycle->onTimeout = true;
      recycle->timeout = *e.timeout;
    }
    return t;
  }

  GameObject* Spawn(GameObject* templ) { return ObjectPoolManager::InstantiatePooled(templ, Vector3(0.0f), kNoRotation); }

  // Frames of 0.25 s until the pool holds the template's instance again; the seconds that took.
  float SecondsUntilPooled(GameObject* templ, int maxFrames = 40) {
    // Up to 40 steps of 0.25 s make 10 s. The pool is checked after each step, so results are
    // multiples of 0.25, and -1 means that the effect never came back.
    for (int i = 1; i <= maxFrames; ++i) {
      world.Step(0.25f);
      if (ObjectPoolManager::GetAvailableCount(templ) > 0) return 0.25f * static_cast<float>(i);
    }
    return -1.0f;
  }
};

struct RecycleAfterDelayTest : RecycleAfterTest, testing::WithParamInterface<DelayCase> {};

TEST_P(RecycleAfterDelayTest, TheDelayComesFromTheCountedSources) {
  const DelayCase& c = GetParam();
  GameObject* effect = Spawn(EffectTemplate(c.effect, c.mode));
  EXPECT_FLOAT_EQ(effect->GetComponent<RecycleAfter>()->GetDelay(), c.delay);
}

INSTANTIATE_TEST_SUITE_P(Sources, RecycleAfterDelayTest, testing::ValuesIn(kDelayCases),
                         [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(RecycleAfterTest, AnEffectGoesBackAfterItsDelayAndAgainAfterReuse) {
  GameObject* templ = EffectTemplate({.timeout = 1.0f}, RW::Longest);
  GameObject* effect = Spawn(templ);
  // Scheduled in its first frame (the first step), then 1 s of game time.
  EXPECT_FLOAT_EQ(SecondsUntilPooled(templ), 1.25f);
  // The pool must hand out the same object, or the second timing would measure a new copy instead
  // of a reused one.
  ASSERT_EQ(Spawn(templ), effect);
  // The hand-out's "Start" schedules it at once, with the delay measured at creation.
  EXPECT_FLOAT_EQ(SecondsUntilPooled(templ), 1.0f);
}

TEST_F(RecycleAfterTest, AnEffectABlinkerSwitchedOffStillGoesBack) {
  GameObject* templ = EffectTemplate({.timeout = 1.0f}, RW::Longest);
  auto* blink = templ->AddComponent<game::BlinkerParameters>();
  // Makes the blinker's Disable just switch the object off, so any return to the pool is the
  // recycler's work.
  blink->pooled = false;
  GameObject* effect = Spawn(templ);
  // This step schedules the return. Four more steps of 0.25 s use up the 1 s delay, so the wait
  // below is 1.0 and not 1.25: the countdown runs on while the object is inactive.
  world.Step(0.25f);
  effect->GetComponent<game::BlinkerParameters>()->Disable();
  ASSERT_FALSE(effect->activeSelf());
  ASSERT_NE(manager->PoolOf(effect), nullptr) << "out, inactive";
  EXPECT_FLOAT_EQ(SecondsUntilPooled(templ), 1.0f);
  EXPECT_EQ(manager->PoolOf(effect), nullptr);
}

TEST_F(RecycleAfterTest, TheLevelEndSweepTakesItBackAtOnceAndDropsThePendingReturn) {
  GameObject* templ = EffectTemplate({.timeout = 5.0f}, RW::Longest);
  GameObject* effect = Spawn(templ);
  // Schedules the return 5 s ahead, so that there is a pending one for the sweep to drop.
  world.Step(0.25f);
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(templ), 1) << "given back once, by its own answer";
  // A call left pending could take the object back in the middle of its next use.
  EXPECT_FALSE(effect->GetComponent<RecycleAfter>()->IsInvoking());
}

TEST_F(RecycleAfterTest, AnUnpooledEffectIsOnlyDeactivated) {
  GameObject* templ = EffectTemplate({.timeout = 0.5f}, RW::Longest);
  templ->GetComponent<RecycleAfter>()->pooled = false;
  GameObject* effect = Spawn(templ);
  // The first step schedules and the next two cover the 0.5 s, so the third is the earliest at
  // which the effect can be switched off.
  Frames(3, 0.25f);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(templ), 0);
  EXPECT_NE(manager->PoolOf(effect), nullptr) << "still out";
}

}  // namespace
