/*
 * Drives a spawner through a world stepped by hand and checks in which frame each spawn happens,
 * where the copy is placed and how often it starts. The fixture builds the world, the pool and a
 * crate template. MakeSpawner configures a spawner, the test steps the world, and a recording
 * subclass notes the value of a shared frame counter at each successful spawn. A case table covers
 * the trigger modes, and separate tests cover pose, parenting, pool reuse, slow motion and very
 * long runs. The frame counter and the start counter are shared by all the tests, so the fixture
 * zeroes both before a test body runs.
 */
#include "levels/level_objects/spawn_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"

namespace {

using engine::GameObject;
using engine::World;
using game::SpawnObject;
using SpawnOn = game::SpawnObject::SpawnOn;

// The number of the frame about to be stepped or being stepped. The frame loops count it from 1,
// so a 0 in a recorded list would mean a spawn before the first step.
int g_frame = 0;

// Records the frame of every spawn that went through the override.
class RecordingSpawner final : public SpawnObject {
 public:
  std::vector<int> frames;
  // The spawns inside a zero-interval run come back through this override too, so a run of three
  // records three entries for one outer call. A null result is left out, which is how a refused
  // spawn stays invisible in the list.
  GameObject* Spawn() override {
    GameObject* spawned = SpawnObject::Spawn();
    if (spawned) frames.push_back(g_frame);
    return spawned;
  }
};

// Counts the first frames of the spawned copies.
class SpawnedMarker final : public engine::Behaviour {
 public:
  // Static because the tests hold no pointer to the copies a spawner makes; the sum over all of
  // them is what gets checked.
  static inline int starts = 0;
  void Start() override { ++starts; }
};

enum class Act { None, Kill, Shot, CallSpawn, Disable };

// One row of the table: the spawner's settings, what is done to it, and when it must spawn.
struct SpawnCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  SpawnOn spawnOn;
  float delay;
  int count;
  float interval;
  bool spawnOnce;
  // Before frame n, the act.
  std::vector<std::pair<int, Act>> acts;
  // A countdown fires in the frame that takes it to zero or below. With 0.25 s set before frame
  // 1's update it runs 0.15, 0.05, -0.05 and fires in frame 3; set again there, it fires in frame
  // 6.
  std::vector<int> spawnFrames;
};

// Lets a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SpawnCase& c) { return out << c.name; }

// Frames of 0.1 s at time scale 1.
const std::vector<SpawnCase> kCases = {
    {"StartSpawnsInTheFirstFrame", SpawnOn::Start, 0.0f, 1, 1.0f, false, {}, {1}},
    {"AZeroIntervalSpawnsTheWholeRunInOneCall", SpawnOn::Start, 0.0f, 3, 0.0f, false, {}, {1, 1, 1}},
    {"ARunAtAnIntervalCountsDownBetweenSpawns", SpawnOn::Start, 0.0f, 3, 0.25f, false, {}, {1, 3, 6}},
    {"TimeoutWaitsItsDelayAfterTheFirstFrame", SpawnOn::Timeout, 0.25f, 1, 1.0f, false, {}, {3}},
    {"TimeoutWithoutDelayNeverSpawnsByItself", SpawnOn::Timeout, 0.0f, 1, 1.0f, false, {}, {}},
    {"DeathSpawnsOnTheFirstKillOnly", SpawnOn::Death, 0.0f, 1, 1.0f, false, {{2, Act::Kill}, {4, Act::Kill}}, {2}},
    {"DeathTimeoutCountsDownFromTheFirstKill", SpawnOn::DeathTimeout, 0.25f, 1, 1.0f, false,
     {{2, Act::Kill}, {3, Act::Kill}}, {4}},
    {"CustomEventSpawnsOnlyWhenCalled", SpawnOn::CustomEvent, 0.25f, 1, 1.0f, false, {{3, Act::CallSpawn}}, {3}},
    {"EveryShotSpawns", SpawnOn::OnShot, 0.0f, 1, 1.0f, false, {{2, Act::Shot}, {2, Act::Shot}, {5, Act::Shot}}, {2, 2, 5}},
    {"AShotInAnotherModeSpawnsNothing", SpawnOn::Timeout, 0.0f, 1, 1.0f, false, {{2, Act::Shot}, {3, Act::Kill}}, {}},
    {"SpawnOnceEndsARunAfterItsFirstSpawn", SpawnOn::Start, 0.0f, 3, 0.0f, true, {{3, Act::CallSpawn}}, {1}},
    {"AnEventAfterTheRunSpawnsOneMore", SpawnOn::Start, 0.0f, 2, 0.0f, false, {{3, Act::CallSpawn}}, {1, 1, 3}},
    {"ADisabledSpawnerSpawnsNothing", SpawnOn::Death, 0.0f, 1, 1.0f, false, {{2, Act::Disable}, {3, Act::Kill}}, {}},
};

