/*
 * Moves one clip's playback time and weight forward and reports the events crossed on the way.
 * Time is kept unwrapped; SampleTime folds it for reading a pose, and CollectEvents works out
 * which runs of the clip a step touched. cursor_ marks how far events have been handled, so
 * setters that move the time decide whether to move it too. Advance then handles the stretch from
 * cursor_ to the new time and brings both together. Endings are only marked in finishPending_
 * here.
 */
#include "engine/animation/animation_state.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clips shorter than this do not loop: their events fire once per play.
constexpr double kShortestLoop = 1e-6;
// A single step crossing more loops than this fires the events of the first ones only.
constexpr long long kMostLoopsPerStep = 1000;

// Flooring keeps negative times in range: -0.5 with length 2 gives 1.5. The length must not be 0,
// so callers test for short clips first.
double Repeat(double t, double length) { return t - std::floor(t / length) * length; }

}  // namespace

AnimationState::AnimationState(std::string name, AnimationClip* clip, std::uint64_t serial)
    : name_(std::move(name)), clip_(clip), serial_(serial) {}

void AnimationState::SetEnabled(bool enabled) {
  if (enabled) {
    Start();
    return;
  }
  enabled_ = false;
  finishPending_ = false;
  fading_ = false;
}

void AnimationState::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Error("AnimationState.SetTime(): {} is not a time; \"{}\" keeps {}", seconds, name_, time_);
    return;
  }
  const double t = seconds;
  // Moving the cursor along skips the events in between. With the cursor at 1, writing 1.5 leaves
  // it there and the next step fires what lies after 1; writing 0.2 restarts event handling at
  // 0.2, inclusive.
  if (!enabled_ || startedSinceEvaluation_ || t < cursor_) {
    cursor_ = t;
    fresh_ = true;
  }
  time_ = t;
  finishPending_ = false;
}

float AnimationState::normalizedTime() const {
  const float l = length();
  return l > 0.0f ? static_cast<float>(time_ / l) : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalized) { SetTime(normalized * length()); }

float AnimationState::normalizedSpeed() const {
  const float l = length();
  return l > 0.0f ? speed_ / l : 0.0f;
}

void AnimationState::SetNormalizedSpeed(float normalizedSpeed) { speed_ = normalizedSpeed * length(); }

void AnimationState::SetWeight(float weight) {
  weight_ = weight;
  // A fade left running would overwrite this weight at the next Advance.
  fading_ = false;
}

float AnimationState::length() const {
  const AnimationClip* c = clip_.Get();
  return c ? c->length() : 0.0f;
}

void AnimationState::AddMixingTransform(Transform* transform, bool recursive) {
  if (!transform) {
    Log::Error("AnimationState.AddMixingTransform(): no transform given; \"{}\" is unchanged", name_);
    return;
  }
  for (MixingTransform& m : mixing_) {
    if (m.transform == transform) {
      m.recursive = recursive;
      return;
    }
  }
  mixing_.push_back({Ref<Transform>(transform), recursive});
}

void AnimationState::RemoveMixingTransform(Transform* transform) {
  std::erase_if(mixing_, [transform](const MixingTransform& m) { return m.transform == transform; });
}

bool AnimationState::Drives(const Transform* target) const {
  // Only an empty list means no restriction. Entries whose transform is gone match nothing but
  // still count, so a list of just those drives nothing.
  if (mixing_.empty()) return true;
  if (!target) return false;
  for (const MixingTransform& m : mixing_) {
    const Transform* t = m.transform.Get();
    if (t && (t == target || (m.recursive && target->IsChildOf(t)))) return true;
  }
  return false;
}

bool AnimationState::PlaysOnce() const {
  return wrapMode_ == WrapMode::Default || wrapMode_ == WrapMode::Once;
}

// For a clip of 2 seconds, time 3 reads 1 under both Loop and PingPong, while time 5 reads 1 under
// both and 2 under the clamping modes. Time 2 reads 0 under Loop but 2 under PingPong.
double AnimationState::SampleTime(double l) const {
  if (wrapMode_ == WrapMode::Loop) return l > kShortestLoop ? Repeat(time_, l) : 0.0;
  if (wrapMode_ == WrapMode::PingPong) {
    if (l <= kShortestLoop) return 0.0;
    const double m = Repeat(time_, 2.0 * l);
    return m > l ? 2.0 * l - m : m;
  }
  return std::clamp(time_, 0.0, l);
}

void AnimationState::Start() {
  // A state already playing keeps its cursor, so starting it again does not repeat events.
  if (!enabled_) {
    enabled_ = true;
    cursor_ = time_;
    fresh_ = true;
    startedSinceEvaluation_ = true;
  }
  finishPending_ = false;
  waiting_ = false;
}

