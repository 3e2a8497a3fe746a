/*
 * Builds small worlds with audio components on game objects, drives them and reads back what the
 * audio source was told to play. Most tests share one fixture: Begin() opens a world build and
 * creates an object with a source and a trigger, the test adds and configures further components,
 * and End() closes the build before anything is triggered. Hand-made collisions are then passed
 * straight to the components, so the expected volumes can be worked out exactly. The last two
 * tests use another fixture and let the physics step produce the contacts.
 */
#include "framework/audio/sound_trigger.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/audio/impact_sound.h"
#include "framework/audio/play_sound_on_enter.h"
#include "framework/audio/random_clip.h"
#include "framework/audio/random_pitch.h"
#include "framework/audio/volume_from_collision.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using engine::AudioSource;
using engine::Collision;
using engine::GameObject;
using engine::Vector3;
using engine::World;
using game::SoundTrigger;

// Fills in just the relative velocity and one contact with its normal, so the collision handlers
// can be called without running physics. The other fields keep their defaults, and a handler that
// starts to read them would need them set here.
Collision Impact(Vector3 relativeVelocity, Vector3 normal) {
  Collision collision;
  collision.relativeVelocity = relativeVelocity;
  engine::ContactPoint contact;
  contact.normal = normal;
  collision.contacts.push_back(contact);
  return collision;
}

// One object with an audio source and a trigger; modifiers are added between Begin() and End().
struct SoundTriggerTest : testing::Test {
  // The game's component types are registered before a test can add one to an object.
  SoundTriggerTest() { game::RegisterGameTypes(); }

  // Leaves the world build open, so components added and fields set by the test are in place
  // before End() finishes it. Each call must be paired with End().
  void Begin() {
    world.BeginBuild();
    object = world.CreateGameObject("Crate");
    source = object->AddComponent<AudioSource>();
    source->clip = thud;
    // With this off, a source found playing later was started by the test's own call.
    source->playOnAwake = false;
    trigger = object->AddComponent<SoundTrigger>();
  }
  void End() { world.EndBuild(); }

  // Members are initialised in the order they are declared, and both clips are created through the
  // world, so it has to stay above them.
  World world;
  engine::AudioClip* thud = audio_test::Clip(world, "Thud", 1.0f);
  engine::AudioClip* clank = audio_test::Clip(world, "Clank", 1.0f);
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
  SoundTrigger* trigger = nullptr;
};

// The master volume counts twice for a one-shot: the trigger hands 0.5 over as the volume scale
// and the source's effective volume is halved as well, so 0.5 x 0.5 = 0.25.
TEST_F(SoundTriggerTest, AOneShotTriggerAtMasterVolumeHalfIsHeardAtAQuarter) {
  Begin();
  trigger->playType = SoundTrigger::PlayType::PlayOneShot;
  End();
  engine::AudioListener::SetVolume(0.5f);
  trigger->OnTrigger();
  // An ASSERT, because the next lines index the list and must not run when it is empty.
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  EXPECT_FLOAT_EQ(source->effectiveVolume() * source->oneShots()[0].volumeScale, 0.25f);
  EXPECT_FALSE(source->isPlaying()) << "the one-shot plays beside the source";
}

// Half a second passes between the two triggers, so a time of 0 after the second shows that the
// source started over and did not simply carry on.
TEST_F(SoundTriggerTest, APlayTriggerRestartsTheSource) {
  Begin();
  End();
  trigger->OnTrigger();
  audio_test::RunFor(world, 0.5f);
  trigger->OnTrigger();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  trigger->PlayOneShot();
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 1.0f) << "the operation plays at full factor";
}

// Two pitch modifiers with ranges that do not overlap reveal the order: 0.5 would mean the first
// ran last, and 1.5 to 2.0 means the second did.
TEST_F(SoundTriggerTest, ModifiersRunBeforeEveryPlayInTheOrderTheyWereCreated) {
  Begin();
  auto* clips = object->AddComponent<game::RandomClip>();
  // A list of one clip makes the random choice certain.
  clips->audioClips = {clank};
  auto* low = object->AddComponent<game::RandomPitch>();
  // Equal bounds turn the random pitch into a fixed 0.5, which can be compared exactly once the
  // other modifier is gone.
  low->pitchRange = game::MinMaxValue(0.5f, 0.5f);
  auto* high = object->AddComponent<game::RandomPitch>();
  high->pitchRange = game::MinMaxValue(1.5f, 2.0f);
  End();
  trigger->Play();
  EXPECT_EQ(source->clip, clank);
  EXPECT_GE(source->pitch, 1.5f) << "the later modifier has the last word";
  EXPECT_LE(source->pitch, 2.0f);
  // The range remembers its last draw, which ties the source's pitch to this modifier and not to
  // some other value within the same bounds.
  EXPECT_FLOAT_EQ(high->pitchRange.LastRandomValue, source->pitch);

  world.DestroyImmediate(high);
  trigger->Play();
  EXPECT_FLOAT_EQ(source->pitch, 0.5f) << "a destroyed modifier has left the trigger";
}

