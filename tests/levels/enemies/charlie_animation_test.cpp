/*
 * Tests an enemy's cycle: created hidden, it counts down, spawns, pops out to shoot, idles and
 * pops out again, until it despawns or is killed. The fixture builds an enemy from clip lengths
 * and flags, and Run turns its behaviour into a list of time-stamped texts that a table of cases
 * compares as a whole. Separate tests look closer at the cross-fades, the countdown under slow
 * motion, the rest of a shoot loop, despawning, kills and invincibility. The last one checks what
 * the cycle needs from the clip player.
 */
#include "levels/enemies/charlie_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_event.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "hero/combat/health.h"

namespace {

using engine::GameObject;
using game::CharlieAnimation;

constexpr int kDisabledLayer = 9;
constexpr int kEnemyLayer = 12;
constexpr int kNoAutoAimLayer = 13;
// Frames of 1/8 s keep every sum of this file's times exact.
constexpr float kFrame = 0.125f;

// Hears what an enemy's own object is told.
class SpawnListener final : public engine::Behaviour {
 public:
  // Shared by all listeners and pointed at the running fixture's list; when null, spawns are
  // counted but not logged.
  static inline std::vector<std::string>* log = nullptr;
  int spawns = 0;
  int shots = 0;
  void OnSpawn() {
    ++spawns;
    if (log) log->push_back("OnSpawn");
  }
  void PrepareShot(std::int32_t /*index*/) { ++shots; }
  // Safe to call from every fixture: the flag lets the class be registered only once.
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<SpawnListener, engine::Behaviour>("SpawnListener")
        .Method("OnSpawn", &SpawnListener::OnSpawn)
        .Method("PrepareShot", &SpawnListener::PrepareShot);
  }
};

// Clip lengths in seconds.
struct Clips {
  float spawn = 0.0f;  // 0: no clip
  float shoot = 0.0f;
  float idle = 0.0f;
  float despawn = 0.0f;
};

// The defaults describe the plain cycle, so a case names only the flags in which it differs.
struct Flags {
  bool loopingShoot = false;
  bool deactivateAfterPopout = false;
  bool imediatelyVisible = false;
  bool disableBeforeSpawn = true;
  bool stopSpawn = false;
};

struct CharlieAnimationTest : testing::Test {
  CharlieAnimationTest() {
    game::RegisterGameTypes();
    SpawnListener::Register();
    // No test hands the enemy the number of the disabled layer, yet the creation test expects 9 in
    // `disableLayer`, so the layer names must be in place before an enemy is made.
    world.SetLayerName(kDisabledLayer, "Disabled");
    world.SetLayerName(kEnemyLayer, "Enemy");
    world.SetLayerName(kNoAutoAimLayer, "NoAutoAim");
    SpawnListener::log = &events;
  }
  // Runs before the members are destroyed, and `events` goes before `world`. Clearing the pointer
  // here keeps listeners that outlive the list from writing to it.
  ~CharlieAnimationTest() override { SpawnListener::log = nullptr; }

  // Returns null for a length of zero or less, which leaves that clip of the enemy unset. The
  // world owns the clips it creates.
  engine::AnimationClip* Clip(const std::string& name, float length, engine::WrapMode wrap = engine::WrapMode::Once) {
    if (length <= 0.0f) return nullptr;
    auto* clip = world.AdoptAsset(std::make_unique<engine::AnimationClip>(name));
    clip->SetLength(length);
    clip->wrapMode = wrap;
    return clip;
  }

