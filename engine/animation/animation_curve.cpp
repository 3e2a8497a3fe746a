/*
 * Stores float keyframes and reads a value between them. Evaluate folds the time into the key
 * range through WrapTime, finds the neighbouring keys by binary search and blends them with
 * Hermite. That search needs finite times in ascending order, which the constructor, AddKey and
 * MoveKey keep up. The static factories go through the constructor as well.
 */
#include "engine/animation/animation_curve.h"

#include "engine/core/class_db.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// x modulo length into [0, length), for negative x too.
float Repeat(float x, float length) { return x - std::floor(x / length) * length; }

// Tangents are slopes per second while p runs from 0 to 1, hence the scaling by span, which must
// be above 0. Keys (0, 0) and (2, 4) with tangents of 2, read at 0.5, give p = 0.25 and 0.5625 +
// 0.625 - 0.1875 = 1.
float Hermite(const Keyframe& left, const Keyframe& right, float time) {
  const float span = right.time - left.time;
  // Has to precede the blend: at p = 0 an infinite tangent times a zero weight would be NaN.
  if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) return left.value;
  const float p = (time - left.time) / span;
  const float p2 = p * p;
  const float p3 = p2 * p;
  const float h00 = 2.0f * p3 - 3.0f * p2 + 1.0f;
  const float h10 = p3 - 2.0f * p2 + p;
  const float h01 = -2.0f * p3 + 3.0f * p2;
  const float h11 = p3 - p2;
  return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // A NaN time compares false with everything, which would break the ordering that the sort needs.
  const auto bad = std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return !std::isfinite(k.time); });
  if (bad != keys.end()) {
    Log::Error("AnimationCurve.AnimationCurve(): {} keys have no finite time, skipped", keys.end() - bad);
    keys.erase(bad, keys.end());
  }
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float t = WrapTime(time);
  // The negated comparison also catches a NaN time, which reads the last value. Past this line a
  // key later than t exists, so the search cannot answer end().
  if (!(t < keys_.back().time)) return keys_.back().value;
  if (t < keys_.front().time) return keys_.front().value;
  // The first key after t; the key before it starts the segment, so the segment is never empty.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t, 0.0f, 0.0f, 0.0f}, EarlierKey);
  return Hermite(*(right - 1), *right, t);
}

float AnimationCurve::WrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float range = last - first;
  WrapMode mode;
  if (time < first) {
    mode = preWrapMode_;
  } else if (time > last) {
    mode = postWrapMode_;
  } else {
    return time;
  }
  if (range > 0.0f && mode == WrapMode::Loop) return first + Repeat(time - first, range);
  if (range > 0.0f && mode == WrapMode::PingPong) {
    const float x = Repeat(time - first, 2.0f * range);
    return first + (x > range ? 2.0f * range - x : x);
  }
  return time < first ? first : last;
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
  // After every key at or before its time, so equal times keep their order. The index is taken
  // before inserting: the insertion may move the storage.
  const auto index = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey) - keys_.begin();
  keys_.insert(keys_.begin() + index, key);
  return static_cast<int>(index);
}

bool AnimationCurve::HasKeyAt(float time, std::size_t except) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (i != except && keys_[i].time == time) return true;
  }
  return false;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) {
    Log::Error("AnimationCurve.AddKey(): the key's time is not finite, no key added");
    return -1;
  }
  // The size as excepted index leaves no key out of the check.
  if (HasKeyAt(key.time, keys_.size())) return -1;
  return InsertSorted(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) {
    Log::Error("AnimationCurve.MoveKey(): index {} is outside the {} keys, nothing moved", index, length());
    return -1;
  }
  const auto at = static_cast<std::size_t>(index);
  Keyframe moved = key;
  // Checked before the erase, while index still names the key to leave out. Only the time falls
  // back; the new value and tangents are kept.
  if (!std::isfinite(moved.time) || HasKeyAt(moved.time, at)) moved.time = keys_[at].time;
  keys_.erase(keys_.begin() + index);
  return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) {
    Log::Error("AnimationCurve.RemoveKey(): index {} is outside the {} keys, nothing removed", index, length());
    return;
  }
  keys_.erase(keys_.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
  // Ends given in reverse work too: both differences change sign, so the slope is the same, and
  // the constructor sorts the keys.
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
  return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

void RegisterAnimationCurveTypes() {
  ClassDB::Record<Keyframe>("Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
  ClassDB::Record<AnimationCurve>("AnimationCurve")
      .Field("keys", &AnimationCurve::keys_)
      .Field("preWrapMode", &AnimationCurve::preWrapMode_)
      .Field("postWrapMode", &AnimationCurve::postWrapMode_);
}

}  // namespace engine
