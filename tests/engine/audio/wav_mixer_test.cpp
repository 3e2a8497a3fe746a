/*
 * Mixes a short sine held in memory and compares the output frame by frame with a formula for what
 * should sound. The fixture registers the samples under the clip's name, which is how the mixer
 * connects a clip to its sound. Tests set up the source, play it and then mix; the mixer reads the
 * source's state at each mix and keeps its own place between mixes. One test gives the mixer a
 * folder instead, so that clips are looked up as files.
 */
#include "engine/audio/wav_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::WavClip;
using engine::WavMixer;
using engine::World;

// Samples and output share this rate, so at pitch 1 each output frame falls exactly on a sample
// and nothing is interpolated.
constexpr int kRate = 8000;
constexpr int kPeriod = 16;  // frames of one cycle of the tone
// Four whole cycles, 64 frames or 8 ms, so the loop joins end to start without a step in the wave.
constexpr int kToneFrames = 4 * kPeriod;
constexpr float kTolerance = 1e-4f;

// Frame 0 is zero and frame 4, a quarter cycle, is the peak of 1. The wave repeats every 16
// frames, so callers may pass frames past the end of the samples.
float Tone(int frame) { return std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(frame) / kPeriod); }

std::shared_ptr<const WavClip> ToneSamples() {
  std::vector<float> samples(kToneFrames);
  for (int i = 0; i < kToneFrames; ++i) samples[static_cast<std::size_t>(i)] = Tone(i);
  return std::make_shared<const WavClip>(1, kRate, std::move(samples));
}

// Members are built in order: `world` must come before the mixer, clip and source that are made
// from it, and it is destroyed after the mixer.
struct WavMixerTest : testing::Test {
  World world;
  WavMixer mixer{world};
  AudioClip* clip = AudioClip::Create(world, "Tone", static_cast<float>(kToneFrames) / kRate);
  AudioSource* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();

  WavMixerTest() {
    mixer.SetSamples("Tone", ToneSamples());
    source->clip = clip;
  }

  // Left channel of `frames` mixed frames; checks that the right one is the same.
  std::vector<float> Mix(int frames, double since = 0.0) {
    // The buffer starts at 99, far outside the tone's range, so a mix that added to it or skipped
    // frames would show. It holds two values per frame.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out, kRate, since);
    std::vector<float> left;
    for (std::size_t i = 0; i < out.size(); i += 2) {
      EXPECT_EQ(out[i], out[i + 1]) << "a mono clip sounds the same on both sides, frame " << i / 2;
      left.push_back(out[i]);
    }
    return left;
  }

  // `want` gets the frame's index within this one mix, starting from 0. The assertion leaves only
  // this helper at the first wrong frame; the calling test goes on.
  static void ExpectSignal(const std::vector<float>& got, const std::function<float(int)>& want) {
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_NEAR(got[i], want(static_cast<int>(i)), kTolerance) << "frame " << i;
    }
  }
};

TEST_F(WavMixerTest, ALoopingToneSoundsAtItsVolumeTimesTheListenersAndWraps) {
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  // 160 frames are two and a half passes over the 64 samples, so the loop wraps twice.
  ExpectSignal(Mix(kToneFrames * 5 / 2), [](int i) { return 0.5f * Tone(i % kToneFrames); });
  AudioListener::SetVolume(0.5f);
  source->Stop();
  source->Play();
  // Source and listener volumes multiply: 0.5 * 0.5 = 0.25.
  ExpectSignal(Mix(kPeriod), [](int i) { return 0.25f * Tone(i); });
  source->ignoreListenerVolume = true;
  source->volume = 2.0f;  // read as 1
  source->Stop();
  source->Play();
  ExpectSignal(Mix(kPeriod), [](int i) { return Tone(i); });
}