  // An enemy with its animation, health and a listener, created (and so posed and hidden) at once.
  CharlieAnimation* MakeCharlie(const Clips& clips, const Flags& flags, float spawnDelay = 0.25f, float wait = 0.25f) {
    world.BeginBuild();
    GameObject* o = world.CreateGameObject("Charlie");
    o->SetLayer(kEnemyLayer);
    GameObject* head = world.CreateGameObject("Head");
    // The head starts on the enemy layer like its parent, so a later change to its own layer must
    // be the enemy's doing.
    head->transform()->SetParent(o->transform());
    head->SetLayer(kEnemyLayer);
    o->AddComponent<engine::Animation>()->playAutomatically = false;
    o->AddComponent<game::Health>();
    auto* charlie = o->AddComponent<CharlieAnimation>();
    charlie->spawnAnimation = Clip("Spawn", clips.spawn);
    charlie->shootAnimation = Clip("Shoot", clips.shoot, flags.loopingShoot ? engine::WrapMode::Loop : engine::WrapMode::Once);
    charlie->idleAnimation = Clip("Idle", clips.idle, engine::WrapMode::Loop);
    charlie->despawnAnimation = Clip("Despawn", clips.despawn);
    charlie->loopingShoot = flags.loopingShoot;
    charlie->deactivateAfterPopout = flags.deactivateAfterPopout;
    charlie->imediatelyVisible = flags.imediatelyVisible;
    charlie->disableBeforeSpawn = flags.disableBeforeSpawn;
    charlie->stopSpawn = flags.stopSpawn;
    charlie->spawnDelay = spawnDelay;
    // Equal bounds leave only one possible wait, which makes the timelines repeatable.
    charlie->minWait = charlie->maxWait = wait;
    charlie->noAutoAimLayerObject = {head};
    // A mask with one bit set: 1 << 13. The enemy has to turn it back into the index 13, which the
    // creation test checks.
    charlie->noAutoAimLayer.value = 1 << kNoAutoAimLayer;
    o->AddComponent<SpawnListener>();
    world.EndBuild();
    return charlie;
  }

  // What a player would see of the enemy, and which step of the cycle is due next.
  static std::string Observe(const engine::Ref<CharlieAnimation>& ref) {
    const CharlieAnimation* c = ref.Get();
    // Covers both an enemy that the reference no longer finds and one that is marked destroyed but
    // can still be reached.
    if (!c || c->IsDestroyed()) return "Gone";
    if (!c->gameObject()->activeSelf()) return "Hidden";
    // Active but still on the disabled layer, as during a normal countdown.
    std::string seen = c->gameObject()->layer() == kDisabledLayer ? "unseen " : "";
    if (!c->spawned) return seen + "Counting";
    for (const char* step : {"PopOut", "Idle", "Deactivate", "Disable"})
      if (c->IsInvoking(step)) return seen + "next " + step;
    // Spawned with none of the four steps scheduled: a looping shoot that goes on, or a dead
    // enemy.
    return seen + "held";
  }

  // Starts the cycle and steps `seconds`, logging each change of what is observed and every
  // "OnSpawn", stamped with the time since the start.
  std::vector<std::string> Run(CharlieAnimation* charlie, float seconds) {
    const engine::Ref<CharlieAnimation> ref(charlie);
    world.Step(kFrame);
    const double start = world.clock().time;
    charlie->StartSpawn();
    // Read before any step, so the entry at 0 shows what StartSpawn does by itself.
    std::string last = Observe(ref);
    std::vector<std::string> timeline{"0 " + last};
    // The small allowance keeps a rounding error from dropping the last frame: 2.5 s is 20 frames.
    for (int frame = 1; frame * kFrame <= seconds + 1e-6; ++frame) {
      // Emptied every frame, so that a message is logged once and under the frame in which it
      // came.
      events.clear();
      world.Step(kFrame);
      const std::string stamp = std::to_string(static_cast<int>(std::lround((world.clock().time - start) * 1000))) + " ";
      // Messages go in ahead of the change of state, so "250 OnSpawn" precedes "250 next PopOut"
      // although both belong to one frame.
      for (const std::string& e : events) timeline.push_back(stamp + e);
      if (const std::string now = Observe(ref); now != last) {
        timeline.push_back(stamp + now);
        last = now;
      }
    }
    return timeline;
  }

  engine::World world;
  std::vector<std::string> events;
};

TEST_F(CharlieAnimationTest, CreationPosesOnTheSpawnClipAndHidesOnTheDisabledLayer) {
  CharlieAnimation* charlie = MakeCharlie({0.5f, 1.0f, 0.5f, 0.0f}, {});
  GameObject* o = charlie->gameObject();
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->layer(), kDisabledLayer);
  EXPECT_EQ(o->transform()->GetChild(0)->gameObject()->layer(), kDisabledLayer);
  EXPECT_EQ(charlie->defaultLayer, kEnemyLayer);
  EXPECT_EQ(charlie->disableLayer, kDisabledLayer);
  EXPECT_EQ(charlie->noAutoAimLayerIndex, kNoAutoAimLayer);
  EXPECT_EQ(charlie->spawnAnimationName, "Spawn");
  EXPECT_EQ(charlie->idleAnimationName, "Idle");
  EXPECT_EQ(charlie->despawnAnimationName, "");
  auto* animation = o->GetComponent<engine::Animation>();
  ASSERT_NE(animation->GetState("Shoot"), nullptr) << "the clips are added under their names";
  EXPECT_FALSE(animation->isPlaying()) << "posed, then stopped";

  // Enabling sends each object to its own layer: the root back to the one it was built with, the
  // head to the one given by the mask.
  charlie->Enable();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(o->layer(), kEnemyLayer);
  EXPECT_EQ(o->transform()->GetChild(0)->gameObject()->layer(), kNoAutoAimLayer)
      << "the no-auto-aim parts take their own layer";
}

