/*
 * Tests how an effect object recycles itself: RecycleObject measures delays from the sound,
 * animation, particles and timeout it carries, picks one by its mode, and goes back to its pool
 * when that time has passed. EffectTemplate() builds a template from an Effect, Spawn() takes a
 * copy through the pool manager, and the tests either read the delays at once or step frames until
 * the copy turns inactive. A new copy is scheduled in its first frame and a reused one during the
 * hand-out, which shifts the expected times by one frame.
 */
#include "framework/pooling/recycle_object.h"

#include <gtest/gtest.h>

#include <limits>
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
#include "framework/pooling/object_pool.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::ObjectPoolManager;
using game::RecycleObject;
using RW = RecycleObject::RecycleWhen;

// What GetDelayShortest() reports in Longest mode when no source counted; the Shortest and Custom
// modes give 0 instead.
constexpr float kMaxFloat = std::numeric_limits<float>::max();
const Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// What the effect carries; a missing value is a source it does not have.
struct Effect {
  std::optional<float> soundLength{};
  bool sourceWithoutClip{false};
  std::optional<float> animationLength{};  // a clip the animation plays when enabled
  // Set both lifetimes or neither: EffectTemplate() tests the lower one and then reads the upper
  // one too.
  std::optional<float> lifetimeMin{};
  std::optional<float> lifetimeMax{};
  std::optional<float> timeout{};
};

struct DelayCase {
  const char* name;
  Effect effect;
  RW mode;
  // Expected GetDelay(), GetDelayLongest() and GetDelayShortest(), in that order. GetDelay()
  // equals the longest in Longest mode and the shortest in the other two: sound 2 and timeout 3 in
  // Custom mode give 2.
  float delay, longest, shortest;
  friend std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }
};

const DelayCase kDelayCases[] = {
    {"SoundAndAnimationLongest", {.soundLength = 2.0f, .animationLength = 1.5f}, RW::Longest, 2.0f, 2.0f, 1.5f},
    {"SoundAndAnimationShortest", {.soundLength = 2.0f, .animationLength = 1.5f}, RW::Shortest, 1.5f, 2.0f, 1.5f},
    {"NothingShortest", {}, RW::Shortest, 0.0f, 0.0f, 0.0f},
    {"NothingLongest", {}, RW::Longest, 0.0f, 0.0f, kMaxFloat},
    {"NothingCustom", {}, RW::Custom, 0.0f, 0.0f, 0.0f},
    // The lower lifetime counts towards the longest delay and the upper towards the shortest.
    {"ParticlesLongest", {.lifetimeMin = 0.5f, .lifetimeMax = 2.0f}, RW::Longest, 0.5f, 0.5f, 2.0f},
    {"ParticlesShortest", {.lifetimeMin = 0.5f, .lifetimeMax = 2.0f}, RW::Shortest, 2.0f, 0.5f, 2.0f},
    {"TimeoutAndSoundShortest", {.soundLength = 2.0f, .timeout = 0.75f}, RW::Shortest, 0.75f, 2.0f, 0.75f},
    {"TimeoutAndSoundCustom", {.soundLength = 2.0f, .timeout = 3.0f}, RW::Custom, 2.0f, 3.0f, 2.0f},
    {"ASourceWithoutAClipCountsNothing", {.sourceWithoutClip = true}, RW::Shortest, 0.0f, 0.0f, 0.0f},
};

struct RecycleObjectTest : testing::Test, pool_testing::PoolTestWorld {
  RecycleObjectTest() { MakeManager(); }

  GameObject* EffectTemplate(const Effect& e, RW mode) {
    GameObject* t = Template("Effect");
    auto* recycle = t->AddComponent<RecycleObject>();
    recycle->recycleWhen = mode;
    if (e.timeout) {
      recycle->onTimeout = true;
      recycle->timeout = *e.timeout;
    }
    if (e.soundLength || e.sourceWithoutClip) {
      auto* source = t->AddComponent<engine::AudioSource>();
      // The sound stays silent, yet its clip length must still count towards the delays.
      source->playOnAwake = false;
      if (e.soundLength) source->clip = engine::Ref<engine::AudioClip>(engine::AudioClip::Create(world, "Bang", *e.soundLength));
    }
    if (e.animationLength) {
      auto clip = std::make_unique<engine::AnimationClip>("Flash");
      clip->SetLength(*e.animationLength);
      // On a child: an empty field takes the first animation among the children.
      GameObject* child = world.CreateAssetObject("Visual");
      child->transform()->SetParent(t->transform());
      child->AddComponent<engine::Animation>()->clip = engine::Ref<engine::AnimationClip>(world.AdoptAsset(std::move(clip)));
    }
    if (e.lifetimeMin) {
      auto* particles = t->AddComponent<engine::ParticleSystem>();
      particles->playOnAwake = false;
      particles->startLifetime = engine::MinMaxCurve::TwoConstants(*e.lifetimeMin, *e.lifetimeMax);
    }
    return t;
  }

