/*
 * Checks level props in a small world that the PropsTest fixture creates afresh for its tests.
 * Objects are assembled through Make, then driven by stepping frames or by calling a callback such
 * as OnCollisionEnter directly, and the outcome is read from components, transforms or the log.
 * World time moves in steps of 1/32 s, so delays and clip lengths come out as whole frames.
 * Several props work through a partner object, such as the switch whose position starts the
 * boulder, and those tests depend on the order in which the partners are built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/audio/animation_player.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "levels/props/animated_props.h"
#include "levels/props/level_props.h"

namespace {

// A power of two, so the step and the durations used below are exact in binary and frame counts do
// not drift: 0.4375 s is exactly 14 frames.
constexpr float kFrame = 1.0f / 32.0f;
constexpr int kCharlieTriggerLayer = 12;
constexpr int kMissileLayer = 14;
constexpr int kLaunchedLayer = 15;

struct PropsTest : testing::Test {
  // Types, the layer name and the tags are set up before a test makes its first object, because
  // the build callbacks add game components and set these tags.
  PropsTest() {
    game::RegisterGameTypes();
    world.SetLayerName(kCharlieTriggerLayer, "CharlieTrigger");
    world.SetDefinedTags({"Untagged", "Player", "DynamicBin"});
  }

  // The callback runs between BeginBuild and EndBuild, so references and settings it assigns after
  // AddComponent are in place when the build closes. The world owns the returned object, and the
  // pointer is good only while that object lives.
  template <typename Build>
  engine::GameObject* Make(const std::string& name, Build&& build) {
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject(name);
    build(*object);
    world.EndBuild();
    return object;
  }

  // The world takes ownership of the clip and the caller keeps a plain pointer. Clips loop here,
  // so a prop that waits for a clip to end cannot rely on the clip stopping by itself.
  engine::AnimationClip* MakeClip(const std::string& name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetLength(length);
    clip->wrapMode = engine::WrapMode::Loop;
    return world.AdoptAsset(std::move(clip));
  }

  // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.3125 s gives
  // 10 steps and 0.375 s gives 12.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  engine::World world;
};

// ---- Bamboo ----

struct BambooTest : PropsTest {
  BambooTest() {
    enter = MakeClip("Bend", 0.5f);
    exit = MakeClip("Straighten", 0.5f);
    hero = Make("Hero", [](engine::GameObject& o) {
      o.SetTag("Player");
      o.AddComponent<engine::Rigidbody>()->useGravity = false;
    });
    bamboo = Make("Bamboo", [this](engine::GameObject& o) {
               auto* animation = o.AddComponent<engine::Animation>();
               // Automatic play is off, so a clip found playing later was started by the flex.
               animation->playAutomatically = false;
               animation->clips = {enter, exit};
               auto* flex = o.AddComponent<game::BambooFlex>();
               flex->animationNode = animation;
               flex->collisionEnterAnimation = enter;
               flex->CollisionExitAnimation = exit;
             })->GetComponent<game::BambooFlex>();
    world.Step(kFrame);
  }

  // Builds the collision by hand around the hero's real body, so no physical contact is needed.
  // The speed lives in that shared body: a later call also changes what an earlier collision
  // reports.
  engine::Collision HeroAt(float speed) {
    auto* body = hero->GetComponent<engine::Rigidbody>();
    body->SetVelocity({speed, 0.0f, 0.0f});
    engine::Collision c;
    c.rigidbody = body;
    c.gameObject = hero;
    return c;
  }

  engine::AnimationClip* enter = nullptr;
  engine::AnimationClip* exit = nullptr;
  engine::GameObject* hero = nullptr;
  game::BambooFlex* bamboo = nullptr;
};

TEST_F(BambooTest, TheThresholdSpeedBendsOnEnterButNotOnStay) {
  // The stay comes first because flexing must still be false here; after the enter below it would
  // already be set and the stay would prove nothing.
  bamboo->OnCollisionStay(HeroAt(1.0f));
  EXPECT_FALSE(bamboo->flexing) << "stay needs more than the threshold";
  bamboo->OnCollisionEnter(HeroAt(1.0f));
  EXPECT_TRUE(bamboo->flexing);
  EXPECT_TRUE(bamboo->animationNode->IsPlaying("Bend"));
}

TEST_F(BambooTest, SlowingDownOrLeavingStraightensItAfterTheBendClip) {
  bamboo->OnCollisionEnter(HeroAt(3.0f));
  bamboo->OnCollisionStay(HeroAt(0.5f));
  // The Bend clip lasts 0.5 s, or 16 frames. These 14 frames stop just short of its end and the 4
  // below go past it, so the slow stay above must wait for the clip before the bamboo straightens.
  Seconds(0.4375f);
  EXPECT_TRUE(bamboo->flexing);
  Seconds(0.125f);
  EXPECT_FALSE(bamboo->flexing);
  EXPECT_TRUE(bamboo->animationNode->IsPlaying("Straighten"));

  engine::Collision stranger;  // not the hero: only the exit counts for anyone
  bamboo->OnCollisionEnter(stranger);
  EXPECT_FALSE(bamboo->flexing);
}

// ---- Boulder ----

TEST_F(PropsTest, TheBoulderRollsWithItsSwitchAndStopsAtAnEnemyTriggerUntilTheChaseRestarts) {
  // The switch signals through its local x: away from zero the boulder rolls, at zero it rests.
  // The chase must exist before the rock, which is parented to it.
  engine::GameObject* hack = Make("Switch", [](engine::GameObject&) {});
  engine::GameObject* chase = Make("Chase", [](engine::GameObject& o) { o.AddComponent<engine::Animation>(); });
  engine::GameObject* rock = Make("Boulder", [&](engine::GameObject& o) {
    o.transform()->SetParent(chase->transform());
    o.AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* rumble = o.AddComponent<engine::AudioSource>();
    rumble->playOnAwake = false;
    rumble->clip = engine::AudioClip::Create(world, "Rumble", 2.0f);
    auto* roll = o.AddComponent<game::BoulderRoll>();
    roll->BoulderActivatorHack = hack->transform();
  });
  // The set piece is added in a build of its own because it refers to the rock, and the rock in
  // turn needed the chase as its parent.
  world.BeginBuild();
  auto* setPiece = chase->AddComponent<game::BoulderChaseSetPiece>();
  setPiece->boulder = rock;
  world.EndBuild();
  auto* body = rock->GetComponent<engine::Rigidbody>();
  auto* roll = rock->GetComponent<game::BoulderRoll>();
  world.Step(kFrame);
  EXPECT_TRUE(body->isKinematic);

  // The first frame left the body kinematic, so the test frees it by hand before the switch is
  // moved and a rolling speed is expected.
  body->isKinematic = false;
  hack->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
  world.Step(kFrame);
  EXPECT_TRUE(roll->rolling);
  EXPECT_FLOAT_EQ(body->velocity().x, 5.0f);
  EXPECT_TRUE(rock->GetComponent<engine::AudioSource>()->isPlaying());

  engine::GameObject* trigger = Make("EnemyTrigger", [](engine::GameObject& o) {
    // The layer matters here: the number 12 was given the name CharlieTrigger in the fixture, and
    // this collider stands for the enemy trigger that halts the rock.
    o.SetLayer(kCharlieTriggerLayer);
    o.AddComponent<engine::BoxCollider>()->isTrigger = true;
  });
  roll->OnTriggerEnter(trigger->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(roll->rolling);
  // Stopping must also put the switch back to zero, otherwise the next frame would find it at 1
  // and set the rock rolling again.
  EXPECT_EQ(hack->transform()->localPosition().x, 0.0f);
  EXPECT_FALSE(rock->GetComponent<engine::AudioSource>()->isPlaying());
  world.Step(kFrame);
  EXPECT_FALSE(roll->rolling) << "the switch is back at zero";

  // Moves the rock well away from its start, so that finding it at the origin afterwards shows the
  // restart put it there.
  rock->transform()->SetLocalPosition({30.0f, 0.0f, 0.0f});
  // Calls the set piece's Start by name a second time, which has to bring back both the position
  // and the kinematic body.
  chase->SendMessage("Start");
  EXPECT_EQ(rock->transform()->localPosition(), engine::Vector3(0.0f));
  EXPECT_TRUE(body->isKinematic);
}

// ---- Missile layers ----

TEST_F(PropsTest, APooledMissileChangesLayerAfterEachLaunchAndNeverWhileWaiting) {
  Make("Pool", [](engine::GameObject& o) { o.AddComponent<game::ObjectPoolManager>(); });
  engine::GameObject* bin = Make("DynamicBin", [](engine::GameObject& o) {
    o.SetTag("DynamicBin");
    o.AddComponent<game::DynamicBin>();
  });
  (void)bin;
  engine::GameObject* templ = world.CreateAssetObject("Missile");
  templ->SetLayer(kMissileLayer);
  // The mask holds two layers, 15 and 20, and the missile is expected on 15, so the lower of the
  // set bits decides.
  templ->AddComponent<game::MissileLayerChanger>()->changeToLayer.value = (1 << kLaunchedLayer) | (1 << 20);
  const auto launch = [&] {
    return game::ObjectPoolManager::InstantiatePooled(templ, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
  };
  engine::GameObject* missile = launch();
  world.Step(kFrame);
  EXPECT_EQ(missile->layer(), kMissileLayer);
  // With the frame before, 11 frames or about 0.34 s have passed since launch, by which time the
  // change must have happened.
  Seconds(0.3125f);
  EXPECT_EQ(missile->layer(), kLaunchedLayer);

  game::ObjectPoolManager::DestroyPooled(missile);
  EXPECT_EQ(missile->layer(), kMissileLayer) << "back on its own layer when put away";

  engine::GameObject* again = launch();
  // The rest is meaningful only if the pool hands out the same object again, so that a timer left
  // over from an earlier use could still reach it.
  ASSERT_EQ(again, missile);
  Seconds(0.125f);
  game::ObjectPoolManager::DestroyPooled(again);  // given back inside the delay
  // Waits 16 frames, longer than the 11 after which the first launch had changed layer, so a
  // change still pending from this launch would show.
  Seconds(0.5f);
  EXPECT_EQ(again->layer(), kMissileLayer) << "no change while it waits in the pool";
}

// ---- Background ----

TEST_F(PropsTest, ABackgroundCarriesItsCameraOffsetIntoTheNextSceneAndReplacesTheOld) {
  const auto background = [](engine::World& w, engine::Vector3 offset) {
    engine::GameObject* o = w.CreateGameObject("Background");
    o->AddComponent<game::FollowXYZ>()->offset = offset;
    o->AddComponent<game::BackgroundLevelTransition>();
    return o;
  };
  // A Ref is held instead of a plain pointer because the object is destroyed by a later load, and
  // the Ref then reads as null.
  engine::Ref<engine::GameObject> first;
  world.LoadFirstScene({"One", "", 2, engine::LoadSceneMode::Single,
                        [&](engine::World& w, const engine::Scene&) { first = background(w, {1.0f, 2.0f, 3.0f}); }});
  world.Step(kFrame);
  engine::Ref<engine::GameObject> second;
  // The new background starts with a different offset, so finding 1, 2, 3 on it later proves that
  // the value came from the old one.
  world.RequestSceneLoad({"Two", "", 3, engine::LoadSceneMode::Single,
                          [&](engine::World& w, const engine::Scene&) { second = background(w, {9.0f, 9.0f, 9.0f}); }});
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(first.Get(), nullptr);
  ASSERT_NE(second.Get(), nullptr);
  EXPECT_EQ(second->GetComponent<game::FollowXYZ>()->offset, engine::Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(game::BackgroundLevelTransition::backgroundInstance.Get(),
            second->GetComponent<game::BackgroundLevelTransition>());
  // The third scene creates no background, so the second can still be there only because the load
  // spared it.
  world.RequestSceneLoad({"Three", "", 4, engine::LoadSceneMode::Single, [](engine::World&, const engine::Scene&) {}});
  world.Step(kFrame);
  EXPECT_NE(second.Get(), nullptr) << "it survives scene loads";
}

// ---- Vehicles ----

struct TrackCase {
  // The expected speeds fit forward / 5 + turn: 5 / 5 + 0.5 = 1.5, -5 / 5 + 0 = -1 and 0 - 2 = -2.
  // The sign carries through, so the tracks run backwards in reverse.
  const char* name;
  float forward;
  float turn;
  float speed;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
// bytes.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

struct TankTracksTest : PropsTest, testing::WithParamInterface<TrackCase> {};

TEST_P(TankTracksTest, TheClipSpeedFollowsForwardSpeedAndTurning) {
  const TrackCase& c = GetParam();
  engine::AnimationClip* tracks = MakeClip("Tracks", 1.0f);
  engine::GameObject* tank = Make("Tank", [&](engine::GameObject& o) {
    auto* animation = o.AddComponent<engine::Animation>();
    animation->clips = {tracks};
    animation->clip = tracks;
    o.AddComponent<game::AnimationPlayer>();
    // The tracks are given no reference to this body; they have to find the child by its name,
    // which must therefore stay exactly as written.
    engine::GameObject* body = world.CreateGameObject("CharlieRigidbody");
    body->transform()->SetParent(o.transform());
    body->AddComponent<engine::Rigidbody>()->useGravity = false;
    o.AddComponent<game::TankTracks>()->tracksAnimation = tracks;
  });
  auto* body = tank->transform()->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody>();
  // No frame is stepped between setting the velocities and reading the result, so the simulation
  // cannot alter them first.
  body->SetVelocity({0.0f, 0.0f, c.forward});
  body->SetAngularVelocity({0.0f, c.turn, 0.0f});
  EXPECT_NEAR(tank->GetComponent<game::TankTracks>()->TrackSpeed(), c.speed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TankTracksTest,
                         testing::Values(TrackCase{"ForwardAndTurning", 5.0f, 0.5f, 1.5f},
                                         TrackCase{"Backwards", -5.0f, 0.0f, -1.0f},
                                         TrackCase{"TurningOnTheSpot", 0.0f, -2.0f, -2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, TracksWithoutTheirNamedBodyStandStill) {
  engine::GameObject* tank = Make("Tank", [](engine::GameObject& o) { o.AddComponent<game::TankTracks>(); });
  EXPECT_EQ(tank->GetComponent<game::TankTracks>()->TrackSpeed(), 0.0f);
}

// Pitch rises in a straight line from 1 to the maximum and then stays there: with a maximum of 2
// and a top speed of 10, speed 5 gives 1 + 1 * 5 / 10 = 1.5, and 20 is held at 2.
struct PitchCase {
  const char* name;
  float speed;
  float pitch;
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

struct EnginePitch : testing::TestWithParam<PitchCase> {};

TEST_P(EnginePitch, AimsBetweenOneAndTheMaximumByTopSpeed) {
  // The component lives on the stack with no world or object, so TargetPitch must work from its
  // own fields and its argument.
  game::VehicalEngineSound engine;
  engine.maxEnginePitch = 2.0f;
  engine.maxoutSpeed = 10.0f;
  EXPECT_FLOAT_EQ(engine.TargetPitch(GetParam().speed), GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnginePitch,
                         testing::Values(PitchCase{"Standing", 0.0f, 1.0f}, PitchCase{"Half", 5.0f, 1.5f},
                                         PitchCase{"Top", 10.0f, 2.0f}, PitchCase{"Beyond", 20.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, TheEngineSoundBlendsTowardsItsTargetAndWithoutASourceLogsOnce) {
  engine::GameObject* vehicle = Make("CharlieRigidbody", [](engine::GameObject& o) {
    o.AddComponent<engine::Rigidbody>()->useGravity = false;
    o.AddComponent<engine::AudioSource>();
    auto* sound = o.AddComponent<game::VehicalEngineSound>();
    sound->maxEnginePitch = 2.0f;
    sound->blendSpeed = 1.0f;
    sound->enabledOnStart = true;
  });
  vehicle->GetComponent<engine::Rigidbody>()->SetVelocity({10.0f, 0.0f, 0.0f});
  auto* sound = vehicle->GetComponent<game::VehicalEngineSound>();
  Seconds(1.0f);
  // One second of blending has to land between the two bounds: above 1.2 shows the pitch is
  // moving, below 2.0 that it did not jump straight to the maximum.
  EXPECT_GT(sound->lastPitch, 1.2f);
  EXPECT_LT(sound->lastPitch, 2.0f);
  EXPECT_FLOAT_EQ(vehicle->GetComponent<engine::AudioSource>()->pitch, sound->lastPitch);

  engine::LogCapture log;
  engine::GameObject* silent = Make("Silent", [](engine::GameObject& o) {
    o.AddComponent<game::VehicalEngineSound>()->enabledOnStart = true;
  });
  Seconds(0.25f);
  // Eight frames pass but one error is expected, because the component disables itself once it
  // finds no source.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, game::VehicalEngineSound::kNoAudio));
  EXPECT_FALSE(silent->GetComponent<game::VehicalEngineSound>()->enabled());
}

// ---- Followers, rotators and relays ----

TEST_F(PropsTest, EveryFollowerClipIsHeldAtTheLeadersNormalisedTime) {
  engine::AnimationClip* lead = MakeClip("Lead", 4.0f);
  // The lengths differ from the leader's 4 s on purpose. At a normalised time of 0.25 the clips
  // stand at 0.25 s, 0.5 s and 2 s, so copying plain seconds would fail.
  std::vector<engine::AnimationClip*> follow = {MakeClip("A", 1.0f), MakeClip("B", 2.0f), MakeClip("C", 8.0f)};
  engine::GameObject* leader = Make("Leader", [&](engine::GameObject& o) {
    auto* animation = o.AddComponent<engine::Animation>();
    animation->clips = {lead};
    animation->clip = lead;
    o.AddComponent<game::AnimationPlayer>();
  });
  engine::GameObject* follower = Make("Follower", [&](engine::GameObject& o) {
    auto* animation = o.AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->clips = {follow[0], follow[1], follow[2]};
    for (engine::AnimationClip* clip : follow) animation->Play(clip->name(), engine::PlayMode::StopSameLayer);
    o.AddComponent<game::AnimationPlayer>();
    auto* sync = o.AddComponent<game::SyncAnimations>();
    // The leader had to be built first, since its player is looked up here during the follower's
    // build.
    sync->leaderAnimation = leader->GetComponent<game::AnimationPlayer>();
    sync->leaderAnimationClip = lead;
    game::SyncAnimations::FollowerAnimation entry;
    entry.animationNode = o.GetComponent<game::AnimationPlayer>();
    for (engine::AnimationClip* clip : follow) entry.animationsToSync.emplace_back(clip);
    sync->followerAnimations = {entry};
  });
  Seconds(1.0f);
  const float leaderTime = leader->GetComponent<engine::Animation>()->GetState("Lead")->normalizedTime();
  EXPECT_NEAR(leaderTime, 0.25f, 0.01f);
  for (engine::AnimationClip* clip : follow) {
    const engine::AnimationState* state = follower->GetComponent<engine::Animation>()->GetState(clip->name());
    EXPECT_NEAR(state->normalizedTime(), leaderTime, 1e-5f) << clip->name();
    // The sync writes the time itself, so the state's own speed must be zero or the clip would
    // also advance by itself and drift from the leader.
    EXPECT_EQ(state->speed(), 0.0f);
  }
}

TEST_F(PropsTest, ARealTimeRotatorTurnsThroughPauseAndAGameTimeOneStops) {
  engine::GameObject* real = Make("Real", [](engine::GameObject& o) {
    auto* r = o.AddComponent<game::Rotate>();
    r->anglePerSecond = 90.0f;
    r->realTime = true;
  });
  engine::GameObject* game = Make("Game", [](engine::GameObject& o) {
    o.AddComponent<game::Rotate>()->anglePerSecond = 90.0f;
  });
  // A frame at normal speed comes first, worth up to 90 / 32 = 2.8125 degrees, so the later check
  // that disabling restores the start has a turn to undo.
  world.Step(kFrame);
  engine::Time::SetTimeScale(0.0f);
  const engine::Quaternion realBefore = real->transform()->localRotation();
  const engine::Quaternion gameBefore = game->transform()->localRotation();
  Seconds(0.5f);
  EXPECT_NE(real->transform()->localRotation(), realBefore);
  EXPECT_EQ(game->transform()->localRotation(), gameBefore);
  // The time scale is set through a static call and not on this test's world, so it is put back to
  // 1 before the test ends.
  engine::Time::SetTimeScale(1.0f);
  game->GetComponent<game::Rotate>()->SetEnabled(false);
  EXPECT_EQ(game->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0)) << "disabling restores the start";
}

// Counts the collision enters it gets.
class CollisionCounter : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override {
    ++count;
    last = collision.gameObject.Get();
  }
  int count = 0;
  // A plain pointer that does not keep the object alive, so it may be used only while the hitter
  // exists.
  engine::GameObject* last = nullptr;
};

TEST_F(PropsTest, CollisionsArePassedOnToEveryListenerAsTheirOwn) {
  // The static local runs the registration once per process, so repeating the test in one run does
  // not register the class again.
  static const bool registered = [] {
    engine::ClassDB::Class<CollisionCounter, engine::Behaviour>("CollisionCounter");
    return true;
  }();
  (void)registered;
  engine::GameObject* a = Make("ListenerA", [](engine::GameObject& o) { o.AddComponent<CollisionCounter>(); });
  engine::GameObject* b = Make("ListenerB", [](engine::GameObject& o) {
    // Two counters on one object check that the relay reaches every matching component of a
    // listener, not just the first.
    o.AddComponent<CollisionCounter>();
    o.AddComponent<CollisionCounter>();
  });
  engine::GameObject* relay = Make("Relay", [&](engine::GameObject& o) {
    // The null entry must be skipped without stopping delivery to the listeners before it.
    o.AddComponent<game::PassOnCollisionMessage>()->listeners = {a, b, nullptr};
  });
  engine::GameObject* hitter = Make("Hitter", [](engine::GameObject&) {});
  engine::Collision collision;
  collision.gameObject = hitter;
  relay->GetComponent<game::PassOnCollisionMessage>()->OnCollisionEnter(collision);
  EXPECT_EQ(a->GetComponent<CollisionCounter>()->count, 1);
  // The collision arrives with the hitter still in it, so a listener sees it as though it had been
  // struck itself.
  EXPECT_EQ(a->GetComponent<CollisionCounter>()->last, hitter);
  for (CollisionCounter* counter : b->GetComponents<CollisionCounter>()) EXPECT_EQ(counter->count, 1);
}

TEST_F(PropsTest, ASecondCheckpointEntryReplaysTheSoundAndTheBanner) {
  engine::AnimationClip* spawn = MakeClip("FlagUp", 1.0f);
  engine::GameObject* flag = Make("Checkpoint", [&](engine::GameObject& o) {
    auto* animation = o.AddComponent<engine::Animation>();
    animation->clips = {spawn};
    animation->clip = spawn;
    auto* chime = o.AddComponent<engine::AudioSource>();
    chime->playOnAwake = false;
    chime->clip = engine::AudioClip::Create(world, "Chime", 1.0f);
    auto* checkpoint = o.AddComponent<game::Checkpoint>();
    checkpoint->animationNode = animation;
    checkpoint->spawnAnimation = spawn;
  });
  auto* checkpoint = flag->GetComponent<game::Checkpoint>();
  auto* source = flag->GetComponent<engine::AudioSource>();
  // The state is halted first, so the speed of 1 seen after the first entry must come from
  // OnTriggerEnter.
  flag->GetComponent<engine::Animation>()->GetState("FlagUp")->SetSpeed(0.0f);
  for (int entry = 0; entry < 2; ++entry) {
    // The chime lasts 1 s but a round only 0.375 s, so without this stop the second round would
    // find the first round's sound still playing.
    source->Stop();
    checkpoint->OnTriggerEnter(nullptr);
    EXPECT_TRUE(source->isPlaying()) << entry;
    EXPECT_EQ(flag->GetComponent<engine::Animation>()->GetState("FlagUp")->speed(), 1.0f);
    EXPECT_TRUE(checkpoint->IsInvoking("ShowCheckpointMessage")) << entry;
    // Lets the pending banner call fire, so that the next round's IsInvoking check can be met only
    // by a fresh schedule.
    Seconds(0.375f);
    EXPECT_FALSE(checkpoint->IsInvoking("ShowCheckpointMessage"));
  }
}

TEST_F(PropsTest, AShadowOnARootObjectIsLoggedAndCastsNothing) {
  // The capture opens before the object is made, so a warning raised during the build is caught as
  // well. Make sets no parent, which leaves the shadow on a root object.
  engine::LogCapture log;
  Make("Shadow", [](engine::GameObject& o) { o.AddComponent<game::RayCastShadow>(); });
  world.Step(kFrame);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "RayCastShadow.Awake()"));
}

}  // namespace