TEST_F(SoundTriggerTest, AModifierWithoutATriggerSaysSoAndDoesNothing) {
  // The capture has to exist before the build, since the error is logged from Awake.
  engine::LogCapture log;
  world.BeginBuild();
  world.CreateGameObject("Loose")->AddComponent<game::RandomClip>();
  world.EndBuild();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "RandomClip.Awake(): \"Loose\" has no SoundTrigger set or on its object; the modifier does "
                           "nothing"));
}

// A collision, the force range given to the modifier and, in the last field, the volume the source
// should end with.
struct ImpactCase {
  const char* name;
  Vector3 relativeVelocity;
  Vector3 normal;
  float rangeMin;
  float rangeMax;
  float volume;
};

// GoogleTest prints parameters with this operator when a case fails; without it the output would
// be raw bytes.
std::ostream& operator<<(std::ostream& os, const ImpactCase& c) { return os << c.name; }

struct VolumeFromCollisionTest : SoundTriggerTest, testing::WithParamInterface<ImpactCase> {};

TEST_P(VolumeFromCollisionTest, TheImpactAlongTheContactNormalSetsTheVolume) {
  const ImpactCase& c = GetParam();
  Begin();
  object->AddComponent<game::VolumeFromCollision>()->impactForceRange = game::MinMaxValue(c.rangeMin, c.rangeMax);
  End();
  // No case expects 0.9, so a modifier that failed to write the volume would be noticed in each of
  // them, the silent ones included.
  source->volume = 0.9f;
  trigger->OnTriggerCollision(Impact(c.relativeVelocity, c.normal));
  EXPECT_NEAR(source->volume, c.volume, 1e-5f);
  // The source is started even when the computed volume is 0.
  EXPECT_TRUE(source->isPlaying());
}

// The force is the size of the velocity's part along the normal, mapped linearly onto the range
// and clamped to 0 and 1. HeadOn gives 6, so (6 - 2) / (10 - 2) = 0.5; Glancing adds sideways
// speed, which the normal cancels, and gives the same. A force of 20 clamps to 1 and a force of 1
// to 0. With equal bounds the result is 0 even for a force of 50.
const ImpactCase kImpactCases[] = {
    {"HeadOn", {0, -6, 0}, {0, 1, 0}, 2.0f, 10.0f, 0.5f},
    {"Glancing", {6, -6, 0}, {0, 1, 0}, 2.0f, 10.0f, 0.5f},
    {"AboveTheRange", {0, -20, 0}, {0, 1, 0}, 2.0f, 10.0f, 1.0f},
    {"BelowTheRange", {0, -1, 0}, {0, 1, 0}, 2.0f, 10.0f, 0.0f},
    {"AlongTheSurface", {8, 0, 0}, {0, 1, 0}, 2.0f, 10.0f, 0.0f},
    {"AtRest", {0, 0, 0}, {0, 1, 0}, 0.0f, 10.0f, 0.0f},
    {"EqualBoundsAreAlwaysSilent", {0, -50, 0}, {0, 1, 0}, 1.0f, 1.0f, 0.0f},
};
// The case name becomes part of the test name, where GoogleTest accepts just letters, digits and
// underscores, so the names above are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeFromCollisionTest, testing::ValuesIn(kImpactCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTriggerTest, AnImpactVolumeModifierWritesItsFiguresToTheLogWhenAsked) {
  Begin();
  auto* fromImpact = object->AddComponent<game::VolumeFromCollision>();
  fromImpact->impactForceRange = game::MinMaxValue(0.0f, 10.0f);
  fromImpact->debug = true;
  End();
  engine::LogCapture log;
  // A speed of 5 along the normal in a range of 0 to 10 gives the volume 5 / 10 = 0.5. The plain
  // trigger afterwards brings no collision, so that volume has to survive it.
  trigger->ModifySoundSource(Impact({0, -5, 0}, {0, 1, 0}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "impactForce 5"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "volume 0.5"));
  trigger->OnTrigger();
  EXPECT_FLOAT_EQ(source->volume, 0.5f) << "a play without a collision leaves the volume";
}

// The last field is the expected factor before the master volume is applied.
struct ImpactSoundCase {
  const char* name;
  float speed;
  float minForce;
  float maxForce;
  float factor;
};

std::ostream& operator<<(std::ostream& os, const ImpactSoundCase& c) { return os << c.name; }

struct ImpactSoundTest : SoundTriggerTest, testing::WithParamInterface<ImpactSoundCase> {};