  GameObject* Spawn(GameObject* templ) { return ObjectPoolManager::InstantiatePooled(templ, Vector3(0.0f), kNoRotation); }

  // Frames of 0.25 s until the object is no longer active; the seconds that took.
  float SecondsUntilBack(GameObject* g, int maxFrames = 40) {
    // Returned times are whole frames: inactive after the ninth step gives 9 * 0.25 = 2.25. If the
    // frames run out the result is -1, which no real time can equal.
    for (int i = 1; i <= maxFrames; ++i) {
      world.Step(0.25f);
      if (!g->activeSelf()) return 0.25f * static_cast<float>(i);
    }
    return -1.0f;
  }
};

struct RecycleDelayTest : RecycleObjectTest, testing::WithParamInterface<DelayCase> {};

TEST_P(RecycleDelayTest, DelaysAreMeasuredFromTheSourcesTheEffectCarries) {
  const DelayCase& c = GetParam();
  GameObject* effect = Spawn(EffectTemplate(c.effect, c.mode));
  // No frame has run yet, so the delays must be ready as soon as the instance is created.
  const auto* recycle = effect->GetComponent<RecycleObject>();
  EXPECT_FLOAT_EQ(recycle->GetDelay(), c.delay);
  EXPECT_FLOAT_EQ(recycle->GetDelayLongest(), c.longest);
  EXPECT_FLOAT_EQ(recycle->GetDelayShortest(), c.shortest);
}

INSTANTIATE_TEST_SUITE_P(Sources, RecycleDelayTest, testing::ValuesIn(kDelayCases),
                         [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// Plays the animation's "Flash" state from `time` at `speed` in its creation hook, so that the
// state is already playing when the recycler, created after it, measures its delays.
class FlashStarter : public engine::Behaviour {
 public:
  bool play = true;
  float time = 0.0f;
  float speed = 1.0f;

  void Awake() override {
    auto* animation = GetComponent<engine::Animation>();
    // Leaves the state untouched when the case wants no playback or the clip cannot be played, so
    // the lookup below follows a successful Play().
    if (!play || !animation || !animation->Play("Flash")) return;
    engine::AnimationState* state = (*animation)["Flash"];
    state->SetTime(time);
    state->SetSpeed(speed);
  }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    // The fields are registered so that the values set on the template reach the spawned copy.
    engine::ClassDB::Class<FlashStarter, engine::Behaviour>("FlashStarter")
        .Field("play", &FlashStarter::play)
        .Field("time", &FlashStarter::time)
        .Field("speed", &FlashStarter::speed);
  }
};

struct PlayingCase {
  const char* name;
  bool play;
  float time, speed;
  float delay;
  friend std::ostream& operator<<(std::ostream& os, const PlayingCase& c) { return os << c.name; }
};

// Remaining time is (length - time) / speed with a length of 1.5: part way at double speed gives
// (1.5 - 0.5) / 2 = 0.5. At speed 0 the state would not end, so it counts as 0.
const PlayingCase kPlayingCases[] = {
    {"FromItsStart", true, 0.0f, 1.0f, 1.5f},
    {"PartWayAtDoubleSpeed", true, 0.5f, 2.0f, 0.5f},
    {"FrozenCountsNothing", true, 0.5f, 0.0f, 0.0f},
    {"NotPlayingCountsNothing", false, 0.0f, 1.0f, 0.0f},
};

struct RecyclePlayingStateTest : RecycleObjectTest, testing::WithParamInterface<PlayingCase> {};

TEST_P(RecyclePlayingStateTest, AStatePlayingAtCreationCountsWithItsRemainingTime) {
  const PlayingCase& c = GetParam();
  FlashStarter::Register();
  GameObject* templ = Template("Effect");
  auto clip = std::make_unique<engine::AnimationClip>("Flash");
  clip->SetLength(1.5f);
  auto* animation = templ->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->clips = {engine::Ref<engine::AnimationClip>(world.AdoptAsset(std::move(clip)))};
  auto* starter = templ->AddComponent<FlashStarter>();
  starter->play = c.play;
  starter->time = c.time;
  starter->speed = c.speed;
  // Keep this after the FlashStarter line: the order of adding is the order of creation.
  templ->AddComponent<RecycleObject>()->recycleWhen = RW::Longest;
  const auto* recycle = Spawn(templ)->GetComponent<RecycleObject>();
  EXPECT_FLOAT_EQ(recycle->GetDelay(), c.delay);
}

INSTANTIATE_TEST_SUITE_P(States, RecyclePlayingStateTest, testing::ValuesIn(kPlayingCases),
                         [](const testing::TestParamInfo<PlayingCase>& info) { return std::string(info.param.name); });

// The first step schedules the recycle and eight more steps cover the longest delay of 2 s: nine
// steps of 0.25 s make 2.25.
TEST_F(RecycleObjectTest, AnEffectGoesBackToItsPoolWhenItsDelayHasPassed) {
  GameObject* templ = EffectTemplate({.soundLength = 2.0f, .animationLength = 1.5f}, RW::Longest);
  GameObject* effect = Spawn(templ);
  // Scheduled in its first frame (the first step), then 2 s of game time.
  EXPECT_FLOAT_EQ(SecondsUntilBack(effect), 2.25f);
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(templ), 1);
}

