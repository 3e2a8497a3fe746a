#pragma once

#include "engine/animation/wrap_mode.h"

#include <cstddef>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per second); an infinite tangent on either side of a
// segment makes that segment a step that holds its left key's value.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A float curve over time: keys kept sorted by time, cubic Hermite between neighbours. Before the
// first key and after the last, the pre- and post-wrap modes decide: Loop repeats the key range,
// PingPong runs it back and forth, every other mode holds the end value.
// Registers Keyframe and AnimationCurve as records, so scene files can hold curves (keys in time order).
void RegisterAnimationCurveTypes();

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; keys sharing a time are kept in the order given (a jump).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // An empty curve reads 0, a one-key curve its value.
  [[nodiscard]] float Evaluate(float time) const;

  // Inserts in time order and answers the new index, or -1 (nothing added) when a key already has
  // that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  // Replaces the key at index and re-sorts; answers its new index. If another key already has the new
  // time, the old time is kept. A bad index is logged and answers -1.
  int MoveKey(int index, const Keyframe& key);
  // A bad index is logged and nothing is removed.
  void RemoveKey(int index);

  [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
  [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys_; }

  [[nodiscard]] WrapMode PreWrapMode() const { return preWrapMode_; }
  [[nodiscard]] WrapMode PostWrapMode() const { return postWrapMode_; }
  void SetPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
  void SetPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

  // A straight line from (t0, v0) to (t1, v1); equal times give a one-key curve at (t0, v0).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);
  // Flat at both ends (zero tangents), so it starts and ends at rest.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

 private:
  friend void RegisterAnimationCurveTypes();
  int InsertSorted(const Keyframe& key);
  [[nodiscard]] bool HasKeyAt(float time, std::size_t except) const;
  [[nodiscard]] float WrapTime(float time) const;

  std::vector<Keyframe> keys_;
  WrapMode preWrapMode_ = WrapMode::ClampForever;
  WrapMode postWrapMode_ = WrapMode::ClampForever;
};

}  // namespace engine
