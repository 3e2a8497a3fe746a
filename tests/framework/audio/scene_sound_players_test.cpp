/*
 * Checks small sound components one at a time on a single object with an AudioSource. Each test
 * opens a build with Begin(), adds the component and sets its fields, closes with End(), and then
 * drives it with frames, messages, movement or the time scale. Results are read from the source,
 * either as its count of one-shots started or as its clip, pitch, volume and position.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "framework/audio/change_pitch_with_time_scale.h"
#include "framework/audio/paused_sound_listener.h"
#include "framework/audio/play_single_random_sound.h"
#include "framework/audio/play_sound_when_visible.h"
#include "framework/audio/play_sounds_randomly.h"
#include "framework/audio/qz_random_pitch.h"
#include "framework/audio/volume_from_speed.h"
#include "framework/game_types.h"
#include "framework/time/pause_game_control.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using audio_test::Clip;
using audio_test::RunFor;
using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;
using engine::World;

// The camera looks along +Z from the origin, so the sign of z alone moves the object into or out
// of view.
constexpr Vector3 kInView{0.0f, 0.0f, 10.0f};
constexpr Vector3 kBehindCamera{0.0f, 0.0f, -10.0f};

// A camera at the origin looking along +Z, and one sound object whose components a test adds
// between Begin() and End(), so that their scene data is set before they are created.
struct SceneSoundPlayersTest : testing::Test {
  SceneSoundPlayersTest() {
    game::RegisterGameTypes();
    world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
  }

  // May be called again within a test: object and source then point to the new object, while the
  // earlier one stays in the world.
  void Begin() {
    world.BeginBuild();
    object = world.CreateGameObject("Sound");
    source = object->AddComponent<AudioSource>();
  }
  void End() { world.EndBuild(); }

  // Counts one-shots since the source was made, so a repeated play shows even when the sounds
  // overlap.
  int Plays() const { return static_cast<int>(source->oneShotsStarted()); }

  // Declared before the clips because members are built in this order and the clips are created in
  // this world.
  World world;
  engine::AudioClip* growl = Clip(world, "Growl", 0.5f);
  engine::AudioClip* hit = Clip(world, "Hit", 1.0f);
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SceneSoundPlayersTest, IdleSoundsWaitOffScreenAndPlayInTheFirstFrameInView) {
  Begin();
  object->transform()->SetPosition(kBehindCamera);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto* idle = object->AddComponent<game::PlaySoundsRandomly>();
  // Equal limits take the chance out of the wait, which makes the exact check of the next due time
  // possible.
  idle->minWait = 1.0f;
  idle->MaxWait = 1.0f;
  idle->randomSounds = {growl};
  idle->mainRenderer = renderer;
  End();
  RunFor(world, 5.0f);
  EXPECT_EQ(Plays(), 0);
  // After 5 s with a wait of 1 s the sound is long overdue. The due time is not moved on while the
  // object is out of sight, and on return there is one play, not one for each wait missed.
  const float due = idle->nextPlayTime;
  EXPECT_LT(due, engine::Time::time()) << "the due time is kept";

  object->transform()->SetPosition(kInView);
  // The first frame makes the renderer visible, and the component acts on that in the second.
  world.Step(0.25f);
  ASSERT_TRUE(renderer->isVisible());
  world.Step(0.25f);
  EXPECT_EQ(Plays(), 1);
  EXPECT_FLOAT_EQ(idle->nextPlayTime, engine::Time::time() + 1.0f);
}

TEST_F(SceneSoundPlayersTest, OnKillStopsIdleSoundsOnlyWhenAsked) {
  for (const bool stopOnKilled : {true, false}) {
    Begin();
    auto* idle = object->AddComponent<game::PlaySoundsRandomly>();
    idle->randomSounds = {growl};
    idle->stopOnKilled = stopOnKilled;
    End();
    world.Step(0.25f);
    object->SendMessage(engine::Name("OnKill"), engine::Value(true));
    // Counted after the message, so sounds begun before OnKill do not affect the comparison.
    const int before = Plays();
    RunFor(world, 1.0f);
    EXPECT_EQ(idle->enabled(), !stopOnKilled);
    EXPECT_EQ(Plays() > before, !stopOnKilled);
  }
}

TEST_F(SceneSoundPlayersTest, ASingleRandomSoundIgnoresShotsWhileItsSoundPlays) {
  Begin();
  auto* sound = object->AddComponent<game::PlaySingleRandomSound>();
  sound->hitSounds = {hit};
  sound->minPitch = 0.8f;
  sound->maxPitch = 1.2f;
  End();
  world.Step(0.25f);
  object->SendMessage(engine::Name("OnShot"));
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, hit);
  EXPECT_GE(source->pitch, 0.8f);
  EXPECT_LE(source->pitch, 1.2f);
  // The clip lasts 1 s, and a quarter second at a pitch of at most 1.2 uses up no more than 0.3 s
  // of it, so the second shot arrives while it still sounds.
  world.Step(0.25f);
  const float position = source->time();
  object->SendMessage(engine::Name("OnShot"));
  EXPECT_FLOAT_EQ(source->time(), position) << "the playing sound is not restarted";
  object->SendMessage(engine::Name("OnSpawn"));
  EXPECT_FLOAT_EQ(source->time(), position) << "a spawn is not its cue";
}

TEST_F(SceneSoundPlayersTest, ASingleRandomSoundSetToStartPlaysInItsFirstFrame) {
  Begin();
  auto* sound = object->AddComponent<game::PlaySingleRandomSound>();
  sound->hitSounds = {hit};
  sound->playWhen = game::PlaySingleRandomSound::PlayWhen::Start;
  End();
  // Building the object does not start the sound; that takes the first frame.
  EXPECT_FALSE(source->isPlaying());
  world.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SceneSoundPlayersTest, ComingIntoViewPlaysTheSourceClipOnce) {
  Begin();
  object->transform()->SetPosition(kBehindCamera);
  object->AddComponent<engine::MeshRenderer>();
  object->AddComponent<game::PlaySoundWhenVisible>();
  source->clip = growl;
  // Keeps the source from starting the clip by itself, so what is heard comes from the component.
  source->playOnAwake = false;
  End();
  RunFor(world, 0.5f);
  EXPECT_EQ(Plays(), 0);
  object->transform()->SetPosition(kInView);
  // Several frames in view still give one play: the cue is the change to visible, not being
  // visible.
  RunFor(world, 1.0f);
  EXPECT_EQ(Plays(), 1);
  object->SendMessage(engine::Name("OnBecameVisible"));
  EXPECT_EQ(Plays(), 2) << "a forwarded notification plays too";
}

struct SpeedCase {
  const char* name;
  float frameTime;
  float volume;
};

std::ostream& operator<<(std::ostream& os, const SpeedCase& c) { return os << c.name; }

struct VolumeFromSpeedTest : SceneSoundPlayersTest, testing::WithParamInterface<SpeedCase> {};

// The component measures the distance moved per frame and does not divide by the frame time, so a
// speed of 2 units per second counts as less at a higher frame rate. At 30 frames a second the
// volume is about 0.733, at 60 about 0.467.
TEST_P(VolumeFromSpeedTest, TheSameSpeedGivesOtherVolumesAtOtherFrameRates) {
  Begin();
  auto* fromSpeed = object->AddComponent<game::VolumeFromSpeed>();
  fromSpeed->minVolume = 0.2f;
  fromSpeed->maxVolume = 1.0f;
  fromSpeed->minVolumeSpeed = 0.0f;
  fromSpeed->maxVolumeSpeed = 0.1f;
  End();
  const float dt = GetParam().frameTime;
  world.Step(dt);
  // Two units per second.
  for (int i = 1; i <= 5; ++i) {
    // Computed from i and not added up, so rounding does not build up over the frames and every
    // move has the same length.
    object->transform()->SetPosition({2.0f * dt * static_cast<float>(i), 0.0f, 0.0f});
    world.Step(dt);
  }
  EXPECT_NEAR(source->volume, GetParam().volume, 1e-4f);
}

const SpeedCase kSpeedCases[] = {
    // 2/30 of a unit a frame is two thirds of the range; 2/60 one third.
    {"ThirtyFramesASecond", 1.0f / 30.0f, 0.2f + 0.8f * (2.0f / 3.0f)},
    {"SixtyFramesASecond", 1.0f / 60.0f, 0.2f + 0.8f * (1.0f / 3.0f)},
};
INSTANTIATE_TEST_SUITE_P(Cases, VolumeFromSpeedTest, testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSoundPlayersTest, APausedFrameLeavesTheSpeedVolumeAlone) {
  Begin();
  object->AddComponent<game::VolumeFromSpeed>();
  End();
  world.Step(0.25f);
  // A value the component did not choose, so an update would show. The jump of 100 units is there
  // to tempt it, while the time scale of 0 must keep it from reacting.
  source->volume = 0.7f;
  engine::Time::SetTimeScale(0.0f);
  object->transform()->SetPosition({100.0f, 0.0f, 0.0f});
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
}

TEST_F(SceneSoundPlayersTest, PitchFollowsTheTimeScaleKeepsItWhilePausedAndReturnsWhenDisabled) {
  Begin();
  source->pitch = 1.2f;
  auto* bend = object->AddComponent<game::ChangePitchWithTimeScale>();
  bend->timeScaleEffectFactor = 0.5f;
  End();
  engine::Time::SetTimeScale(0.5f);
  world.Step(0.25f);
  // With a factor of 0.5, half of the original pitch is kept, 0.6, and half follows the time
  // scale, 1.2 * 0.5 * 0.5 = 0.3, which gives 0.9.
  EXPECT_FLOAT_EQ(source->pitch, 0.5f * 1.2f + 1.2f * 0.5f * 0.5f);
  const float slowed = source->pitch;
  game::PauseGameControl::PauseStatic(true, false);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(source->pitch, slowed) << "time scale 0 while paused does not bend it";
  game::PauseGameControl::PauseStatic(false, false);
  // The original pitch returns inside this call, without another frame.
  bend->SetEnabled(false);
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
}

TEST_F(SceneSoundPlayersTest, APausedSoundListenerKeepsItsSourceThroughTheAudioPauseAndSwitchesOff) {
  Begin();
  source->clip = hit;
  auto* listener = object->AddComponent<game::PausedSoundListener>();
  End();
  EXPECT_TRUE(source->ignoreListenerPause);
  // The component sets the flag on the source and then disables itself. The flag stays, so the
  // source keeps sounding through the pause below.
  EXPECT_FALSE(listener->enabled());
  game::PauseGameControl::PauseStatic(true, true);
  ASSERT_TRUE(engine::AudioListener::pause());
  world.Step(0.25f);
  // The position equals the whole step, so no part of the paused frame was lost.
  EXPECT_FLOAT_EQ(source->time(), 0.25f) << "it went on sounding";
}

TEST_F(SceneSoundPlayersTest, ARandomPitchIsDrawnAtCreationAndTheSourceMayStart) {
  // A fixed seed makes the drawn pitch the same on every run.
  engine::Random::InitState(7);
  Begin();
  source->playOnAwake = false;
  source->clip = hit;
  auto* pitch = object->AddComponent<game::QzRandomPitch>();
  pitch->minPitch = 0.5f;
  pitch->maxPitch = 0.6f;
  pitch->playOnStart = true;
  End();
  // The pitch is in place as soon as the build ends, before the sound starts in the first frame,
  // so no part of the clip is heard at the old pitch.
  EXPECT_GE(source->pitch, 0.5f);
  EXPECT_LE(source->pitch, 0.6f);
  EXPECT_FALSE(source->isPlaying());
  world.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