TEST_F(WavMixerTest, SourcesThatDoNotSoundAddNothing) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&)> set;
    // A delayed play holds back the clip but not a one-shot, so that case has to go without one to
    // be silent.
    bool withOneShot = true;  // whether the case silences a one-shot too
  };
  const Case cases[] = {
      {"paused", [](AudioSource& s) { s.Pause(); }},
      {"muted", [](AudioSource& s) { s.mute = true; }},
      {"volume 0", [](AudioSource& s) { s.volume = 0.0f; }},
      {"stopped", [](AudioSource& s) { s.Stop(); }},
      {"waiting on a delayed play", [](AudioSource& s) { s.PlayDelayed(1.0f); }, false},
      {"the listener paused", [](AudioSource&) { AudioListener::SetPause(true); }},
      {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
  };
  // The state is reset before each case, since the previous one may have left the source muted,
  // disabled or at volume 0. `set` runs on a source that is already playing, so the silence comes
  // from the case itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioListener::SetPause(false);
    source->SetEnabled(true);
    source->mute = false;
    source->volume = 1.0f;
    source->loop = true;
    source->Stop();
    source->Play();
    if (c.withOneShot) source->PlayOneShot(clip);
    c.set(*source);
    ExpectSignal(Mix(kPeriod), [](int) { return 0.0f; });
  }
  source->SetEnabled(true);
  AudioListener::SetPause(true);
  source->ignoreListenerPause = true;
  source->Play();
  // Frame 4 is the tone's peak; frame 0 would be zero even for a source that sounds.
  EXPECT_NE(Mix(kPeriod)[4], 0.0f) << "a source that ignores the listener's pause plays through it";
}

TEST_F(WavMixerTest, PitchStretchesTheTone) {
  source->loop = true;
  source->pitch = 2.0f;
  source->Play();
  // Twice as fast: every other sample, a cycle in half the frames.
  ExpectSignal(Mix(3 * kPeriod), [](int i) { return Tone(2 * i % kToneFrames); });
  // The first mix used 48 * 2 = 96 samples, so this one goes on at sample 96, which is 32 after
  // the wrap at 64.
  ExpectSignal(Mix(kPeriod / 2), [](int i) { return Tone((6 * kPeriod + 2 * i) % kToneFrames); });

  source->pitch = 0.5f;
  source->Stop();
  source->Play();
  // Half as fast: the samples between are drawn straight between their neighbours.
  ExpectSignal(Mix(2 * kPeriod), [](int i) { return i % 2 == 0 ? Tone(i / 2) : 0.5f * (Tone(i / 2) + Tone(i / 2 + 1)); });
}

TEST_F(WavMixerTest, AClipThatDoesNotLoopEndsAndAPlayStartsAtItsPosition) {
  source->Play();
  ExpectSignal(Mix(kToneFrames + 20), [](int i) { return i < kToneFrames ? Tone(i) : 0.0f; });

  source->Stop();
  source->Play();
  // 32 / 8000 = 0.004 s puts the source at sample 32, leaving 32 frames of tone and then silence.
  source->SetTime(static_cast<float>(kToneFrames / 2) / kRate);
  ExpectSignal(Mix(kToneFrames), [](int i) { return i < kToneFrames / 2 ? Tone(i + kToneFrames / 2) : 0.0f; });
}

TEST_F(WavMixerTest, OneShotsSoundBesideTheClipAtTheirOwnScale) {
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(clip, 0.5f);
  // The one-shot's scale multiplies the source's volume, 0.5 * 0.5 = 0.25, and adds to the loop:
  // frame 4 gives 0.75. It plays once although the source loops, so the last 8 frames hold the
  // loop alone.
  ExpectSignal(Mix(kToneFrames + 8), [](int i) { return 0.5f * Tone(i % kToneFrames) + (i < kToneFrames ? 0.25f * Tone(i) : 0.0f); });
}

TEST_F(WavMixerTest, AStereoClipKeepsItsSides) {
  source->clip = AudioClip::Create(world, "Pair", 2.0f / kRate);
  mixer.SetSamples("Pair", std::make_shared<const WavClip>(2, kRate, std::vector<float>{0.5f, -0.25f, 0.1f, 0.2f}));
  source->loop = true;
  source->Play();
  std::vector<float> out(8);
  // Called directly because the fixture's `Mix` expects both sides to be equal. Four output frames
  // take the two-frame clip round twice.
  mixer.Mix(out, kRate, 0.0);
  EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f, 0.1f, 0.2f, 0.5f, -0.25f, 0.1f, 0.2f}));
}

