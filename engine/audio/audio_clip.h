#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class World;

// A sound asset as the headless engine keeps it: a name and a length; no samples.
class AudioClip final : public Object {
 public:
  AudioClip() = default;
  AudioClip(std::string name, float length, int channels = 1, int frequency = 44100);

  // A clip made in code, owned by the world. A length that is not a number of 0 or more is logged
  // and taken as 0.
  static AudioClip* Create(World& world, std::string name, float length, int channels = 1, int frequency = 44100);
  // A clip from {"name": "Shot", "length": 0.4, "channels": 2, "frequency": 44100}; only the
  // name and length are needed. A missing or bad value is logged and takes its default; text
  // that is not a JSON object is logged and gives null.
  static AudioClip* FromJson(World& world, std::string_view json);

  [[nodiscard]] const std::string& GetName() const override { return name_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  // Seconds; never below 0.
  [[nodiscard]] float length() const { return length_ > 0.0f ? length_ : 0.0f; }
  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int frequency() const { return frequency_; }

  static void RegisterReflection();

 private:
  std::string name_;
  float length_ = 0.0f;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