struct SpawnObjectTest : testing::Test {
  SpawnObjectTest() {
    game::RegisterGameTypes();
    // The fixture is constructed anew for each test while the class registry outlives it, so a
    // static initialiser registers the two test classes a single time.
    static const bool registered = [] {
      engine::ClassDB::Class<RecordingSpawner, SpawnObject>("RecordingSpawner");
      engine::ClassDB::Class<SpawnedMarker, engine::Behaviour>("SpawnedMarker");
      return true;
    }();
    (void)registered;
    world.SetDefinedTags({"Untagged", "DynamicBin"});
    GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.DontDestroyOnLoad(world.CreateGameObject("ObjectPoolManager"));
    world.Find("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
    // A template, not an object of the scene: the marker on it counts only through the copies made
    // from it.
    crate = world.CreateAssetObject("Crate");
    crate->AddComponent<SpawnedMarker>();
    SpawnedMarker::starts = 0;
    g_frame = 0;
  }

  // A spawner built as scene data is: fields set before its creation hook.
  template <typename T>
  T* MakeSpawner(SpawnOn spawnOn, float delay, int count, float interval, bool spawnOnce) {
    // The settings must all be written before EndBuild, since the creation hook that runs there
    // may already read them.
    world.BeginBuild();
    GameObject* object = world.CreateGameObject("Spawner");
    auto* spawner = object->AddComponent<T>();
    spawner->spawnObject = crate;
    spawner->spawnOn = spawnOn;
    spawner->delay = delay;
    spawner->count = count;
    spawner->interval = interval;
    spawner->spawnOnce = spawnOnce;
    world.EndBuild();
    return spawner;
  }

  // Owns every object the fixture makes; crate and the spawner pointers are valid only as long as
  // it lives.
  World world;
  GameObject* crate = nullptr;
};

struct SpawnTableTest : SpawnObjectTest, testing::WithParamInterface<SpawnCase> {};

// Acts are applied before the step of their frame, so a kill listed for frame 2 can spawn in frame
// 2. Eight frames reach past the latest expected spawn, in frame 6, so that a surplus one would
// show up.
TEST_P(SpawnTableTest, SpawnFrames) {
  const SpawnCase& c = GetParam();
  auto* spawner = MakeSpawner<RecordingSpawner>(c.spawnOn, c.delay, c.count, c.interval, c.spawnOnce);
  for (g_frame = 1; g_frame <= 8; ++g_frame) {
    for (const auto& [frame, act] : c.acts) {
      // The whole list is scanned each frame, which lets several acts share a frame and keeps
      // their listed order: two shots in frame 2 give two entries.
      if (frame != g_frame) continue;
      switch (act) {
        case Act::Kill:
          spawner->gameObject()->SendMessage("OnKill", engine::Value(true));
          break;
        case Act::Shot:
          spawner->gameObject()->SendMessage("OnShot");
          break;
        case Act::CallSpawn:
          // Called directly, so neither the mode nor the delay holds it back: the CustomEvent case
          // has a 0.25 s delay and still spawns in frame 3.
          spawner->Spawn();
          break;
        case Act::Disable:
          spawner->SetEnabled(false);
          break;
        case Act::None:
          break;
      }
    }
    world.Step(0.1f);
  }
  EXPECT_EQ(spawner->frames, c.spawnFrames);
}

INSTANTIATE_TEST_SUITE_P(Events, SpawnTableTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SpawnCase>& info) { return info.param.name; });

// The spawner is turned by 90 degrees to tell the two rules apart. A world-axis offset of (0, 0,
// 1) takes z from 3 to 4; a rotated one would have moved x to 2 instead.
TEST_F(SpawnObjectTest, TheFirstOfAZeroIntervalRunIsReturnedAtTheSpawnPose) {
  auto* spawner = MakeSpawner<SpawnObject>(SpawnOn::CustomEvent, 0.0f, 3, 0.0f, false);
  spawner->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  spawner->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  spawner->spawnOffset = {0.0f, 0.0f, 1.0f};
  spawner->spawnAngularOffset = {0.0f, 0.0f, 0.0f};
  world.Step(0.1f);
  GameObject* first = spawner->Spawn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(spawner->spawnedCount, 3);
  const engine::Vector3 at = first->transform()->position();
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  EXPECT_NEAR(at.z, 4.0f, 1e-5f) << "the offset is on world axes";
  const engine::Vector3 forward = first->transform()->rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "the spawn transform's rotation is used";
  // The run of three is over, so this call makes a single extra copy, which keeps its forward
  // along z although the spawner still faces x.
  spawner->useRotation = false;
  GameObject* plain = spawner->Spawn();
  const engine::Vector3 plainForward = plain->transform()->rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(plainForward.z, 1.0f, 1e-5f);
}

// With the parent scaled by 2, a local scale of 1 shows that the copy takes on the parent's size;
// keeping its own world size would have needed 0.5.
TEST_F(SpawnObjectTest, AParentedSpawnSitsUnderTheSpawnNodeAtUnitScale) {
  auto* spawner = MakeSpawner<SpawnObject>(SpawnOn::CustomEvent, 0.0f, 1, 1.0f, false);
  spawner->transform()->SetLocalScale(engine::Vector3(2.0f));
  spawner->parentToSpawnNode = true;
  world.Step(0.1f);
  GameObject* spawned = spawner->Spawn();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform()->parent(), spawner->transform());
  EXPECT_EQ(spawned->transform()->localScale(), engine::Vector3(1.0f));
}

