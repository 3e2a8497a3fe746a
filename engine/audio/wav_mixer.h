#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/wav_clip.h"
#include "engine/core/object.h"

namespace engine {

class AudioClip;
class AudioSource;
class World;

// Mixes what the world's audio sources play into stereo float frames: each playing source's clip
// from its play position, at its effective volume (mute and the listener's volume included), its
// pitch stretching the samples, wrapping when it loops and ending at the clip's end when not (the
// clip's length rules, as it does for the source: a file shorter than it is followed by silence,
// one longer is cut); its one-shots beside it. Paused sources, sources that wait on a delayed play and, unless they ignore
// it, every source while the listener is paused, add nothing. Sources are not placed in space.
//
// Mixing is a stream: a voice (a source's clip, or one of its one-shots) that the last mix played
// goes on from where that mix ended, as long as its source's position moved on as far as the
// real time since then says it would at its pitch; otherwise (a new play, a jump, a restart) it
// starts at the position. So sound queued ahead of the frame plays without seams.
//
// The samples of a clip come from <folder>/<clip name>.wav, read on first use (a clip without a
// file plays silent, said once; a broken file is logged once and plays silent), or are given.
class WavMixer {
 public:
  // How far a source's position may stray from where it should be and still count as going on
  // (for clips shorter than 20 times this, a twentieth of the clip).
  static constexpr double kDriftSeconds = 0.002;

  explicit WavMixer(World& world) : world_(world) {}

  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  // The samples a clip of this name plays; null makes it silent.
  void SetSamples(const std::string& clipName, std::shared_ptr<const WavClip> samples);
  // The samples of a clip, read on first use; null when it has none.
  [[nodiscard]] const WavClip* SamplesOf(const AudioClip& clip);

  // Replaces `out` (interleaved left, right) with the next `out.size() / 2` frames at `rate` Hz;
  // `secondsSinceLastMix` is the real time that the sources advanced by since the last mix.
  void Mix(std::span<float> out, int rate, double secondsSinceLastMix);

 private:
  struct Voice {
    ObjectId source;
    ObjectId clip;
    bool main = true;
    double heardAt = 0.0;  // the source's position for this voice when it was last mixed
    double mixedTo = 0.0;  // where that mix ended, in seconds of the clip
    bool matched = false;
  };

  // Where a voice goes on from: the end of its last mix, or `position` for a new one.
  double ContinueFrom(const Voice& now, double position, double pitch, double length, bool loop, double elapsed);
  // Adds the voice to `out`; answers the position (seconds of the clip) where it ended.
  static double MixVoice(std::span<float> out, int rate, const WavClip& samples, double lengthSeconds,
                         double startSeconds, double pitch, float gain, bool loop);

  World& world_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, std::shared_ptr<const WavClip>> samples_;
  std::vector<Voice> last_;
  std::vector<Voice> next_;
};

}  // namespace engine