TEST_F(RecycleObjectTest, AnEffectWithNoSourceAndShortestGoesBackInTheNextFrame) {
  GameObject* effect = Spawn(EffectTemplate({}, RW::Shortest));
  EXPECT_TRUE(effect->activeSelf());
  // Scheduled in its first frame with no delay: due at that frame's call pass.
  world.Step(0.25f);
  EXPECT_FALSE(effect->activeSelf());
}

// First use takes five steps, one to schedule and four for the 1 s timeout. On reuse the
// scheduling step falls away and four steps are enough.
TEST_F(RecycleObjectTest, AReusedEffectIsScheduledAgainWithTheSameDelay) {
  GameObject* templ = EffectTemplate({.timeout = 1.0f}, RW::Longest);
  GameObject* effect = Spawn(templ);
  ASSERT_FLOAT_EQ(SecondsUntilBack(effect), 1.25f);
  ASSERT_EQ(Spawn(templ), effect);
  // The "Start" of the hand-out schedules it at once.
  EXPECT_FLOAT_EQ(SecondsUntilBack(effect), 1.0f);
}

TEST_F(RecycleObjectTest, ACustomEffectStaysOutUntilTheSweep) {
  GameObject* templ = EffectTemplate({.timeout = 0.5f}, RW::Custom);
  GameObject* effect = Spawn(templ);
  // Twelve frames are 3 s, well past the 0.5 s timeout, so the -1 shows that Custom schedules
  // nothing by itself.
  EXPECT_FLOAT_EQ(SecondsUntilBack(effect, 12), -1.0f);
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(templ), 1) << "given back once by the sweep's receiver";
}

TEST_F(RecycleObjectTest, AnExplicitRecycleInSecondsReplacesThePendingOne) {
  GameObject* effect = Spawn(EffectTemplate({.timeout = 5.0f}, RW::Longest));
  // Lets the first frame schedule the 5 s recycle, so there is a pending one to replace; the new
  // 0.5 s is then over in two steps.
  world.Step(0.25f);
  effect->GetComponent<RecycleObject>()->RecycleInSeconds(0.5f);
  EXPECT_FLOAT_EQ(SecondsUntilBack(effect), 0.5f);
}

TEST_F(RecycleObjectTest, AnUnpooledEffectIsOnlyDeactivated) {
  GameObject* templ = EffectTemplate({.timeout = 0.25f}, RW::Longest);
  // Changed on the template before Spawn(), so the copy starts with it. The object is then
  // switched off without being given back, which is why it is not idle in the pool and still
  // counts as handed out.
  templ->GetComponent<RecycleObject>()->pooled = false;
  GameObject* effect = Spawn(templ);
  SecondsUntilBack(effect);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(templ), 0);
  EXPECT_NE(manager->PoolOf(effect), nullptr) << "still out";
}

}  // namespace