TEST_F(SpawnObjectTest, APooledSpawnerIsResetByTheStartThePoolSendsAgainButSpawnOnceHolds) {
  for (bool spawnOnce : {false, true}) {
    SCOPED_TRACE(spawnOnce ? "spawn once" : "every reuse");
    // Each round has its own template, so the second cannot be handed the spawner pooled in the
    // first.
    GameObject* templ = world.CreateAssetObject(spawnOnce ? "OnceSpawner" : "Spawner");
    auto* config = templ->AddComponent<SpawnObject>();
    config->spawnObject = crate;
    config->spawnOn = SpawnOn::Start;
    config->count = 2;
    config->interval = 0.0f;
    config->spawnOnce = spawnOnce;
    SpawnedMarker::starts = 0;

    GameObject* first = game::ObjectPoolManager::InstantiatePooled(templ, {}, {});
    // The spawner runs in its first frame; the second step leaves time for the copies to have
    // theirs.
    world.Step(0.1f);
    world.Step(0.1f);
    auto* spawner = first->GetComponent<SpawnObject>();
    EXPECT_EQ(spawner->spawnedCount, spawnOnce ? 1 : 2);
    EXPECT_EQ(SpawnedMarker::starts, spawnOnce ? 1 : 2);

    game::ObjectPoolManager::DestroyPooled(first);
    GameObject* again = game::ObjectPoolManager::InstantiatePooled(templ, {}, {});
    // The checks below go on using the spawner pointer taken from the first use, which is right
    // only if the object is the same.
    ASSERT_EQ(again, first) << "the pool hands the same object out again";
    world.Step(0.1f);
    world.Step(0.1f);
    // The reset clears the count but not spawnedOnce. A plain spawner therefore runs again, to 2
    // spawns and 4 starts in total, while a spawn-once one stays at 0 spawns and 1 start.
    EXPECT_EQ(spawner->spawnedCount, spawnOnce ? 0 : 2) << "the first-frame reset ran again";
    EXPECT_EQ(SpawnedMarker::starts, spawnOnce ? 1 : 4);
    EXPECT_TRUE(spawner->spawnedOnce);
  }
}

}  // namespace

namespace {

// Both spawners wait 0.045 s. Each 0.02 s step at half speed takes 0.01 s off the game-time
// countdown, which ends in frame 5, and 0.02 s off the real-time one, which ends in frame 3.
TEST_F(SpawnObjectTest, ARealTimeCountdownIgnoresSlowMotion) {
  world.CreateGameObject("Clock")->AddComponent<game::DeltaRealtime>();
  auto* gameTime = MakeSpawner<RecordingSpawner>(SpawnOn::Timeout, 0.045f, 1, 1.0f, false);
  auto* realTime = MakeSpawner<RecordingSpawner>(SpawnOn::Timeout, 0.045f, 1, 1.0f, false);
  realTime->useRealtimeDelta = true;
  engine::Time::SetTimeScale(0.5f);
  for (g_frame = 1; g_frame <= 8; ++g_frame) world.Step(0.02f);
  EXPECT_EQ(realTime->frames, (std::vector<int>{3}));
  EXPECT_EQ(gameTime->frames, (std::vector<int>{5}));
}

}  // namespace

namespace {

// Records how deep its Spawn calls nest. Past the first call it stands in for a spawn by counting
// it, so that a run of a million is cheap: the run's loop in the base is what is under test.
class CountingSpawner final : public SpawnObject {
 public:
  int depth = 0;
  int deepest = 0;
  // Depth rises on entry and falls on exit, so deepest keeps the largest number of Spawn calls
  // open at once.
  GameObject* Spawn() override {
    deepest = std::max(deepest, ++depth);
    GameObject* spawned = nullptr;
    if (depth == 1) {
      spawned = SpawnObject::Spawn();
    } else {
      // The base's own spawn gives the first count and this line the other 999,999. The null
      // returned with it must not end the run.
      spawnedCount += 1;
    }
    --depth;
    return spawned;
  }
};

// A zero-interval run used to call Spawn once more for every spawn, and overflowed the stack.
TEST_F(SpawnObjectTest, AZeroIntervalRunOfAMillionSpawnsCompletesWithoutNesting) {
  static const bool registered = [] {
    engine::ClassDB::Class<CountingSpawner, SpawnObject>("CountingSpawner");
    return true;
  }();
  (void)registered;
  auto* spawner = MakeSpawner<CountingSpawner>(SpawnOn::CustomEvent, 0.0f, 1'000'000, 0.0f, false);
  world.Step(0.1f);
  EXPECT_NE(spawner->Spawn(), nullptr);
  EXPECT_EQ(spawner->spawnedCount, 1'000'000);
  // Calls nested one inside the other would have taken this to 1,000,000.
  EXPECT_LE(spawner->deepest, 2) << "each spawn of the run is called from the first, not from the one before";
  EXPECT_EQ(spawner->spawnNext, 0.0f);
}

}  // namespace