// One row of the cycle table: the enemy's set-up, how long to run it in seconds, and the exact
// list Run must return.
struct CycleCase {
  const char* name;
  Clips clips;
  Flags flags;
  float wait;
  float seconds;
  std::vector<std::string> timeline;
};

// Lets the test framework name the case in its messages instead of printing its bytes.
std::ostream& operator<<(std::ostream& out, const CycleCase& c) { return out << c.name; }

// Spawn delay 0.25 s throughout; times in milliseconds after StartSpawn.
const std::vector<CycleCase> kCycles = {
    {"EveryClipSpawnsPopsOutIdlesAndPopsOutAgain", {0.5f, 1.0f, 0.5f, 0.0f}, {}, 0.25f, 2.5f,
     {"0 unseen Counting", "250 OnSpawn", "250 next PopOut", "750 next Idle", "1750 next PopOut", "2000 next Idle"}},
    {"LoopingShootStaysPoppedOut", {0.5f, 1.0f, 0.5f, 0.0f}, {.loopingShoot = true}, 0.25f, 3.0f,
     {"0 unseen Counting", "250 OnSpawn", "250 next PopOut", "750 held"}},
    {"OneShotIsDestroyedAShootClipAfterItsPopOut", {0.5f, 1.0f, 0.5f, 0.0f}, {.deactivateAfterPopout = true}, 0.25f,
     2.5f, {"0 unseen Counting", "250 OnSpawn", "250 next PopOut", "750 next Deactivate", "1750 Gone"}},
    {"ImmediatelyVisibleIsSeenFromTheStart", {0.5f, 1.0f, 0.5f, 0.0f}, {.imediatelyVisible = true}, 0.25f, 1.0f,
     {"0 Counting", "250 OnSpawn", "250 next PopOut", "750 next Idle"}},
    {"StopSpawnStaysHidden", {0.5f, 1.0f, 0.5f, 0.0f}, {.stopSpawn = true}, 0.25f, 2.0f, {"0 Hidden"}},
    // Zero durations: each step comes a frame after the one before it, never in the same frame.
    {"NoClipsStillCycleWithTheIdleWait", {}, {}, 0.25f, 1.0f,
     {"0 unseen Counting", "250 OnSpawn", "250 next Idle", "375 next PopOut", "625 next Idle", "750 next PopOut",
      "1000 next Idle"}},
    {"NoClipsAndNoWaitAlternateFrameByFrame", {}, {}, 0.0f, 0.625f,
     {"0 unseen Counting", "250 OnSpawn", "250 next Idle", "375 next PopOut", "500 next Idle", "625 next PopOut"}},
};

struct CharlieCycleTest : CharlieAnimationTest, testing::WithParamInterface<CycleCase> {};

// The first row as an example: the countdown ends at 250 ms, the 500 ms spawn clip leads to the
// pop-out at 750, the 1000 ms shoot clip to idling at 1750, and the 250 ms wait to the next
// pop-out at 2000. An entry "next Idle" at 750 thus means that the pop-out has just run and Idle
// is now scheduled.
TEST_P(CharlieCycleTest, TimelineOfTheCycle) {
  const CycleCase& c = GetParam();
  CharlieAnimation* charlie = MakeCharlie(c.clips, c.flags, 0.25f, c.wait);
  EXPECT_EQ(Run(charlie, c.seconds), c.timeline);
}

