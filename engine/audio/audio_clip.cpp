/*
 * Builds sound clips that carry only descriptive values, either from arguments or from JSON text,
 * and hands them to the world. Both routes pass the length through CheckedLength, so bad input
 * costs a log line and a default rather than the clip. Only text that does not parse to a JSON
 * object yields null.
 */
#include "engine/audio/audio_clip.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/content_json.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Turns NaN, infinity and negative lengths into 0 and logs them under the calling method's name; 0
// itself is accepted.
float CheckedLength(float length, const std::string& name, const char* method) {
  if (std::isfinite(length) && length >= 0.0f) return length;
  Log::Error("AudioClip.{}(): the clip \"{}\" has the length {}, which is no time; 0 is used", method, name, length);
  return 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, int channels, int frequency)
    : name_(std::move(name)), length_(length), channels_(channels), frequency_(frequency) {}

AudioClip* AudioClip::Create(World& world, std::string name, float length, int channels, int frequency) {
  // Done before the name is moved into the clip, because the log message needs it.
  length = CheckedLength(length, name, "Create");
  return world.AdoptAsset(std::make_unique<AudioClip>(std::move(name), length, channels, frequency));
}

AudioClip* AudioClip::FromJson(World& world, std::string_view json) {
  const auto document = ParseContentJson(json, nullptr);
  if (!document || !document->is_object()) {
    Log::Error("AudioClip.FromJson(): the text is not a JSON object; no clip was made");
    return nullptr;
  }
  const Json& root = *document;
  auto clip = std::make_unique<AudioClip>();
  // Read first, since the later messages name the clip by it.
  if (const auto name = root.find("name"); name != root.end() && name->is_string()) {
    clip->name_ = name->get<std::string>();
  } else {
    Log::Error("AudioClip.FromJson(): the clip has no \"name\" text; it is left unnamed");
  }
  const auto length = root.find("length");
  if (length != root.end() && length->is_number()) {
    // Read wide first: a length beyond the float range is no time, not a converted infinity.
    const double seconds = length->get<double>();
    // Converting a double outside the float range is undefined, so 1e39 is mapped to infinity by
    // hand, which CheckedLength then logs and replaces with 0.
    const float narrowed = std::abs(seconds) <= std::numeric_limits<float>::max() ? static_cast<float>(seconds)
                                                                                  : std::numeric_limits<float>::infinity();
    clip->length_ = CheckedLength(narrowed, clip->name_, "FromJson");
  } else {
    Log::Error("AudioClip.FromJson(): the clip \"{}\" has no \"length\" number; 0 is used", clip->name_);
  }
  // An absent key keeps the default silently; a present but unusable one keeps it with a log line.
  // Only integers from 1 to 1,000,000 pass: 2 is taken, while 0, 2.0 and "2" are refused. The
  // range is tested as 64 bits, so the narrowing to int cannot overflow.
  const auto readCount = [&](const char* key, int& out) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_number_integer() && it->get<std::int64_t>() > 0 && it->get<std::int64_t>() <= 1'000'000) {
      out = it->get<int>();
    } else {
      Log::Error("AudioClip.FromJson(): the clip \"{}\" has the {} {}, which is no count; {} is kept", clip->name_, key,
                 JsonExcerpt(*it), out);
    }
  };
  readCount("channels", clip->channels_);
  readCount("frequency", clip->frequency_);
  return world.AdoptAsset(std::move(clip));
}

void AudioClip::RegisterReflection() {
  ClassDB::Class<AudioClip, Object>("AudioClip")
      .Field("name", &AudioClip::name_)
      .Field("length", &AudioClip::length_)
      .Field("channels", &AudioClip::channels_)
      .Field("frequency", &AudioClip::frequency_);
}

}  // namespace engine
