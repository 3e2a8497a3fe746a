/*
 * Checks playback of audio sources by stepping a world in fixed frames and reading play positions,
 * playing flags, one-shots and effective volume. A source advances by real frame time times its
 * pitch, regardless of the time scale, and can be held by its own pause or by the listener's.
 * Volume and pause of the listener are static and shared by all sources, so the tests also check
 * that a new world starts with them reset. Parameterised suites cover blocked sources and volume
 * mixes.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::LogCapture;
using engine::World;

// Ten frames make up the 1 s clip. 0.1 has no exact float form, so positions added up over several
// frames are compared within kTolerance.
constexpr float kFrame = 0.1f;
constexpr float kTolerance = 1e-5f;

// Members are initialised in the order they are declared: the clip needs the world, and MakeSource
// needs both. Moving source above clip would make it read an uninitialised pointer.
struct AudioSourceTest : testing::Test {
  World world;
  AudioClip* clip = AudioClip::Create(world, "Music", 1.0f);
  AudioSource* source = MakeSource("Speaker");

  AudioSource* MakeSource(const char* name) {
    auto* s = world.CreateGameObject(name)->AddComponent<AudioSource>();
    // The clip is assigned after the component was added, so playOnAwake finds nothing to start.
    // Tests can rely on a new source being silent.
    s->clip = clip;
    return s;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

// At pitch 2 a frame of 0.1 s advances the clip by 0.2 s: 0.4 after two frames and 0.6 after the
// third, which runs at time scale 0.
TEST_F(AudioSourceTest, PlayPositionFollowsRealTimeTimesPitch) {
  source->pitch = 2.0f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f) << "a sound started during a frame has played nothing yet";
  Steps(2);
  EXPECT_NEAR(source->time(), 0.4f, kTolerance);
  engine::Time::SetTimeScale(0.0f);
  Steps(1);
  EXPECT_NEAR(source->time(), 0.6f, kTolerance) << "time scale 0 does not stop sound";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAtItsEndAndRewinds) {
  source->Play();
  Steps(9);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.9f, kTolerance);
  Steps(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // Further frames must leave the position at 0, which shows that the source has really stopped
  // and not begun again.
  Steps(3);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipWraps) {
  source->loop = true;
  source->Play();
  // Twelve frames play 1.2 s of a 1 s clip, so the position wraps to 0.2.
  Steps(12);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, kTolerance);
}

// Both sources play one frame together and then three under the listener's pause. Only the exempt
// one moves on, to 0.4. The held source still reports that it is playing, unlike one stopped by
// its own Pause.
TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySourceButTheExemptOnes) {
  AudioSource* menu = MakeSource("MenuClick");
  menu->ignoreListenerPause = true;
  source->Play();
  menu->Play();
  Steps(1);
  AudioListener::SetPause(true);
  Steps(3);
  EXPECT_NEAR(source->time(), 0.1f, kTolerance);
  EXPECT_TRUE(source->isPlaying()) << "the listener's pause is not the source's";
  EXPECT_NEAR(menu->time(), 0.4f, kTolerance);
  AudioListener::SetPause(false);
  Steps(1);
  EXPECT_NEAR(source->time(), 0.2f, kTolerance);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  source->Play();
  Steps(2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Steps(3);
  EXPECT_NEAR(source->time(), 0.2f, kTolerance);
  source->UnPause();
  Steps(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, kTolerance);
}

// Play depends on the state it finds. A stopped source starts from the position set by SetTime, so
// 0.5 becomes 0.6 after a frame, while a playing one goes back to 0.
TEST_F(AudioSourceTest, PlayRestartsAPlayingClipAndStartsAStoppedOneWhereItWasSet) {
  source->SetTime(5.0f);
  EXPECT_FLOAT_EQ(source->time(), 1.0f) << "clamped to the clip";
  source->SetTime(0.5f);
  source->Play();
  Steps(1);
  EXPECT_NEAR(source->time(), 0.6f, kTolerance);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Steps(1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// A waiting source already counts as playing. Two frames use up 0.2 s of the 0.25 s delay; the
// third overshoots it by 0.05 s, and that rest is carried into the clip instead of being lost.
TEST_F(AudioSourceTest, ADelayedPlayWaitsInRealTime) {
  source->PlayDelayed(0.25f);
  EXPECT_TRUE(source->isPlaying());
  Steps(2);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Steps(1);
  EXPECT_NEAR(source->time(), 0.05f, kTolerance);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEndOnTheirOwn) {
  AudioClip* shot = AudioClip::Create(world, "Shot", 0.25f);
  AudioClip* shell = AudioClip::Create(world, "Shell", 0.45f);
  source->PlayOneShot(shot, 0.5f);
  source->PlayOneShot(shell);
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  // After 0.3 s the 0.25 s shot has ended and been removed, so the shell moves up to index 0. It
  // ends at 0.5 s, two frames later. The count of started one-shots does not go down when they
  // finish.
  Steps(3);
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].clip, shell);
  EXPECT_NEAR(source->oneShots()[0].time, 0.3, kTolerance);
  Steps(2);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_EQ(source->oneShotsStarted(), 2u);

  source->PlayOneShot(shot);
  source->Stop();
  EXPECT_TRUE(source->oneShots().empty()) << "Stop ends one-shots too";
  LogCapture log;
  source->PlayOneShot(nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "AudioSource.PlayOneShot(): \"Speaker\" was given no clip; nothing plays");
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysWhenEnabledAgain) {
  source->Play();
  Steps(1);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on by default";
  // The same off-and-on cycle, now through the game object, must leave the source silent once
  // playOnAwake is cleared.
  source->playOnAwake = false;
  source->gameObject()->SetActive(false);
  source->gameObject()->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

enum class Blocked { DisabledSource, InactiveObject, InactiveParent };

void PrintTo(Blocked b, std::ostream* out) {
  *out << (b == Blocked::DisabledSource   ? "disabled source"
           : b == Blocked::InactiveObject ? "inactive object"
                                          : "inactive parent");
}

struct BlockedPlayTest : testing::TestWithParam<Blocked> {};

// Requests to a source that cannot play are dropped, not kept for later. The clip is set, so the
// silence comes from the blocked state and not from a missing clip.
TEST_P(BlockedPlayTest, PlayRequestsDoNothingAndLogNothing) {
  World world;
  AudioClip* clip = AudioClip::Create(world, "Music", 1.0f);
  GameObject* parent = world.CreateGameObject("Parent");
  GameObject* object = world.CreateGameObject("Speaker");
  object->transform()->SetParent(parent->transform());
  auto* source = object->AddComponent<AudioSource>();
  source->clip = clip;
  switch (GetParam()) {
    case Blocked::DisabledSource:
      source->SetEnabled(false);
      break;
    case Blocked::InactiveObject:
      object->SetActive(false);
      break;
    // The speaker and its source are themselves still active here; only the parent switches them
    // off.
    case Blocked::InactiveParent:
      parent->SetActive(false);
      break;
  }
  LogCapture log;
  source->Play();
  source->PlayDelayed(0.1f);
  source->PlayOneShot(clip);
  // One frame is as long as the requested delay, so a delayed play that had been kept would show
  // up by now.
  world.Step(kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, BlockedPlayTest,
                         testing::Values(Blocked::DisabledSource, Blocked::InactiveObject, Blocked::InactiveParent));

struct VolumeCase {
  float volume;
  bool mute;
  bool ignoreListenerVolume;
  float listenerVolume;
  float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
  *out << "volume " << c.volume << (c.mute ? " muted" : "") << (c.ignoreListenerVolume ? " own" : "") << " listener "
       << c.listenerVolume;
}

// The source volume is limited to the range 0 to 1: 1.5 gives 1 and -1 gives 0. Ignoring the
// listener keeps 0.8 where the mix would give 0.8 * 0.5 = 0.4. Mute wins over everything,
// including that exemption.
constexpr VolumeCase kVolumeCases[] = {
    {0.8f, false, false, 0.5f, 0.4f}, {0.8f, false, true, 0.5f, 0.8f},  {0.8f, true, false, 0.5f, 0.0f},
    {0.8f, true, true, 1.0f, 0.0f},   {1.5f, false, false, 1.0f, 1.0f}, {-1.0f, false, false, 1.0f, 0.0f},
};

struct EffectiveVolumeTest : testing::TestWithParam<VolumeCase> {};

TEST_P(EffectiveVolumeTest, IsTheSourceVolumeTimesTheListenerVolumeUnlessMutedOrIgnored) {
  World world;
  auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  const VolumeCase& c = GetParam();
  source->volume = c.volume;
  source->mute = c.mute;
  source->ignoreListenerVolume = c.ignoreListenerVolume;
  AudioListener::SetVolume(c.listenerVolume);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Mixes, EffectiveVolumeTest, testing::ValuesIn(kVolumeCases));

TEST(AudioListenerTest, ANewWorldStartsWithFullVolumeAndNoPause) {
  {
    // The inner scope ends this world before the next one is made. The listener's settings are
    // static and would otherwise carry over from one test to the next.
    World world;
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
  }
  World fresh;
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, AnInvokerOrAnimationEventPlaysAndStopsByName) {
  const engine::ClassInfo* cls = engine::ClassDB::Find("AudioSource");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->Call(source, "Play", {}), engine::CallStatus::Ok);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(cls->Call(source, "Stop", {}), engine::CallStatus::Ok);
  EXPECT_FALSE(source->isPlaying());
  // The clip is cast to its Object base so that the Value holds an object reference. The arguments
  // are matched by position, clip first and volume scale second.
  const engine::Value args[] = {engine::Value(static_cast<const engine::Object*>(clip)), engine::Value(0.5f)};
  EXPECT_EQ(cls->Call(source, "PlayOneShot", args), engine::CallStatus::Ok);
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
}

}  // namespace