INSTANTIATE_TEST_SUITE_P(Cycles, CharlieCycleTest, testing::ValuesIn(kCycles),
                         [](const testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

TEST_F(CharlieAnimationTest, TheCycleCrossFadesTheShootAndIdleClips) {
  CharlieAnimation* charlie = MakeCharlie({0.5f, 1.0f, 0.5f, 0.0f}, {});
  auto* animation = charlie->gameObject()->GetComponent<engine::Animation>();
  world.Step(kFrame);
  charlie->StartSpawn();
  // Two frames use up the 0.25 s delay. Four more cover the 0.5 s spawn clip and eight the 1 s
  // shoot clip, so each check falls where the next clip takes over.
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("Spawn"));
  EXPECT_EQ(animation->localBounds, CharlieAnimation::fakeAnimationBounds);
  for (int i = 0; i < 4; ++i) world.Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("Shoot"));
  for (int i = 0; i < 8; ++i) world.Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("Idle"));
}

// The countdown loses dt * (2 - s) of game time per frame at scale s: a 1 s delay takes 1 real
// second at full speed, 1 / (0.5 * 1.5) at half speed and forever at 0.
TEST_F(CharlieAnimationTest, TheCountdownRunsFasterInSlowMotionAndStandsStillAtZero) {
  struct Row {
    float scale;
    double realSeconds;  // < 0: never
  };
  for (const Row row : {Row{1.0f, 1.0}, Row{0.5f, 1.0 / 0.75}, Row{0.0f, -1.0}}) {
    CharlieAnimation* charlie = MakeCharlie({}, {}, 1.0f);
    // This frame still runs at full speed; the scale changes only afterwards, just before the
    // countdown begins.
    world.Step(0.01f);
    engine::Time::SetTimeScale(row.scale);
    charlie->StartSpawn();
    // Measured on the real clock, since game time slows with the scale and stands still at 0.
    const double start = world.clock().realtimeSinceStartup;
    double spawnedAt = -1.0;
    // At most 300 frames of 0.01 s, or 3 real seconds: more than twice the longest expected delay
    // of about 1.33 s, and the limit that counts as never.
    for (int i = 0; i < 300 && spawnedAt < 0.0; ++i) {
      world.Step(0.01f);
      if (charlie->spawned) spawnedAt = world.clock().realtimeSinceStartup - start;
    }
    if (row.realSeconds < 0.0) {
      EXPECT_LT(spawnedAt, 0.0) << "scale " << row.scale;
    } else {
      // The spawn can only be noticed at the end of a frame, so the tolerance is a little more
      // than one frame.
      EXPECT_NEAR(spawnedAt, row.realSeconds, 0.0101) << "scale " << row.scale;
    }
    // The scale is global: left as it is, it would slow the next row's first frame and later
    // tests.
    engine::Time::SetTimeScale(1.0f);
    world.Destroy(charlie->gameObject());
  }
}

TEST_F(CharlieAnimationTest, PopOutDuringALoopingShootSchedulesTheRestOfTheLoop) {
  CharlieAnimation* charlie = MakeCharlie({0.0f, 1.0f, 0.0f, 0.0f}, {.loopingShoot = true}, 0.0f);
  world.Step(kFrame);
  charlie->StartSpawn();
  for (int i = 0; i < 12; ++i) world.Step(kFrame);  // 1.5 s: the loop is in its second round
  auto* shoot = charlie->gameObject()->GetComponent<engine::Animation>()->GetState("Shoot");
  ASSERT_TRUE(shoot->enabled());
  // The state's time keeps growing over the rounds, so the remainder gives the place within the
  // current one: 1.25 s into a 1 s clip leaves 0.75 s.
  const float rest = 1.0f - std::fmod(shoot->time(), 1.0f);
  // With the flag off, PopOut has to schedule Idle. The clip itself still loops, and the step must
  // wait for the current round to end.
  charlie->loopingShoot = false;
  charlie->PopOut();
  const double due = world.clock().time + rest;
  while (charlie->IsInvoking("Idle") && world.clock().time < due + 1.0) world.Step(kFrame);
  EXPECT_NEAR(world.clock().time, due, kFrame + 1e-6);
}

