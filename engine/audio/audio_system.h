#pragma once

#include <span>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class AudioSource;

// Advances every enabled audio source of the world at step 1 (BeginFrame), by the frame's real
// time, so a sound started during a frame has played that much at the start of the next one.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : WorldSystem(world) {}

  void Add(AudioSource& source);
  void Remove(const AudioSource& source);
  [[nodiscard]] std::size_t sourceCount() const { return sources_.size(); }
  [[nodiscard]] std::span<AudioSource* const> sources() const { return sources_; }

  void BeginFrame() override;

 private:
  std::vector<AudioSource*> sources_;  // enabled sources, in the order they were enabled
};

}  // namespace engine
