/*
 * Checks PlaySound's countdowns, its volume and pitch driven by transforms, and its direct control
 * of the audio source. The fixture builds one object with a source and a player; tests set the
 * player's fields, run 0.25 s frames and count the one-shots started. Changing the interval list
 * is not enough by itself: the countdowns are filled from it by PlayIntervals() or by enabling the
 * component.
 */
#include "framework/audio/play_sound.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/time/delta_realtime.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using engine::AudioSource;
using engine::World;
using game::PlaySound;

struct IntervalCase {
  const char* name;
  std::vector<float> intervals;
  bool realTimeIntervals;
  float timeScale;
  float seconds;  // in frames of 0.25 s
  int plays;      // by then
  int total;      // ever, until the countdowns are refilled
};

std::ostream& operator<<(std::ostream& os, const IntervalCase& c) { return os << c.name; }

struct PlaySoundTest : testing::TestWithParam<IntervalCase> {
  PlaySoundTest() {
    game::RegisterGameTypes();
    world.BeginBuild();
    world.CreateGameObject("Managers")->AddComponent<game::DeltaRealtime>();
    engine::GameObject* object = world.CreateGameObject("Sound");
    source = object->AddComponent<AudioSource>();
    player = object->AddComponent<PlaySound>();
    player->clip = audio_test::Clip(world, "Chime", 0.1f);
    world.EndBuild();
  }

  // A count of starts, so a 0.1 s chime that has already ended is still included.
  int Plays() const { return static_cast<int>(source->oneShotsStarted()); }

  World world;
  AudioSource* source = nullptr;
  PlaySound* player = nullptr;
};

TEST_P(PlaySoundTest, EachCountdownFiresOncePerEnable) {
  const IntervalCase& c = GetParam();
  player->intervals = c.intervals;
  player->realTimeIntervals = c.realTimeIntervals;
  // The player was built with no intervals, so the countdowns have to be filled from the new list
  // here.
  player->PlayIntervals();
  engine::Time::SetTimeScale(c.timeScale);
  audio_test::RunFor(world, c.seconds);
  EXPECT_EQ(Plays(), c.plays);
  // The extra time shows both that late countdowns still fire and that spent ones do not repeat:
  // {0.5, 1.0} has played once at 0.75 s and stays at two from then on.
  audio_test::RunFor(world, 3.0f);
  EXPECT_EQ(Plays(), c.total);
}

// A countdown need not hit 0 exactly: 0.3 goes to 0.05 and then to -0.2, and fires in that second
// frame. One that starts at 0 or below is treated as off.
const IntervalCase kIntervalCases[] = {
    // 0.5 s is two frames of 0.25 s: the countdown lands exactly on 0 and fires.
    {"HalfAndOneSecond", {0.5f, 1.0f}, false, 1.0f, 1.0f, 2, 2},
    {"BeforeTheSecondIsDue", {0.5f, 1.0f}, false, 1.0f, 0.75f, 1, 2},
    {"PassingBelowZero", {0.3f}, false, 1.0f, 0.5f, 1, 1},
    {"ZeroNeverFires", {0.0f, 0.5f}, false, 1.0f, 1.0f, 1, 1},
    {"NegativeNeverFires", {-1.0f}, false, 1.0f, 1.0f, 0, 0},
    {"GameTimeStopsAtScaleZero", {0.5f}, false, 0.0f, 1.0f, 0, 0},
    {"RealTimeRunsAtScaleZero", {0.5f}, true, 0.0f, 1.0f, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, PlaySoundTest, testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests here use TEST_F and have no IntervalCase, so GetParam() must not be called.
struct PlaySoundRefillTest : PlaySoundTest {};

TEST_F(PlaySoundRefillTest, AnEnableOrPlayIntervalsRefillsTheCountdowns) {
  player->intervals = {0.5f, 1.0f};
  player->PlayIntervals();
  audio_test::RunFor(world, 1.5f);
  ASSERT_EQ(Plays(), 2);
  // No frame runs between the two calls, so the enable itself does the refill. Each refill adds
  // two plays, which gives 2, 4 and 6.
  player->SetEnabled(false);
  player->SetEnabled(true);
  audio_test::RunFor(world, 1.5f);
  EXPECT_EQ(Plays(), 4);
  player->PlayIntervals();
  audio_test::RunFor(world, 1.5f);
  EXPECT_EQ(Plays(), 6);
}

TEST_F(PlaySoundRefillTest, TheHackTransformsDriveVolumeAndPitch) {
  engine::GameObject* volumeHack = world.CreateGameObject("Volume");
  engine::GameObject* pitchHack = world.CreateGameObject("Pitch");
  player->volumeHack = volumeHack->transform();
  player->pitchHack = pitchHack->transform();
  // Only x is used; the 9s in y and z would show up if another axis were read.
  volumeHack->transform()->SetLocalPosition({0.4f, 9.0f, 9.0f});
  pitchHack->transform()->SetLocalPosition({1.5f, 9.0f, 9.0f});
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
}

TEST_F(PlaySoundRefillTest, PlayAudioSourceDefaultRestartsTheSourceAndStopStopsIt) {
  source->clip = audio_test::Clip(world, "Theme", 10.0f);
  world.Step(0.25f);
  player->PlayAudioSourceDefault();
  // Moves the 10 s clip one second on, so a time of 0 after the next call proves a restart rather
  // than a source left playing.
  audio_test::RunFor(world, 1.0f);
  player->PlayAudioSourceDefault();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f) << "restarted from the start";
  player->Stop();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
