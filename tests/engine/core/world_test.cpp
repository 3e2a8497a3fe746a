/*
 * Exercises World from the outside: searches by tag, static events, random numbers, scene loads
 * and systems that run in a step. The static event is shared by the tests that use it, so they
 * rely on a new World starting with no subscribers, and the random tests seed the generator
 * themselves. Scene loads are requested first and carried out by the next Step, which is why the
 * state is compared before and after a step.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_event.h"
#include "engine/core/world.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::TagStatus;
using engine::World;

TEST(TagsTest, FindsOnlyActiveObjectsAndReportsUndefinedTags) {
  World world;
  world.DefineTag("Enemy");
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  a->SetTag("Enemy");
  b->SetTag("Enemy");
  TagStatus status;
  EXPECT_EQ(world.FindWithTag("Enemy", &status), a) << "first in creation order";
  a->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Enemy", &status), b);
  b->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Enemy", &status), nullptr);
  // The tag exists but has no active holder, which is a different answer from the undefined tag
  // further down.
  EXPECT_EQ(status, TagStatus::NotFound);
  engine::LogCapture capture;
  EXPECT_EQ(world.FindWithTag("Nope", &status), nullptr);
  EXPECT_EQ(status, TagStatus::UndefinedTag);
  EXPECT_TRUE(capture.Lines().empty()) << "the engine logs nothing; callers do";
  b->SetTag("Nope");
  EXPECT_EQ(b->tag(), "Enemy");
}

struct Listener : Behaviour {
  // Adds up the values passed, so it equals the number of calls where a test invokes with 1.
  int calls = 0;
  void OnThing(int v) { calls += v; }
};

engine::StaticEvent<int>& Event() {
  static engine::StaticEvent<int> event;
  return event;
}

TEST(StaticEventTest, HandlersOfDestroyedComponentsNeverRun) {
  World world;
  auto* a = world.CreateGameObject("A")->AddComponent<Listener>();
  auto* b = world.CreateGameObject("B")->AddComponent<Listener>();
  Event().Add(a, &Listener::OnThing);
  Event().Add(b, &Listener::OnThing);
  Event().Invoke(1);
  // The object is marked here and b is still read below; its handler has to be skipped from this
  // moment on.
  world.Destroy(b->gameObject());
  b->gameObject()->SetActive(false);
  Event().Invoke(1);
  EXPECT_EQ(a->calls, 2);
  EXPECT_EQ(b->calls, 1);
  Event().Remove(a, &Listener::OnThing);
  Event().Invoke(1);
  EXPECT_EQ(a->calls, 2);
}

TEST(StaticEventTest, InactiveSubscribersStillHearAndANewWorldClears) {
  {
    World world;
    auto* a = world.CreateGameObject("A")->AddComponent<Listener>();
    a->gameObject()->SetActive(false);
    Event().Add(a, &Listener::OnThing);
    Event().Invoke(3);
    EXPECT_EQ(a->calls, 3);
    int unbound = 0;
    // This handler has no component as owner and refers to a local of the block, so it must be
    // gone once the next World exists.
    Event().Add([&unbound](int v) { unbound += v; });
    EXPECT_EQ(Event().Count(), 2u);
  }
  World fresh;
  EXPECT_EQ(Event().Count(), 0u);
}

struct RangeCase {
  // The first value may be greater than the second; the range then runs down, still without its
  // second end: {5, 2} gives 3, 4 or 5.
  int min, max;
};

class RandomRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, IntegerRangeExcludesItsUpperEnd) {
  World world;
  engine::Random::InitState(42);
  const auto [lo, hi] = GetParam();
  int seenLow = 0;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(lo, hi);
    if (lo < hi) {
      EXPECT_GE(v, lo);
      EXPECT_LT(v, hi);
    } else if (lo == hi) {
      EXPECT_EQ(v, lo);
    } else {
      EXPECT_GT(v, hi);
      EXPECT_LE(v, lo);
    }
    // Adds 1 when the first end comes up, to show that it belongs to the range.
    seenLow += v == lo;
  }
  EXPECT_GT(seenLow, 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         testing::Values(RangeCase{0, 2}, RangeCase{-3, 3}, RangeCase{5, 5}, RangeCase{5, 2}));

TEST(RandomTest, SeededSequencesRepeatAndFloatRangesIncludeBothEnds) {
  World world;
  engine::Random::InitState(7);
  const float a = engine::Random::value();
  engine::Random::InitState(7);
  EXPECT_EQ(engine::Random::value(), a);
  for (int i = 0; i < 1000; ++i) {
    const float f = engine::Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_EQ(engine::Random::Range(3.0f, 3.0f), 3.0f);
}

struct DestroyCounter : Behaviour {
  // Static, because the count has to be read after the components are gone; the test resets it
  // before use.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

TEST(SceneLoadTest, SingleLoadReplacesTheSceneAndKeepsPersistentRoots) {
  World world;
  using Counter = DestroyCounter;
  Counter::destroyed = 0;
  world.LoadFirstScene({"first", "", 0, engine::LoadSceneMode::Single, [](World& w, const engine::Scene&) {
                          w.CreateGameObject("Old")->AddComponent<Counter>();
                          GameObject* kept = w.CreateGameObject("Kept");
                          kept->AddComponent<Counter>();
                          w.DontDestroyOnLoad(kept);
                        }});
  int notified = 0;
  World::sceneLoaded().Add([&](engine::Scene s, engine::LoadSceneMode) {
    ++notified;
    EXPECT_EQ(s.name, "second");
    EXPECT_NE(World::Current()->Find("New"), nullptr) << "the notification comes after creation";
  });
  bool ranOn = false;
  auto op = world.RequestSceneLoad({"second", "", 1, engine::LoadSceneMode::Single,
                                    [](World& w, const engine::Scene&) { w.CreateGameObject("New"); }});
  ranOn = true;
  EXPECT_FALSE(op->isDone());
  // The old scene stays in place until the step, so code after a request can still find its
  // objects.
  EXPECT_NE(world.Find("Old"), nullptr);
  world.Step(0.02f);
  EXPECT_TRUE(ranOn);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(world.Find("Old"), nullptr);
  EXPECT_NE(world.Find("Kept"), nullptr);
  // Two counters were created; the one on the persistent root survives, so the 1 is Old alone.
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(world.activeScene().name, "second");
  EXPECT_EQ(world.activeScene().buildIndex, 1);
}

TEST(SceneLoadTest, TheLastRequestOfAFrameWinsAndAdditiveKeepsTheActiveScene) {
  World world;
  world.LoadFirstScene({"base", "", 1, engine::LoadSceneMode::Single, {}});
  engine::LogCapture capture;
  // Replaced by the request for b in the same frame: its scene is not loaded, and the single
  // warning goes with that.
  world.RequestSceneLoad({"a", "", 2, engine::LoadSceneMode::Additive, {}});
  world.RequestSceneLoad({"b", "", 3, engine::LoadSceneMode::Additive,
                          [](World& w, const engine::Scene&) { w.CreateGameObject("FromB"); }});
  world.Step(0.02f);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(world.activeScene().name, "base");
  EXPECT_EQ(world.loadedScenes().size(), 2u);
  EXPECT_EQ(world.SceneOf(*world.Find("FromB")).name, "b");
}

}  // namespace

namespace {

struct LateSystem : engine::WorldSystem {
  using WorldSystem::WorldSystem;
  int frames = 0;
  void Animate() override { ++frames; }
};

struct SpawningSystem : engine::WorldSystem {
  using WorldSystem::WorldSystem;
  void Animate() override {
    // The repeated calls ask for the same type while the world is still going through its systems.
    for (int i = 0; i < 8; ++i) world().GetOrAddSystem<LateSystem>();
  }
};

TEST(WorldSystemTest, ASystemCreatedDuringAPassJoinsSafely) {
  World world;
  world.GetOrAddSystem<SpawningSystem>();
  world.Step(0.02f);
  world.Step(0.02f);
  ASSERT_NE(world.GetSystem<LateSystem>(), nullptr);
  // Two calls in two steps: the system also ran in the pass in which it was created.
  EXPECT_EQ(world.GetSystem<LateSystem>()->frames, 2);
}

}  // namespace