void AnimationState::Halt() {
  enabled_ = false;
  time_ = 0.0;
  cursor_ = 0.0;
  fresh_ = true;
  startedSinceEvaluation_ = false;
  finishPending_ = false;
  fading_ = false;
  waiting_ = false;
}

void AnimationState::FadeTo(float target, float seconds, bool stopWhenFaded) {
  stopWhenFaded_ = stopWhenFaded;
  // The negated test sends a NaN duration down the immediate path as well.
  if (!(seconds > 0.0f)) {
    weight_ = target;
    fading_ = false;
    if (stopWhenFaded && target <= 0.0f) finishPending_ = true;
    return;
  }
  // The weight reaches the target exactly `seconds` from now, whatever it starts from.
  fadeTarget_ = target;
  // From 0.25 to 1 in 0.5 seconds is a rate of 1.5. A weight already at its target gives rate 0,
  // and the next Advance ends the fade.
  fadeRate_ = (target - weight_) / seconds;
  fading_ = true;
}

void AnimationState::Advance(double dt, double rateScale, std::vector<AnimationEventHit>& events) {
  if (fading_) {
    // Fades run on dt alone; speed and rateScale affect only the time.
    weight_ += static_cast<float>(fadeRate_ * dt);
    if ((fadeRate_ >= 0.0f && weight_ >= fadeTarget_) || (fadeRate_ < 0.0f && weight_ <= fadeTarget_)) {
      weight_ = fadeTarget_;
      fading_ = false;
      if (stopWhenFaded_ && fadeTarget_ <= 0.0f) finishPending_ = true;
    }
  }
  const AnimationClip* c = clip_.Get();
  // Starts from the cursor rather than time_, so a forward SetTime since the last step is covered
  // too.
  const double from = cursor_;
  time_ += dt * speed_ * rateScale;
  // Backward play ends at 0, forward play at the clip's length. A missing clip counts as length 0.
  if (PlaysOnce() && (speed_ < 0.0f ? time_ <= 0.0 : time_ >= (c ? c->length() : 0.0f))) finishPending_ = true;
  // When the time has not moved, fresh_ stays set, so an event exactly at the start still fires
  // once the state moves forward.
  if (time_ > from) {
    if (c) CollectEvents(*c, from, time_, fresh_, events);
    fresh_ = false;
  } else if (time_ < from) {
    fresh_ = false;
  }
  cursor_ = time_;
  startedSinceEvaluation_ = false;
}

void AnimationState::CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom,
                                   std::vector<AnimationEventHit>& events) const {
  const auto& list = clip.events();
  if (list.empty()) return;
  const double l = clip.length();
  // The start is excluded unless includeFrom is set, so an event on the border of two steps fires
  // in the first one only.
  auto crossed = [&](double at) { return (at > from || (includeFrom && at >= from)) && at <= to; };
  auto clipTime = [&](std::size_t i) { return std::clamp(static_cast<double>(list[i].time), 0.0, l); };
  auto hit = [&](std::size_t i) { events.push_back({clip_, static_cast<std::uint32_t>(i)}); };

  const bool loops = wrapMode_ == WrapMode::Loop;
  const bool pingPong = wrapMode_ == WrapMode::PingPong;
  if (l <= kShortestLoop || (!loops && !pingPong)) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (crossed(clipTime(i))) hit(i);
    return;
  }
  // Each k is one run through the clip, starting at k * l. For a looping 2-second clip with an
  // event at 0.5, a step from 1.9 to 4.6 covers runs 0 to 2 and fires at 2.5 and 4.5.
  const long long first = std::max(0LL, static_cast<long long>(std::floor(from / l)));
  long long last = static_cast<long long>(std::floor(to / l));
  if (last - first >= kMostLoopsPerStep) {
    Log::Warning("AnimationState.Advance(): \"{}\" crossed {} loops of its clip in one step; the events of the "
                 "first {} fired",
                 name_, last - first + 1, kMostLoopsPerStep);
    // The caller still moves the cursor to the full new time, so events of the runs cut off here
    // are dropped, not delayed.
    last = first + kMostLoopsPerStep - 1;
  }
  for (long long k = first; k <= last; ++k) {
    const double start = static_cast<double>(k) * l;
    if (loops || k % 2 == 0) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        const double t = clipTime(i);
        // A ping-pong turn at the clip's start was the end of the backward run before.
        if (pingPong && k > 0 && t == 0.0) continue;
        if (crossed(start + t)) hit(i);
      }
    } else {
      // Backward run: later clip times come first; its start is the forward run's end.
      for (std::size_t i = list.size(); i-- > 0;) {
        const double t = clipTime(i);
        // The forward run before already fired this event at the same moment. With length 2, an
        // event at 0.5 fires at 0.5, 3.5 and 4.5, but one at 2 fires at 2 and then at 6.
        if (t == l) continue;
        if (crossed(start + (l - t))) hit(i);
      }
    }
  }
}

}  // namespace engine