TEST_F(WavMixerTest, TheClipsLengthRulesOverItsFile) {
  source->loop = true;
  // Twice as long as its samples: a cycle of silence after each cycle of tone.
  source->clip = AudioClip::Create(world, "Tone", 2.0f * kToneFrames / kRate);
  source->Play();
  // The clip lasts 128 frames: tone up to 63, silence up to 127, then tone again. `Tone(i)` needs
  // no wrapping because 128 is a whole number of cycles.
  ExpectSignal(Mix(3 * kToneFrames), [](int i) { return i % (2 * kToneFrames) < kToneFrames ? Tone(i) : 0.0f; });
  // A quarter as long: the first cycle over and over.
  source->clip = AudioClip::Create(world, "Tone", static_cast<float>(kPeriod) / kRate);
  source->Stop();
  source->Play();
  ExpectSignal(Mix(3 * kPeriod), [](int i) { return Tone(i % kPeriod); });
}

// The mixer's place may lie ahead of the source's. As long as the source moves by the time passed
// as `since`, mixing continues from the mixer's own place; any other movement is a jump, and the
// mix restarts at the source's time. One step is 10 frames.
TEST_F(WavMixerTest, MixingGoesOnWhereTheLastMixEndedUntilTheSourceJumps) {
  source->loop = true;
  source->Play();
  const double step = 10.0 / kRate;
  // The first mix runs ahead of the frame, as a device's queue does.
  ExpectSignal(Mix(30), [](int i) { return Tone(i); });
  world.Step(static_cast<float>(step));
  // The source stands at frame 10 but 30 frames are already mixed, so the next frame is 30;
  // starting at 10 would repeat 20 frames.
  ExpectSignal(Mix(10, step), [](int i) { return Tone(30 + i); });
  world.Step(static_cast<float>(step));
  ExpectSignal(Mix(40, step), [](int i) { return Tone((40 + i) % kToneFrames); });
  // Around the loop's end, too.
  for (int n = 0; n < 3; ++n) world.Step(static_cast<float>(step));
  ExpectSignal(Mix(10, 3 * step), [](int i) { return Tone((80 + i) % kToneFrames); });

  // Played again from the start: the next mix follows the source.
  source->Stop();
  source->Play();
  world.Step(static_cast<float>(step));
  // The source went from frame 50 back to 0 and then on to 10. That is not the 10 frames forward
  // that `since` tells of, so the mix starts at 10.
  ExpectSignal(Mix(10, step), [](int i) { return Tone(10 + i); });
  source->SetTime(0.0f);
  ExpectSignal(Mix(10, 0.0), [](int i) { return Tone(i); });
}

TEST_F(WavMixerTest, ClipsFindTheirFilesInTheFolderAndAMissingOrBrokenOneIsSaidOnce) {
  const auto folder = std::filesystem::temp_directory_path() / ("wav_mixer_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The header passes as RIFF and WAVE; then "not " reads as a chunk tag and "real" as its size,
  // far more than the 2 bytes left.
  std::ofstream(folder / "Broken.wav") << "RIFF!!!!WAVEnot really";
  std::filesystem::copy_file(std::filesystem::path(COVERFIRE_SOURCE_CONTENT) / "audio" / "ToneA440.wav",
                             folder / "Found.wav", std::filesystem::copy_options::overwrite_existing);
  mixer.SetFolder(folder);
  const auto play = [&](const char* name) {
    auto* s = world.CreateGameObject(name)->AddComponent<AudioSource>();
    s->clip = AudioClip::Create(world, name, 1.0f);
    s->loop = true;
    s->Play();
  };
  source->Stop();
  play("Found");
  play("Broken");
  play("Missing");
  // A name that leads out of the folder must stay silent and be logged like a missing file, making
  // the second info line counted below.
  play("../Found");
  LogCapture log;
  float peak = 0.0f;
  // Three mixes check that a failed lookup is remembered: trying again at each mix would log the
  // same clip three times.
  for (int n = 0; n < 3; ++n) {
    for (const float v : Mix(400)) peak = std::max(peak, std::abs(v));
  }
  EXPECT_NEAR(peak, 0.5f, 0.01f) << "the tone in the file is at half scale";
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "WavClip.Read(): \"Broken.wav\" was refused"));
  EXPECT_EQ(log.Count(LogLevel::Info), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "WavMixer.SamplesOf(): the clip \"Missing\" has no Missing.wav in the audio folder; it plays silent"));
  std::filesystem::remove_all(folder);
}

}  // namespace
