#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_property.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class AnimationClip;
class ClassInfo;
class Component;
class GameObject;
class Transform;
struct TypeDesc;

// The properties one Animation drives, shared by its states. Each property (object path,
// component class, property name without its channel) is a target with up to four channel slots
// (slot = target * 4 + channel); a clip's curves map to slots once per clip revision.
//
// Targets are found lazily below the animated object. One that is missing (no such child or
// component yet) is looked for again at every evaluation; one whose component was freed is looked
// for again too. A property the found component does not have, or cannot be animated, is logged
// once and dropped.
class AnimationBindings {
 public:
  static constexpr int kChannels = 4;

  // One slot per curve of the clip, in curve order (-1 for a curve that can never bind).
  void Bind(const AnimationClip& clip, std::vector<int>& slots);

  // Finds the targets not found yet and drops those whose component is gone (then looks again).
  void Resolve(const GameObject& root);

  [[nodiscard]] std::size_t slotCount() const { return targets_.size() * kChannels; }
  // Whether the slot's target is found and the channel can be written.
  [[nodiscard]] bool IsLive(int slot) const;
  // The transform of the object the slot's target is on (mixing transforms filter by it).
  [[nodiscard]] const Transform* TargetTransform(int slot) const;
  // The value the channel had when its target was found (the base of additive states that have
  // no blend state under them).
  [[nodiscard]] float RestValue(int slot) const;

  // Writes every channel whose `driven` flag is set to `values[slot]`. Enabled flags are written
  // through Behaviour::SetEnabled, whose hooks may do anything: answers false when `owner` was
  // freed meanwhile (stop touching it).
  bool Write(std::span<const float> values, std::span<const std::uint8_t> driven, ObjectId owner);

 private:
  enum class Status : std::uint8_t { Unresolved, Resolved, Dropped };
  struct Target {
    std::string path;
    std::string type;
    std::string base;
    char letters[kChannels] = {0, 0, 0, 0};
    std::uint8_t usedChannels = 0;   // bits of channels some curve drives
    std::uint8_t liveChannels = 0;   // bits that can be written once resolved
    AnimatedProperty kind = AnimatedProperty::Float;
    Status status = Status::Unresolved;
    const ClassInfo* cls = nullptr;
    bool classLooked = false;
    Ref<Component> component;
    Component* resolved = nullptr;  // what `component` read when found; not owning
    Transform* transform = nullptr;  // the target object's transform; not owning
    void* field = nullptr;
    const TypeDesc* fieldType = nullptr;
    float rest[kChannels] = {0.0f, 0.0f, 0.0f, 0.0f};
  };

  void TryResolve(Target& target, const GameObject& root);
  void Drop(Target& target, const GameObject& root, const char* why);
  void ReadRest(Target& target);
  [[nodiscard]] bool WriteTarget(Target& target, std::span<const float> values, std::uint8_t channels);

  std::vector<Target> targets_;
  std::size_t unresolved_ = 0;
};

}  // namespace engine
