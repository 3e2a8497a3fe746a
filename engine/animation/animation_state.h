#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/animation/wrap_mode.h"
#include "engine/core/ref.h"

namespace engine {

class Animation;
class AnimationClip;
class Transform;

// An event crossed by a state's time during one evaluation: events()[index] of `clip`.
struct AnimationEventHit {
  Ref<AnimationClip> clip;
  std::uint32_t index = 0;
};

// One named state of an Animation: where its clip stands and how much it counts. Owned by its
// Animation (stable address while the state exists); hold an AnimationStateRef across frames.
//
// Time is seconds into the clip, unwrapped: a looping or clamp-forever state's time keeps growing
// (normalised time passes 1). Writes (time, weight, speed...) take effect at the next evaluation
// (step 6, or Sample()). A playing state's time written forward moves it as its speed would (the
// events between fire); a time written backward, or while the state is not playing, or before its
// first evaluation since it started, places it there and fires nothing on the way.
class AnimationState {
 public:
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Playing. Enabling starts the state from its current time; disabling pauses it there (Stop
  // rewinds).
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  [[nodiscard]] float time() const { return static_cast<float>(time_); }
  // A non-finite time is logged and ignored.
  void SetTime(float seconds);
  // Time over the clip's length (0 for a clip of no length).
  [[nodiscard]] float normalizedTime() const;
  void SetNormalizedTime(float normalized);

  [[nodiscard]] float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  [[nodiscard]] float normalizedSpeed() const;
  void SetNormalizedSpeed(float normalizedSpeed);

  // Cancels a fade of this state.
  [[nodiscard]] float weight() const { return weight_; }
  void SetWeight(float weight);

  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  [[nodiscard]] WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  [[nodiscard]] AnimationBlendMode blendMode() const { return blendMode_; }
  void SetBlendMode(AnimationBlendMode mode) { blendMode_ = mode; }

  // The clip's length in seconds (0 once the clip is gone).
  [[nodiscard]] float length() const;
  [[nodiscard]] AnimationClip* clip() const { return clip_.Get(); }
  [[nodiscard]] const std::string& name() const { return name_; }
  // A copy made by PlayQueued or CrossFadeQueued; it leaves its animation once it stops.
  [[nodiscard]] bool isQueuedClone() const { return queuedClone_; }
  // A queued copy still waiting for the others of its layer to end.
  [[nodiscard]] bool isWaitingInQueue() const { return waiting_; }

  // Restricts the state to the given transforms (with their descendants when recursive); a state
  // with none drives every property of its clip.
  void AddMixingTransform(Transform* transform, bool recursive = true);
  void RemoveMixingTransform(Transform* transform);
  [[nodiscard]] bool Drives(const Transform* target) const;

 private:
  friend class Animation;
  friend class AnimationStateRef;
  struct MixingTransform {
    Ref<Transform> transform;
    bool recursive = true;
  };

  AnimationState(std::string name, AnimationClip* clip, std::uint64_t serial);

  // Where the pose is read: the time folded by the wrap mode into a clip of that length.
  [[nodiscard]] double SampleTime(double length) const;
  // Default and Once play once.
  [[nodiscard]] bool PlaysOnce() const;
  void Start();
  void Halt();
  void FadeTo(float target, float seconds, bool stopWhenFaded);
  // Moves the fade and the time by `dt` seconds of game time, appends the events crossed, and
  // marks the state to finish when a once state reaches its end or a fade-out ends.
  void Advance(double dt, double rateScale, std::vector<AnimationEventHit>& events);
  void CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom,
                     std::vector<AnimationEventHit>& events) const;

  std::string name_;
  Ref<AnimationClip> clip_;
  std::uint64_t serial_ = 0;
  bool enabled_ = false;
  double time_ = 0.0;
  float speed_ = 1.0f;
  float weight_ = 1.0f;
  int layer_ = 0;
  WrapMode wrapMode_ = WrapMode::Default;
  AnimationBlendMode blendMode_ = AnimationBlendMode::Blend;
  std::vector<MixingTransform> mixing_;

  // Events fire over (cursor_, time_] at the next evaluation, from cursor_ itself when fresh_.
  double cursor_ = 0.0;
  bool fresh_ = true;
  bool startedSinceEvaluation_ = false;
  bool finishPending_ = false;

  bool fading_ = false;
  bool stopWhenFaded_ = false;
  float fadeTarget_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second

  bool queuedClone_ = false;
  bool waiting_ = false;
  bool queuedCrossFade_ = false;
  float queuedFadeLength_ = 0.0f;
  PlayMode queuedPlayMode_ = PlayMode::StopSameLayer;

  // Binding slot of each curve of the clip (-1: not bound), for the clip revision bound.
  std::vector<int> slots_;
  std::uint64_t boundRevision_ = 0;
  bool bound_ = false;
};

}  // namespace engine
