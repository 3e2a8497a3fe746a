/*
 * Builds animation clips from JSON and keeps their curves, events and length consistent as they
 * are edited. FromJson parses the text, then lets ReadClipValues, ReadCurve and ReadEvent check
 * each part; the last two answer null on success or a phrase that the caller puts into its warning
 * before skipping the entry. Accepted entries go through SetCurve and SetEvents, the same methods
 * code uses. Two pairs of members have to change together: curves_ with curveIndex_, and events_
 * with calls_. A change to the curves also raises revision_, and added curves and events can only
 * lengthen the clip.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/animation_property.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/resources/content_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

// One table serves both spellings of a wrap mode, so a mode added here can be read by name and by
// number.
struct WrapName {
  const char* name;
  WrapMode mode;
};
constexpr WrapName kWrapNames[] = {{"Default", WrapMode::Default}, {"Once", WrapMode::Once},
                                   {"Clamp", WrapMode::Clamp},     {"Loop", WrapMode::Loop},
                                   {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};

// A wrap mode by name or by number; false when the entry is neither.
bool ReadWrapMode(const Json& value, WrapMode* out) {
  // Only integer JSON numbers are compared, so 1.0 matches no mode even where 1 does. out is
  // untouched when nothing matches, which lets callers keep their default.
  for (const WrapName& w : kWrapNames) {
    if ((value.is_string() && value.get_ref<const std::string&>() == w.name) ||
        (value.is_number_integer() && value.get<long long>() == static_cast<long long>(w.mode))) {
      *out = w.mode;
      return true;
    }
  }
  return false;
}

// Strings and booleans are refused, not converted, and out is written only on success.
bool ReadFinite(const Json& value, float* out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // The range is tested in double, before narrowing: 1e39 is a finite double but lies beyond the
  // largest float, about 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(d);
  return true;
}

bool ReadVector3(const Json& value, Vector3* out) {
  if (!value.is_array() || value.size() != 3) return false;
  // Read into a local first, so a bad third number does not leave out half changed.
  Vector3 v{0.0f};
  for (int i = 0; i < 3; ++i) {
    if (!ReadFinite(value[static_cast<std::size_t>(i)], &v[i])) return false;
  }
  *out = v;
  return true;
}

// Accepts [time, value], [time, value, in, out] or an object with at least time and value. key is
// written only when the whole entry is good.
bool ReadKey(const Json& entry, Keyframe* key) {
  Keyframe k;
  if (entry.is_array()) {
    // Three numbers are refused, because they would give one tangent without the other.
    if (entry.size() != 2 && entry.size() != 4) return false;
    float parts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < entry.size(); ++i) {
      if (!ReadFinite(entry[i], &parts[i])) return false;
    }
    // Parts that were not given stay 0, so [1, 2] becomes time 1, value 2 and two flat tangents.
    k = Keyframe{parts[0], parts[1], parts[2], parts[3]};
  } else if (entry.is_object()) {
    const auto time = entry.find("time");
    const auto value = entry.find("value");
    if (time == entry.end() || value == entry.end() || !ReadFinite(*time, &k.time) || !ReadFinite(*value, &k.value)) {
      return false;
    }
    // A tangent may be left out, but one that is present and not a finite number refuses the whole
    // key.
    if (const auto in = entry.find("inTangent"); in != entry.end() && !ReadFinite(*in, &k.inTangent)) return false;
    if (const auto out = entry.find("outTangent"); out != entry.end() && !ReadFinite(*out, &k.outTangent)) return false;
  } else {
    return false;
  }
  *key = k;
  return true;
}

// Straight segments: each key's tangents are the slopes of the segments beside it (a key that
// starts or ends the curve uses its one segment's slope on both sides).
std::vector<Keyframe> WithLinearTangents(const std::vector<Keyframe>& sorted) {
  // Needs keys in time order. For (0, 0), (1, 2), (3, 2) the segment slopes are 2 and 0, so the
  // first key gets 2 and 2, the middle one 2 in and 0 out, and the last 0 and 0. A single key gets
  // 0 on both sides.
  std::vector<Keyframe> keys = sorted;
  auto slope = [&](std::size_t a, std::size_t b) {
    const float span = keys[b].time - keys[a].time;
    // Two keys at the same time have no slope, so 0 is used instead of dividing by zero.
    return span > 0.0f ? (keys[b].value - keys[a].value) / span : 0.0f;
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const float in = i > 0 ? slope(i - 1, i) : (keys.size() > 1 ? slope(0, 1) : 0.0f);
    const float out = i + 1 < keys.size() ? slope(i, i + 1) : in;
    keys[i].inTangent = in;
    keys[i].outTangent = out;
  }
  return keys;
}

// Infinite tangents on both sides stand for a held value, and replace tangents given with the
// keys.
std::vector<Keyframe> WithStepTangents(std::vector<Keyframe> keys) {
  for (Keyframe& k : keys) {
    k.inTangent = std::numeric_limits<float>::infinity();
    k.outTangent = std::numeric_limits<float>::infinity();
  }
  return keys;
}

// Answers null both for a missing member and for one that is not a string, so callers that must
// tell these apart ask contains() first. The pointer reaches into the JSON document and lasts only
// as long as it does.
const std::string* StringMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Why the curve entry cannot be used, or null when it was read.
const char* ReadCurve(const Json& entry, AnimationClipCurve* out, std::size_t* badKeys) {
  // On failure out may already be partly filled, so the caller has to discard it.
  if (!entry.is_object()) return "is not an object";
  const std::string* property = StringMember(entry, "property");
  if (!property || property->empty()) return "has no \"property\"";
  out->property = *property;
  if (entry.contains("path")) {
    const std::string* path = StringMember(entry, "path");
    if (!path) return "has a \"path\" that is not a string";
    out->path = *path;
  }
  // Set before the check below, so a curve without a type drives the Transform, while an empty or
  // non-string type is an error.
  out->type = std::string(kTransformType);
  if (entry.contains("type")) {
    const std::string* type = StringMember(entry, "type");
    if (!type || type->empty()) return "has a \"type\" that is not a class name";
    out->type = *type;
  }
  const auto keys = entry.find("keys");
  if (keys == entry.end() || !keys->is_array()) return "has no \"keys\" array";
  std::vector<Keyframe> read;
  for (const Json& k : *keys) {
    Keyframe key;
    if (ReadKey(k, &key)) {
      read.push_back(key);
    } else {
      // A bad key costs only itself; the curve is refused only if no key is left.
      ++*badKeys;
    }
  }
  if (read.empty()) return "has no usable key";
  std::string interpolation = "linear";
  if (entry.contains("interpolation")) {
    const std::string* name = StringMember(entry, "interpolation");
    if (!name || (*name != "linear" && *name != "constant" && *name != "hermite")) {
      return "has an \"interpolation\" other than \"linear\", \"constant\" or \"hermite\"";
    }
    interpolation = *name;
  }
  // The slopes below need neighbours in time order, so the keys go through a curve first and are
  // taken back from its Keys().
  AnimationCurve sorted(std::move(read));
  if (interpolation == "linear") {
    sorted = AnimationCurve(WithLinearTangents(sorted.Keys()));
  } else if (interpolation == "constant") {
    sorted = AnimationCurve(WithStepTangents(sorted.Keys()));
  }
  // Only a scratch variable: without an entry in the JSON the curve keeps its own default wrap
  // modes. They are set after the tangents, because the assignments above replace the whole curve
  // and would lose them.
  WrapMode wrap = WrapMode::ClampForever;
  if (const auto pre = entry.find("preWrapMode"); pre != entry.end()) {
    if (!ReadWrapMode(*pre, &wrap)) return "has an unknown \"preWrapMode\"";
    sorted.SetPreWrapMode(wrap);
  }
  if (const auto post = entry.find("postWrapMode"); post != entry.end()) {
    if (!ReadWrapMode(*post, &wrap)) return "has an unknown \"postWrapMode\"";
    sorted.SetPostWrapMode(wrap);
  }
  out->curve = std::move(sorted);
  return nullptr;
}

const char* ReadEvent(const Json& entry, const AnimationClip::ObjectResolver& resolve, AnimationEvent* out) {
  if (!entry.is_object()) return "is not an object";
  const auto time = entry.find("time");
  // Stricter than AddEvent, which takes any finite time, negative ones included.
  if (time == entry.end() || !ReadFinite(*time, &out->time) || out->time < 0.0f) {
    return "has no \"time\" of 0 or more";
  }
  const std::string* function = StringMember(entry, "functionName");
  if (!function || function->empty()) return "has no \"functionName\"";
  out->functionName = *function;
  // Counts the parameters given. Each one overwrites the parameter kind, which does no harm
  // because an entry with more than one is refused below.
  int parameters = 0;
  if (const auto f = entry.find("floatParameter"); f != entry.end()) {
    if (!ReadFinite(*f, &out->floatParameter)) return "has a \"floatParameter\" that is not a number";
    out->parameter = AnimationEventParameter::Float;
    ++parameters;
  }
  if (const auto i = entry.find("intParameter"); i != entry.end()) {
    // Compared as long long before the cast, so 3000000000 is refused instead of wrapping to a
    // negative int.
    if (!i->is_number_integer() || i->get<long long>() < std::numeric_limits<int>::min() ||
        i->get<long long>() > std::numeric_limits<int>::max()) {
      return "has an \"intParameter\" that is not a 32-bit integer";
    }
    out->intParameter = static_cast<int>(i->get<long long>());
    out->parameter = AnimationEventParameter::Int;
    ++parameters;
  }
  if (entry.contains("stringParameter")) {
    const std::string* s = StringMember(entry, "stringParameter");
    if (!s) return "has a \"stringParameter\" that is not a string";
    out->stringParameter = *s;
    out->parameter = AnimationEventParameter::String;
    ++parameters;
  }
  if (entry.contains("objectReferenceParameter")) {
    const std::string* name = StringMember(entry, "objectReferenceParameter");
    if (!name) return "has an \"objectReferenceParameter\" that is not a name";
    // With no resolver the object counts as not found, so an event that names one is skipped.
    Object* object = resolve ? resolve(*name) : nullptr;
    if (!object) return "names an \"objectReferenceParameter\" that was not found";
    out->objectReferenceParameter = Ref<Object>(object);
    out->parameter = AnimationEventParameter::Object;
    ++parameters;
  }
  if (parameters > 1) return "has more than one parameter";
  if (entry.contains("messageOptions")) {
    const std::string* options = StringMember(entry, "messageOptions");
    if (options && *options == "RequireReceiver") {
      out->messageOptions = SendMessageOptions::RequireReceiver;
    } else if (options && *options == "DontRequireReceiver") {
      out->messageOptions = SendMessageOptions::DontRequireReceiver;
    } else {
      return "has a \"messageOptions\" other than \"RequireReceiver\" or \"DontRequireReceiver\"";
    }
  }
  return nullptr;
}

// A bad value here does not stop the clip from loading; it is logged and the member keeps its
// default.
void ReadClipValues(const Json& root, AnimationClip& clip) {
  if (const auto f = root.find("frameRate"); f != root.end()) {
    float rate = 0.0f;
    if (ReadFinite(*f, &rate) && rate > 0.0f) {
      clip.frameRate = rate;
    } else {
      Log::Warning("AnimationClip.FromJson(): clip \"{}\" has a \"frameRate\" that is not a positive number; kept {}",
                   clip.name(), clip.frameRate);
    }
  }
  if (const auto w = root.find("wrapMode"); w != root.end() && !ReadWrapMode(*w, &clip.wrapMode)) {
    Log::Warning("AnimationClip.FromJson(): clip \"{}\" has an unknown \"wrapMode\"; kept Default", clip.name());
  }
  if (const auto l = root.find("legacy"); l != root.end()) {
    if (l->is_boolean()) {
      clip.legacy = l->get<bool>();
    } else {
      Log::Warning("AnimationClip.FromJson(): clip \"{}\" has a \"legacy\" that is not true or false; kept true",
                   clip.name());
    }
  }
  if (const auto b = root.find("localBounds"); b != root.end()) {
    // Either part may be left out. Both are read into a local, so a good centre with a bad size
    // changes nothing. contains() comes before each [], which on a const JSON object requires the
    // key to exist.
    AnimationBounds bounds;
    const bool ok = b->is_object() && (!b->contains("center") || ReadVector3((*b)["center"], &bounds.center)) &&
                    (!b->contains("size") || ReadVector3((*b)["size"], &bounds.size));
    if (ok) {
      clip.localBounds = bounds;
    } else {
      Log::Warning("AnimationClip.FromJson(): clip \"{}\" has \"localBounds\" that are not a centre and a size of "
                   "three numbers each; kept empty bounds",
                   clip.name());
    }
  }
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const ObjectResolver& resolve) {
  const auto document = ParseContentJson(text, nullptr);
  if (!document || !document->is_object()) {
    Log::Error("AnimationClip.FromJson(): the text is not a JSON object; no clip was made");
    return nullptr;
  }
  const Json& root = *document;
  auto clip = std::make_unique<AnimationClip>();
  // Read first because the warnings that follow quote the name.
  if (const std::string* name = StringMember(root, "name")) {
    clip->name_ = *name;
  } else {
    Log::Warning("AnimationClip.FromJson(): the clip has no \"name\"; it is named \"\"");
  }
  ReadClipValues(root, *clip);

  if (const auto curves = root.find("curves"); curves != root.end()) {
    if (!curves->is_array()) {
      Log::Warning("AnimationClip.FromJson(): clip \"{}\" has \"curves\" that are not an array; skipped", clip->name_);
    } else {
      for (std::size_t i = 0; i < curves->size(); ++i) {
        AnimationClipCurve curve;
        std::size_t badKeys = 0;
        if (const char* why = ReadCurve((*curves)[i], &curve, &badKeys)) {
          Log::Warning("AnimationClip.FromJson(): clip \"{}\" curve {} {}; skipped", clip->name_, i, why);
          continue;
        }
        if (badKeys > 0) {
          Log::Warning("AnimationClip.FromJson(): clip \"{}\" curve {} has {} keys that are not a time and a value; "
                       "they were skipped",
                       clip->name_, i, badKeys);
        }
        // Goes through SetCurve, so a later entry with the same path, type and property replaces
        // the earlier one, and an unknown Transform property is refused there.
        clip->SetCurve(curve.path, curve.type, curve.property, std::move(curve.curve));
      }
    }
  }

  if (const auto events = root.find("events"); events != root.end()) {
    if (!events->is_array()) {
      Log::Warning("AnimationClip.FromJson(): clip \"{}\" has \"events\" that are not an array; skipped", clip->name_);
    } else {
      std::vector<AnimationEvent> read;
      read.reserve(events->size());
      for (std::size_t i = 0; i < events->size(); ++i) {
        AnimationEvent event;
        if (const char* why = ReadEvent((*events)[i], resolve, &event)) {
          Log::Warning("AnimationClip.FromJson(): clip \"{}\" event {} {}; skipped", clip->name_, i, why);
          continue;
        }
        read.push_back(std::move(event));
      }
      clip->SetEvents(std::move(read));
    }
  }

  // Has to follow the curves and events, which raise length_ to their last time. With a last key
  // at 2 and a length of 1 the clip ends up 1 long; read earlier, the 1 would be raised to 2.
  if (const auto l = root.find("length"); l != root.end()) {
    float length = 0.0f;
    if (ReadFinite(*l, &length) && length >= 0.0f) {
      clip->length_ = length;
    } else {
      Log::Warning("AnimationClip.FromJson(): clip \"{}\" has a \"length\" that is not a number of 0 or more; "
                   "kept {} (its last key or event)",
                   clip->name_, clip->length_);
    }
  }
  return clip;
}

// May make the clip shorter than its last key or event. A curve or event added later extends it
// again if its last time is beyond the new length.
void AnimationClip::SetLength(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Error("AnimationClip.SetLength(): {} is not a length; \"{}\" keeps {}", seconds, name_, length_);
    return;
  }
  length_ = seconds;
}

void AnimationClip::SetCurve(std::string_view path, std::string_view type, std::string_view property,
                             AnimationCurve curve) {
  // Only Transform names can be checked here, as they form a fixed set; properties of other
  // classes are checked when the bindings find the component.
  if (type == kTransformType) {
    AnimatedProperty kind;
    int channel = 0;
    if (!ParseTransformProperty(property, &kind, &channel)) {
      Log::Error("AnimationClip.SetCurve(): \"{}\" is no Transform property; clip \"{}\" ignored the curve", property,
                 name_);
      return;
    }
  }
  std::string key = CurveKey(path, type, property);
  const auto same = curveIndex_.find(key);
  // Raised for additions, replacements and removals alike, even for the removal of a binding that
  // does not exist. A refused Transform property returns earlier and leaves it alone.
  ++revision_;
  if (curve.length() == 0) {
    if (same == curveIndex_.end()) return;
    // Keeps the order of the remaining curves. length_ is not shortened, even if the removed curve
    // was the longest.
    curves_.erase(curves_.begin() + static_cast<std::ptrdiff_t>(same->second));
    // Removal is rare (code clearing a binding); the positions after it moved, so they are counted again.
    curveIndex_.clear();
    for (std::size_t i = 0; i < curves_.size(); ++i) {
      curveIndex_.emplace(CurveKey(curves_[i].path, curves_[i].type, curves_[i].property), i);
    }
    return;
  }
  // Has to be read before the curve is moved away below. The last key is taken as the latest.
  length_ = std::max(length_, curve.Keys().back().time);
  if (same != curveIndex_.end()) {
    curves_[same->second].curve = std::move(curve);
    return;
  }
  // The size before the push is the position the new curve will get: with three curves stored, it
  // is 3.
  curveIndex_.emplace(std::move(key), curves_.size());
  curves_.push_back(AnimationClipCurve{std::string(path), std::string(type), std::string(property), std::move(curve)});
}

void AnimationClip::ClearCurves() {
  curves_.clear();
  curveIndex_.clear();
  // Slots are matched to curves by position, so bindings made for the old list have to be made
  // again. Length and events stay.
  ++revision_;
}

std::string AnimationClip::CurveKey(std::string_view path, std::string_view type, std::string_view property) {
  // A NUL cannot end a name read from content, so the parts cannot run into each other.
  std::string key;
  // The 2 is for the separators. Without them, path a with type bc and path ab with type c would
  // give the same key.
  key.reserve(path.size() + type.size() + property.size() + 2);
  key.append(path).push_back('\0');
  key.append(type).push_back('\0');
  key.append(property);
  return key;
}

// Shared by AddEvent and SetEvents; method is only the name shown in the log.
bool AnimationClip::RefusesEvent(const AnimationEvent& event, std::string_view method) const {
  if (std::isfinite(event.time) && !event.functionName.empty()) return false;
  Log::Error("AnimationClip.{}(): an event needs a finite time and a function name; clip \"{}\" skipped it", method,
             name_);
  return true;
}

// upper_bound finds the first later event, so one added at time 1 to events at 0, 1, 1, 2 goes to
// index 3, behind its equals.
void AnimationClip::AddEvent(const AnimationEvent& event) {
  if (RefusesEvent(event, "AddEvent")) return;
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  // Taken before the insert, which invalidates the iterator; calls_ needs the same index so that
  // EventMethod and EventArgument match events().
  const auto index = at - events_.begin();
  events_.insert(at, event);
  calls_.insert(calls_.begin() + index, EventCall{Name(event.functionName), event.Argument()});
  length_ = std::max(length_, event.time);
}

// Replaces the old events, but length_ can only grow: a list that ends earlier leaves it as it
// was.
void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  events_.clear();
  calls_.clear();
  // Sorted once rather than inserted one by one, which would move the list for every event of a
  // clip listed out of time order.
  std::erase_if(events, [this](const AnimationEvent& e) { return RefusesEvent(e, "SetEvents"); });
  // Has to be stable, so events at one time keep the order they were given in, as with AddEvent.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  calls_.reserve(events.size());
  // Runs after the sort, so calls_ gets the same order as the events, and before they are moved
  // into events_.
  for (const AnimationEvent& e : events) {
    calls_.push_back(EventCall{Name(e.functionName), e.Argument()});
    length_ = std::max(length_, e.time);
  }
  events_ = std::move(events);
}

// Registers only the plain public members. Length, curves and events are not fields here and
// change through the methods that keep the index, calls and revision in step.
void RegisterAnimationClipClass() {
  ClassDB::Class<AnimationClip, Object>("AnimationClip")
      .Field("frameRate", &AnimationClip::frameRate)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("legacy", &AnimationClip::legacy)
      .Field("localBounds", &AnimationClip::localBounds);
}

}  // namespace engine
