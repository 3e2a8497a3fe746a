#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/wrap_mode.h"
#include "engine/core/name.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace engine {

// One animated property: the object at `path` below the animated object ("" is the object itself,
// "Child/Grand" a descendant), the component class named `type` ("Transform" or a reflected
// component class) and the property:
// - Transform: "localPosition.x|y|z", "localRotation.x|y|z|w" (a quaternion, normalised when
//   written), "localEulerAngles.x|y|z" (degrees), "localScale.x|y|z";
// - a reflected field of kind float, double or int (rounded to the nearest), bool (any non-zero
//   value is true), "field.r|g|b|a" of a Color, "field.x|y|z|w" of a vector;
// - "enabled" of any Behaviour (its enabled flag, through SetEnabled, so its hooks run).
// Channels a clip does not animate keep the values they have.
struct AnimationClipCurve {
  std::string path;
  std::string type;
  std::string property;
  AnimationCurve curve;
};

// A clip of the classic named-state animation: curves bound to properties, events, a length and a
// wrap mode. An engine asset (adopt it into the world; animations hold it by Ref).
//
// Content format (AnimationClip::FromJson):
//   {"name": "Blink", "length": 1.0, "frameRate": 30, "wrapMode": "Loop", "legacy": true,
//    "localBounds": {"center": [0, 0, 0], "size": [1, 1, 1]},
//    "curves": [{"path": "Body", "type": "MeshRenderer", "property": "enabled",
//                "interpolation": "constant", "keys": [[0, 1], [0.5, 0]]},
//               {"path": "", "type": "Transform", "property": "localPosition.x",
//                "keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, [1, 2]],
//                "interpolation": "hermite", "preWrapMode": "ClampForever", "postWrapMode": "Loop"}],
//    "events": [{"time": 0.5, "functionName": "PrepareShot", "intParameter": 1},
//               {"time": 1.0, "functionName": "Done", "messageOptions": "DontRequireReceiver"}]}
// Only "name" is expected; "length" defaults to the latest key or event time, "wrapMode" to
// Default (by name or number), "type" to "Transform". A key is [time, value], [time, value, in,
// out] or an object. "interpolation": "linear" (the default: straight segments), "constant" (each
// key holds until the next) or "hermite" (the keys' own tangents, 0 when left out). An event takes
// at most one of "floatParameter", "intParameter", "stringParameter", "objectReferenceParameter"
// (a name the caller's resolver turns into an object). Bad entries are logged and skipped; bad
// values logged and defaulted.
class AnimationClip final : public Object {
 public:
  // Finds the object an event's "objectReferenceParameter" names; null when there is none.
  using ObjectResolver = std::function<Object*(std::string_view name)>;

  AnimationClip() = default;
  explicit AnimationClip(std::string name) : name_(std::move(name)) {}

  // Text that is not a JSON object is logged and answers null.
  [[nodiscard]] static std::unique_ptr<AnimationClip> FromJson(std::string_view text,
                                                               const ObjectResolver& resolve = {});

  [[nodiscard]] const std::string& GetName() const override { return name_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Seconds. Adding a curve or an event extends it to cover their last time; SetLength sets it.
  [[nodiscard]] float length() const { return length_; }
  // A negative or non-finite length is logged and the length is kept.
  void SetLength(float seconds);

  // Adds, or replaces the curve bound to the same path, type and property. An empty curve removes
  // that binding. A Transform property that is no Transform channel is logged and ignored.
  void SetCurve(std::string_view path, std::string_view type, std::string_view property, AnimationCurve curve);
  void ClearCurves();
  [[nodiscard]] const std::vector<AnimationClipCurve>& curves() const { return curves_; }
  [[nodiscard]] bool empty() const { return curves_.empty(); }

  // Kept in time order (events at one time in the order added). An event without a function name
  // or with a non-finite time is logged and skipped.
  void AddEvent(const AnimationEvent& event);
  // Replaces the events, as adding them one by one would, in time O(N log N).
  void SetEvents(std::vector<AnimationEvent> events);
  [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }
  // The interned method name and boxed argument of events()[index], made once when it was added.
  [[nodiscard]] Name EventMethod(std::size_t index) const { return calls_[index].method; }
  [[nodiscard]] const Value& EventArgument(std::size_t index) const { return calls_[index].argument; }

  // Changes whenever the curves change; animations re-bind a clip whose revision moved.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }

  float frameRate = 60.0f;
  WrapMode wrapMode = WrapMode::Default;
  bool legacy = true;
  AnimationBounds localBounds;

 private:
  struct EventCall {
    Name method;
    Value argument;
  };

  // The key of curveIndex_ for a binding.
  [[nodiscard]] static std::string CurveKey(std::string_view path, std::string_view type, std::string_view property);
  // Logs and answers true for an event that cannot be kept.
  [[nodiscard]] bool RefusesEvent(const AnimationEvent& event, std::string_view method) const;

  std::string name_;
  float length_ = 0.0f;
  std::vector<AnimationClipCurve> curves_;
  // Position in curves_ of each binding, so that a clip of many curves loads in time proportional
  // to their number.
  std::unordered_map<std::string, std::size_t> curveIndex_;
  std::vector<AnimationEvent> events_;
  std::vector<EventCall> calls_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