TEST_P(ImpactSoundTest, TheImpactSpeedSetsTheFactorAndEveryImpactPlays) {
  const ImpactSoundCase& c = GetParam();
  Begin();
  auto* impact = object->AddComponent<game::ImpactSound>();
  impact->impactSound = clank;
  impact->minVolumeImpactForce = c.minForce;
  impact->maxVolumeImpactForce = c.maxForce;
  End();
  world.Step(0.25f);
  engine::AudioListener::SetVolume(0.8f);
  impact->OnCollisionEnter(Impact({0, -c.speed, 0}, {0, 1, 0}));
  ASSERT_EQ(source->oneShots().size(), 1u) << "it plays even at factor 0";
  // The scale is the master volume times the factor: for Between, (4 - 2) / (6 - 2) = 0.5 and 0.8
  // x 0.5 = 0.4.
  EXPECT_NEAR(source->oneShots()[0].volumeScale, 0.8f * c.factor, 1e-5f);
}

// Equal bounds act as a step here: a speed of 3 at bounds 3 and 3 gives 0, and 3.5 gives 1. This
// differs from the volume modifier above, which stays silent for equal bounds.
const ImpactSoundCase kImpactSoundCases[] = {
    {"Between", 4.0f, 2.0f, 6.0f, 0.5f},
    {"AtTheMinimum", 2.0f, 2.0f, 6.0f, 0.0f},
    {"AboveTheMaximum", 7.0f, 2.0f, 6.0f, 1.0f},
    {"EqualBoundsAtThatSpeed", 3.0f, 3.0f, 3.0f, 0.0f},
    {"EqualBoundsFaster", 3.5f, 3.0f, 3.0f, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, ImpactSoundTest, testing::ValuesIn(kImpactSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Contacts from the physics step: a ball dropped through a trigger onto a floor.
struct ContactSoundTest : SoundTriggerTest {
  // Called after the scene is set up, so the fall starts from height 3 at the moment the test
  // chooses.
  GameObject* DropBall() {
    GameObject* ball = world.CreateGameObject("Ball");
    ball->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    return ball;
  }

  // Both pointers are filled in by the scene callback of the zone test; the floor test leaves them
  // null.
  AudioSource* heroSource = nullptr;
  game::PlaySoundOnEnter* enter = nullptr;
};

TEST_F(ContactSoundTest, AFloorSoundsItsImpactWhenTheBallLands) {
  world.BeginBuild();
  GameObject* floor = world.CreateGameObject("Floor");
  floor->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
  AudioSource* floorSource = floor->AddComponent<AudioSource>();
  auto* impact = floor->AddComponent<game::ImpactSound>();
  impact->impactSound = clank;
  impact->minVolumeImpactForce = 0.0f;
  impact->maxVolumeImpactForce = 100.0f;
  world.EndBuild();
  DropBall();
  audio_test::RunFor(world, 2.0f, 0.02f);
  // A lower bound, so further contacts after the first landing do no harm.
  ASSERT_GE(floorSource->oneShotsStarted(), 1u);
}

TEST_F(ContactSoundTest, ATriggerZoneSoundsOnTheHerosSourceAndPausesItWhenLeft) {
  // The tag has to be defined before the scene callback gives it to the hero.
  world.SetDefinedTags({"Untagged", "Player"});
  world.LoadFirstScene({"Scene", "", 0, engine::LoadSceneMode::Single, [this](World& w, const engine::Scene&) {
                          w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
                          GameObject* hero = w.CreateGameObject("Hero");
                          hero->SetTag("Player");
                          heroSource = hero->AddComponent<AudioSource>();
                          heroSource->clip = thud;
                          heroSource->playOnAwake = false;
                          GameObject* zone = w.CreateGameObject("Zone");
                          auto* box = zone->AddComponent<engine::BoxCollider>();
                          box->isTrigger = true;
                          box->size = {4.0f, 1.0f, 4.0f};
                          enter = zone->AddComponent<game::PlaySoundOnEnter>();
                          // Playing on the source itself, not as a one-shot, is what lets the test
                          // see the playing and paused states below.
                          enter->playOneShot = false;
                          enter->stopOnExit = true;
                        }});
  world.Step(0.02f);
  EXPECT_EQ(enter->targetAudio, heroSource) << "the default tag finds the hero's source";
  DropBall();
  // The waits follow the drop from height 3: after 0.8 seconds the ball has reached the zone,
  // which is 1 high and centred on the origin, and one more second takes it out below.
  audio_test::RunFor(world, 0.8f, 0.02f);
  EXPECT_TRUE(heroSource->isPlaying()) << "the ball entered the zone";
  audio_test::RunFor(world, 1.0f, 0.02f);
  EXPECT_TRUE(heroSource->isPaused()) << "and fell out of it";
}

}  // namespace
