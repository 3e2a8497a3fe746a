/*
 * Shared helpers for the audio tests: stepping a world through time, making clips in it, and a
 * throwaway preference store that is installed as the instance for as long as its owner lives.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preference_store.h"

namespace audio_test {

// Steps frames of `dt` until `seconds` have passed (dt and seconds best exact in binary).
inline void RunFor(engine::World& world, float seconds, float dt = 0.25f) {
  // Stopping half a frame early absorbs rounding in the sum: 0.75 s at 0.25 s runs while t <
  // 0.625, which is three frames.
  for (float t = 0.0f; t < seconds - dt * 0.5f; t += dt) world.Step(dt);
}

inline engine::AudioClip* Clip(engine::World& world, const char* name, float length) {
  return engine::AudioClip::Create(world, name, length);
}

// A preference store in a fresh folder, the store's instance while it lives.
class TempPreferences {
 public:
  TempPreferences() : folder_(MakeFolder()), store_(std::make_unique<engine::PreferenceStore>(engine::FileStore(folder_))) {
    engine::PreferenceStore::SetInstance(store_.get());
  }
  ~TempPreferences() {
    // Cleared before the store is destroyed, so the instance is not left pointing at a dead store.
    // The error code below keeps a failed folder removal from throwing out of the destructor.
    engine::PreferenceStore::SetInstance(nullptr);
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempPreferences(const TempPreferences&) = delete;
  TempPreferences& operator=(const TempPreferences&) = delete;

  engine::PreferenceStore& store() { return *store_; }

 private:
  static std::filesystem::path MakeFolder() {
    static std::atomic<int> counter{0};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("coverfire_audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
  }

  // Must stay declared before store_, whose initializer reads it.
  std::filesystem::path folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace audio_test
