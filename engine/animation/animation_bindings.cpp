/*
 * Maps the curves of animation clips to numbered channel slots, finds the transforms, reflected
 * fields and enabled flags behind those slots, and writes float values into them. Bind turns
 * curves into targets and slots, Resolve hands unfound targets to TryResolve, which caches raw
 * pointers, and Write passes driven channels to WriteTarget. Resolve has to run before Write,
 * since it clears the pointers of a component that was freed. unresolved_ counts the targets whose
 * status is Unresolved, so a change of status has to adjust it.
 */
#include "engine/animation/animation_bindings.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <cmath>

namespace engine {
namespace {

// Slot 0 is shared by x, r and every character not listed, which is why Bind also compares the
// letters themselves.
int LetterSlot(char letter) {
  switch (letter) {
    case 'y': case 'g': return 1;
    case 'z': case 'b': return 2;
    case 'w': case 'a': return 3;
    default: return 0;
  }
}

// The property kind a reflected field can be animated as; false for kinds clips cannot drive.
bool FieldKind(TypeKind kind, AnimatedProperty* out) {
  // Writes out only when it answers true, so a refused field leaves target.kind as it was.
  switch (kind) {
    case TypeKind::Float: *out = AnimatedProperty::Float; return true;
    case TypeKind::Double: *out = AnimatedProperty::Double; return true;
    case TypeKind::Int: *out = AnimatedProperty::Int; return true;
    case TypeKind::Bool: *out = AnimatedProperty::Bool; return true;
    case TypeKind::Color: *out = AnimatedProperty::Color; return true;
    case TypeKind::Vector2: *out = AnimatedProperty::Vector2; return true;
    case TypeKind::Vector3: *out = AnimatedProperty::Vector3; return true;
    case TypeKind::Vector4: *out = AnimatedProperty::Vector4; return true;
    default: return false;
  }
}

Vector4 Channels(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 Channels(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// A field's value as four channels (scalars in the first).
Vector4 ReadField(const TypeDesc& type, const void* field) {
  const Value v = type.get(field);
  switch (v.kind()) {
    case Value::Kind::Color: {
      const Color c = v.AsColor();
      return {c.r, c.g, c.b, c.a};
    }
    case Value::Kind::Vector2: return {v.AsVector2(), 0.0f, 0.0f};
    case Value::Kind::Vector3: return Channels(v.AsVector3());
    case Value::Kind::Vector4: return v.AsVector4();
    case Value::Kind::Bool: return {v.AsBool() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    // Numbers of other kinds pass through float here, so a large int is rounded: 16777217 becomes
    // 16777216.
    default: return {static_cast<float>(v.ToNumber()), 0.0f, 0.0f, 0.0f};
  }
}

// Replaces only the components whose bit is set, so undriven channels keep their current value.
// Bits at or above count are ignored: with channels 0b1001 and count 3, only x is taken from
// values.
template <typename V>
V Merge(V current, std::span<const float> values, std::uint8_t channels, int count) {
  for (int c = 0; c < count; ++c)
    if (channels & (1u << c)) current[c] = values[static_cast<std::size_t>(c)];
  return current;
}

}  // namespace

void AnimationBindings::Bind(const AnimationClip& clip, std::vector<int>& slots) {
  slots.clear();
  for (const AnimationClipCurve& curve : clip.curves()) {
    const PropertyPath property = SplitProperty(curve.property);
    std::size_t index = 0;
    while (index < targets_.size() && !(targets_[index].path == curve.path && targets_[index].type == curve.type &&
                                        targets_[index].base == property.base)) {
      ++index;
    }
    if (index == targets_.size()) {
      Target t;
      t.path = curve.path;
      t.type = curve.type;
      t.base = std::string(property.base);
      // The kind of a Transform property follows from its name alone, so it is set here and
      // TryResolve leaves it as it is. A name that does not parse is refused before the target is
      // stored.
      if (t.type == kTransformType) {
        int channel = 0;
        if (!ParseTransformProperty(curve.property, &t.kind, &channel)) {
          slots.push_back(-1);
          continue;
        }
      }
      targets_.push_back(std::move(t));
      // Without this count Resolve would return early and not look for the new target.
      ++unresolved_;
    }
    Target& target = targets_[index];
    const int channel = LetterSlot(property.channel);
    const auto bit = static_cast<std::uint8_t>(1u << channel);
    if ((target.usedChannels & bit) && target.letters[channel] != property.channel) {
      slots.push_back(-1);  // "tint.r" and "tint.x" cannot both be channel 0 of one field
      continue;
    }
    target.letters[channel] = property.channel;
    if (!(target.usedChannels & bit) && target.status == Status::Resolved) {
      // A channel new to a target already found: check it against the target's kind now.
      if (ChannelIndex(target.kind, property.channel) == channel) target.liveChannels |= bit;
    }
    target.usedChannels |= bit;
    // Target 2 with channel 2 gives slot 2 * 4 + 2 = 10. Targets are only appended, so slots
    // handed out earlier keep their meaning.
    slots.push_back(static_cast<int>(index) * kChannels + channel);
  }
}

void AnimationBindings::Resolve(const GameObject& root) {
  for (Target& t : targets_) {
    // A freed component shows as a Ref that no longer reads the pointer stored when it was found.
    // cls and classLooked are kept, so the class is not looked up again.
    if (t.status != Status::Resolved || t.component.Get() == t.resolved) continue;
    t.status = Status::Unresolved;
    t.resolved = nullptr;
    t.transform = nullptr;
    t.field = nullptr;
    ++unresolved_;
  }
  // Tested after the loop above, which may have raised the count.
  if (unresolved_ == 0) return;
  for (Target& t : targets_)
    if (t.status == Status::Unresolved) TryResolve(t, root);
}

// A missing object or component leaves the target Unresolved, so the next Resolve tries again; an
// unknown class, field or unsuitable kind goes to Drop instead.
void AnimationBindings::TryResolve(Target& target, const GameObject& root) {
  Transform* at = target.path.empty() ? root.transform() : root.transform()->Find(target.path);
  if (!at) return;
  const GameObject& object = *at->gameObject();
  Component* component = nullptr;
  if (target.type == kTransformType) {
    component = at;
  } else {
    if (!target.classLooked) {
      target.classLooked = true;
      target.cls = ClassDB::Find(target.type);
      if (!target.cls) {
        Drop(target, root, "names no registered class");
        return;
      }
    }
    component = object.GetComponent(*target.cls);
    if (!component) return;
    void* field = nullptr;
    const ClassInfo& cls = component->GetClass();
    if (const FieldInfo* info = cls.FindField(target.base, cls.SelfOf(component), &field)) {
      if (!FieldKind(info->type->kind, &target.kind) || !field) {
        Drop(target, root, "is a field of a kind clips cannot animate");
        return;
      }
      target.field = field;
      target.fieldType = info->type;
    } else if (target.base == "enabled" && dynamic_cast<Behaviour*>(component)) {
      // Reached only when no reflected field has this name, so a field called enabled takes
      // precedence over the Behaviour flag.
      target.kind = AnimatedProperty::BehaviourEnabled;
    } else {
      Drop(target, root, "is no field of that class");
      return;
    }
  }
  // Worked out afresh at each find, because the kind may differ from that of an earlier component.
  // A channel is live only if the kind puts its letter at the position Bind gave it.
  target.liveChannels = 0;
  for (int c = 0; c < kChannels; ++c) {
    const auto bit = static_cast<std::uint8_t>(1u << c);
    if ((target.usedChannels & bit) && ChannelIndex(target.kind, target.letters[c]) == c) target.liveChannels |= bit;
  }
  if (target.liveChannels != target.usedChannels) {
    Log::Warning("Animation.Bind(): \"{}\" of \"{}\" at \"{}\" below \"{}\" has channels that do not fit its kind; "
                 "those curves are not applied",
                 target.base, target.type, target.path, root.name());
  }
  target.status = Status::Resolved;
  target.component = Ref<Component>(component);
  target.resolved = component;
  target.transform = at;
  --unresolved_;
  // Has to come last, because it reads through the kind and pointers set above.
  ReadRest(target);
}

// Expects an Unresolved target, since it lowers unresolved_. Nothing leads out of Dropped: Resolve
// passes such targets by, and slots that Bind maps to them are not live.
void AnimationBindings::Drop(Target& target, const GameObject& root, const char* why) {
  Log::Warning("Animation.Bind(): \"{}\" of \"{}\" at \"{}\" below \"{}\" {}; its curves are not applied", target.base,
               target.type, target.path, root.name(), why);
  target.status = Status::Dropped;
  --unresolved_;
}

// Takes all four channels, even those without a curve, so a channel that a later Bind adds to a
// found target already has its rest value.
void AnimationBindings::ReadRest(Target& target) {
  Vector4 v{0.0f};
  const Transform* t = target.transform;
  switch (target.kind) {
    case AnimatedProperty::LocalPosition: v = Channels(t->localPosition()); break;
    case AnimatedProperty::LocalRotation: v = Channels(t->localRotation()); break;
    case AnimatedProperty::LocalEulerAngles: v = Channels(t->localEulerAngles()); break;
    case AnimatedProperty::LocalScale: v = Channels(t->localScale()); break;
    case AnimatedProperty::BehaviourEnabled:
      v.x = static_cast<const Behaviour*>(target.resolved)->enabled() ? 1.0f : 0.0f;
      break;
    default: v = ReadField(*target.fieldType, target.field); break;
  }
  for (int c = 0; c < kChannels; ++c) target.rest[c] = v[c];
}

// Expects a slot of 0 or more, so the -1 from Bind has to be filtered out first. Slot 10 is target
// 10 / 4 = 2, channel 10 % 4 = 2.
bool AnimationBindings::IsLive(int slot) const {
  const Target& t = targets_[static_cast<std::size_t>(slot / kChannels)];
  return t.status == Status::Resolved && (t.liveChannels & (1u << (slot % kChannels)));
}

// Null until the target is found, and again after Resolve notices that its component was freed.
const Transform* AnimationBindings::TargetTransform(int slot) const {
  return targets_[static_cast<std::size_t>(slot / kChannels)].transform;
}

// Reads 0 before the first find; after a component is freed, the old values stay until the target
// is found again.
float AnimationBindings::RestValue(int slot) const {
  return targets_[static_cast<std::size_t>(slot / kChannels)].rest[slot % kChannels];
}

bool AnimationBindings::Write(std::span<const float> values, std::span<const std::uint8_t> driven, ObjectId owner) {
  // By index: a hook run by an enabled-flag write may add clips, and so targets.
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    if (t.status != Status::Resolved) continue;
    std::uint8_t channels = 0;
    for (int c = 0; c < kChannels; ++c)
      if (driven[i * kChannels + static_cast<std::size_t>(c)]) channels |= static_cast<std::uint8_t>(1u << c);
    // Masks out channels the target's kind does not have.
    channels &= t.liveChannels;
    if (channels == 0) continue;
    const bool ranHooks = WriteTarget(t, values.subspan(i * kChannels, kChannels), channels);
    // Returns at once so that no member is read after the owner is gone.
    if (ranHooks && Object::Resolve(owner) == nullptr) return false;
  }
  return true;
}

// Answers true only when SetEnabled was called, which tells Write to check the owner. The setters
// take whole values, so kinds with several channels read the current value and merge the driven
// channels into it.
bool AnimationBindings::WriteTarget(Target& target, std::span<const float> values, std::uint8_t channels) {
  Transform* t = target.transform;
  switch (target.kind) {
    case AnimatedProperty::LocalPosition:
      t->SetLocalPosition(Merge(t->localPosition(), values, channels, 3));
      return false;
    case AnimatedProperty::LocalRotation: {
      Quaternion q = t->localRotation();
      if (channels & 1u) q.x = values[0];
      if (channels & 2u) q.y = values[1];
      if (channels & 4u) q.z = values[2];
      if (channels & 8u) q.w = values[3];
      t->SetLocalRotation(q);
      return false;
    }
    case AnimatedProperty::LocalEulerAngles:
      t->SetLocalEulerAngles(Merge(t->localEulerAngles(), values, channels, 3));
      return false;
    case AnimatedProperty::LocalScale:
      t->SetLocalScale(Merge(t->localScale(), values, channels, 3));
      return false;
    case AnimatedProperty::BehaviourEnabled: {
      auto* b = static_cast<Behaviour*>(target.resolved);
      const bool on = values[0] != 0.0f;
      // An unchanged flag is not set again, so the hooks do not run at every evaluation.
      if (b->enabled() == on) return false;
      b->SetEnabled(on);
      // A hook may have made targets_ grow and move, so target is not read after SetEnabled.
      return true;
    }
    case AnimatedProperty::Float:
    case AnimatedProperty::Double:
      target.fieldType->set(target.field, Value(static_cast<double>(values[0])));
      return false;
    case AnimatedProperty::Int:
      // lround takes halves away from zero: 2.5 is stored as 3 and -2.5 as -3.
      target.fieldType->set(target.field, Value(static_cast<std::int64_t>(std::lround(values[0]))));
      return false;
    case AnimatedProperty::Bool:
      target.fieldType->set(target.field, Value(values[0] != 0.0f));
      return false;
    case AnimatedProperty::Color: {
      const Vector4 c = Merge(ReadField(*target.fieldType, target.field), values, channels, 4);
      target.fieldType->set(target.field, Value(Color{c.x, c.y, c.z, c.w}));
      return false;
    }
    case AnimatedProperty::Vector2: {
      const Vector4 v = Merge(ReadField(*target.fieldType, target.field), values, channels, 2);
      target.fieldType->set(target.field, Value(Vector2{v.x, v.y}));
      return false;
    }
    case AnimatedProperty::Vector3: {
      const Vector4 v = Merge(ReadField(*target.fieldType, target.field), values, channels, 3);
      target.fieldType->set(target.field, Value(Vector3{v.x, v.y, v.z}));
      return false;
    }
    case AnimatedProperty::Vector4:
      target.fieldType->set(target.field, Value(Merge(ReadField(*target.fieldType, target.field), values, channels, 4)));
      return false;
  }
  return false;
}

}  // namespace engine
