#include "engine/audio/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::SdlAudioOutput;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;

TEST(SdlAudioOutputTest, WithoutADeviceTheGameStaysSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  World world;
  SdlAudioOutput output(world);
  LogCapture log;
  EXPECT_FALSE(output.Open());
  EXPECT_FALSE(output.Open());
  EXPECT_FALSE(output.isOpen());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("SdlAudioOutput.Open(): no sound device ("));
  EXPECT_TRUE(log.Lines()[0].text.ends_with("); the game plays silent"));
  auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->clip = AudioClip::Create(world, "ToneA440", 1.0f);
  source->Play();
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is not left half open";
}

// SDL's disk driver writes what the device plays to a file: a looping tone from the content,
// queued frame by frame, comes out at its volume on both sides.
TEST(SdlAudioOutputTest, ALoopingToneFromTheContentReachesTheDevice) {
  const auto file = std::filesystem::temp_directory_path() / ("sdl_audio_output_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  World world;
  engine::Resources::SetFolder(world, std::filesystem::path(COVERFIRE_SOURCE_CONTENT) / "resources");
  {
    SdlAudioOutput output(world);
    LogCapture log;
    ASSERT_TRUE(output.Open()) << SDL_GetError();
    EXPECT_EQ(output.rate(), SdlAudioOutput::kRate);
    EXPECT_EQ(output.mixer().folder(), std::filesystem::path(COVERFIRE_SOURCE_CONTENT) / "audio");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "SdlAudioOutput.Open(): sound out through \"disk\""));
    auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create(world, "ToneA440", 1.0f);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    for (int i = 0; i < 30; ++i) {
      world.Step(kFrame);
      SDL_Delay(static_cast<Uint32>(kFrame * 1000.0f));
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    // A frame that took seconds queues no more than the most the queue may hold.
    output.Pump(5.0);
    EXPECT_LE(output.queuedSeconds(), SdlAudioOutput::kMaxQueuedSeconds + 1e-3);
    EXPECT_GT(output.queuedSeconds(), SdlAudioOutput::kLeadSeconds);
    // Let the device play out what is queued.
    for (int wait = 0; wait < 200 && output.queuedSeconds() > 0.0; ++wait) SDL_Delay(10);
    output.Close();
    EXPECT_FALSE(output.isOpen());
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // a closed output is left alone by the world
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float value = 0.0f;
  while (in.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 2u * 44100 / 4) << "at least a quarter second was played";
  float peak = 0.0f;
  std::size_t sounding = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
    ASSERT_EQ(samples[i], samples[i + 1]) << "frame " << i / 2;
    peak = std::max(peak, std::abs(samples[i]));
    if (std::abs(samples[i]) > 0.01f) ++sounding;
  }
  EXPECT_NEAR(peak, 0.25f, 0.005f) << "the half-scale tone at half volume";
  // Half a second of frames was queued; a busy machine may let the device play silence between
  // them, but none of the tone is lost.
  EXPECT_GT(sounding, static_cast<std::size_t>(SdlAudioOutput::kRate) * 4 / 10);
}

}  // namespace