TEST_F(CharlieAnimationTest, DespawnPlaysItsClipThenHidesAgain) {
  CharlieAnimation* charlie = MakeCharlie({0.5f, 1.0f, 0.5f, 0.5f}, {});
  GameObject* o = charlie->gameObject();
  // One second after the start the enemy is in its shoot clip, which began at 0.75 s, and Idle is
  // pending.
  Run(charlie, 1.0f);
  charlie->Despawn();
  // The despawn must cancel the pending step, or the cycle would carry on over the despawn clip.
  EXPECT_FALSE(charlie->IsInvoking("Idle"));
  world.Step(kFrame);
  EXPECT_TRUE(o->GetComponent<engine::Animation>()->IsPlaying("Despawn"));
  // Together with the step above this makes five frames, one more than the 0.5 s clip needs.
  for (int i = 0; i < 4; ++i) world.Step(kFrame);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->layer(), kDisabledLayer);

  // Without disableBeforeSpawn a despawn leaves the enemy where it is.
  CharlieAnimation* stays = MakeCharlie({0.5f, 1.0f, 0.5f, 0.5f}, {.disableBeforeSpawn = false});
  Run(stays, 1.0f);
  stays->Despawn();
  // Eight frames are twice the length of the despawn clip, so hiding the enemy at its end would
  // have shown by now.
  for (int i = 0; i < 8; ++i) world.Step(kFrame);
  EXPECT_TRUE(stays->gameObject()->activeSelf());
  EXPECT_FALSE(stays->IsInvoking());
}

TEST_F(CharlieAnimationTest, AKillStopsTheCycleAndItsClipsButNotTheDespawnClip) {
  CharlieAnimation* charlie = MakeCharlie({0.5f, 1.0f, 0.5f, 0.5f}, {});
  Run(charlie, 1.0f);
  auto* animation = charlie->gameObject()->GetComponent<engine::Animation>();
  ASSERT_TRUE(animation->IsPlaying("Shoot"));
  charlie->gameObject()->SendMessage("OnKill", engine::Value(true));
  EXPECT_FALSE(charlie->IsInvoking());
  EXPECT_FALSE(animation->IsPlaying("Shoot"));
  // These 2.5 s exceed what was left of the shoot clip plus the idle wait, so a step that survived
  // the kill would have run.
  for (int i = 0; i < 20; ++i) world.Step(kFrame);
  EXPECT_EQ(Observe(charlie), "held") << "dead: nothing scheduled";
  // A new start brings it back.
  charlie->StartSpawn();
  // No "unseen" here, unlike in a first countdown: the kill left the enemy on its visible layer.
  EXPECT_EQ(Observe(charlie), "Counting");
}

TEST_F(CharlieAnimationTest, InvincibilityEventsCountOnTheEnemysHealth) {
  CharlieAnimation* charlie = MakeCharlie({}, {});
  auto* health = charlie->gameObject()->GetComponent<game::Health>();
  charlie->BecomeInvincible();
  charlie->BecomeInvincible();
  // Two calls made it invincible, so one call back is not enough. The second ends it, and the
  // surplus third must not bring it back.
  charlie->BecomeVulnerable();
  EXPECT_TRUE(health->IsInvincible());
  charlie->BecomeVulnerable();
  charlie->BecomeVulnerable();
  EXPECT_FALSE(health->IsInvincible());
}

// What the cycle relies on in the engine's clip player.
TEST_F(CharlieAnimationTest, ALoopingShootClipFiresItsEventEveryLoopAndAOnceClipEndsNotPlaying) {
  CharlieAnimation* charlie = MakeCharlie({0.0f, 0.5f, 0.0f, 0.0f}, {.loopingShoot = true}, 0.0f);
  engine::AnimationEvent shot;
  // Halfway through the 0.5 s clip, so each full round passes the event exactly once.
  shot.time = 0.25f;
  shot.functionName = "PrepareShot";
  shot.parameter = engine::AnimationEventParameter::Int;
  shot.intParameter = 1;
  charlie->shootAnimation.Get()->AddEvent(shot);
  auto* listener = charlie->gameObject()->GetComponent<SpawnListener>();
  Run(charlie, 2.0f);
  // Popped out at the first frame; loops of 0.5 s over the remaining ~1.9 s.
  EXPECT_GE(listener->shots, 3);
  EXPECT_LE(listener->shots, 4);

  auto* animation = charlie->gameObject()->GetComponent<engine::Animation>();
  // Two frames long: it still plays after the first, and the two steps after that check take it
  // past its end.
  auto* once = Clip("Once", 0.25f);
  animation->AddClip(once, "Once");
  animation->Play("Once", engine::PlayMode::StopAll);
  world.Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("Once"));
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_FALSE(animation->IsPlaying("Once")) << "a once clip stops at its end";
}

}  // namespace
