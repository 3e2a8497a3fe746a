#pragma once

#include <cassert>
#include <compare>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/name.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
enum class SendMessageOptions : std::uint8_t;

// A part of a game object. Knows its object; the Transform and every Behaviour derive from it.
class Component : public Object {
 public:
  [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
  [[nodiscard]] Transform* transform() const;
  [[nodiscard]] const std::string& GetName() const override;
  [[nodiscard]] const std::string& tag() const;
  [[nodiscard]] bool CompareTag(std::string_view tag) const;
  [[nodiscard]] std::uint64_t creationOrder() const { return creationOrder_; }

  template <typename T>
  [[nodiscard]] T* GetComponent() const;

  bool SendMessage(Name method, const Value& arg = {});
  bool SendMessage(Name method, const Value& arg, SendMessageOptions options);

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  std::uint64_t creationOrder_ = 0;
};

// Where a behaviour's hooks come among others': by execution priority, then creation order. Every
// pass of hooks, and every delivery of contacts and visibility, goes in this order.
struct HookRank {
  int priority = 0;
  std::uint64_t creationOrder = 0;
  friend auto operator<=>(const HookRank&, const HookRank&) = default;
};

// A component with an enabled flag and the engine's hooks. Every hook does nothing by default.
class Behaviour : public Component {
 public:
  [[nodiscard]] bool enabled() const { return enabled_; }
  // Runs OnEnable or OnDisable inside the call when the component is live.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;
  [[nodiscard]] int executionPriority() const { return priority_; }
  [[nodiscard]] HookRank hookRank() const { return {priority_, creationOrder()}; }
  // Whether the first-frame hook has run (by the engine or by the message "Start").
  [[nodiscard]] bool HasStarted() const { return started_; }

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The other collider's handle: kept, it reads null once that collider is freed (an exit may come
  // after that already) and still compares by identity.
  virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
  virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
  virtual void OnTriggerExit(Ref<Collider> /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Named delayed calls of this component's methods, in game time. They run while the component
  // is disabled or its object inactive, never inside the call that schedules them, and are dropped
  // when the component is destroyed.
  void Invoke(Name method, float delay);
  void InvokeRepeating(Name method, float delay, float interval);
  void CancelInvoke();
  void CancelInvoke(Name method);
  [[nodiscard]] bool IsInvoking() const;
  [[nodiscard]] bool IsInvoking(Name method) const;

  // Routines: the first step runs inside the call. Ended by destruction, deactivation of the
  // object and stopping; not by disabling. Starting on an inactive object logs an error.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // For engine systems delivering contact, trigger and visibility hooks: the component is live,
  // started, its object active, and neither is marked for destruction (enabled or not).
  [[nodiscard]] bool CanReceiveEvents() const {
    assert(liveObject_ == ObjectIsLive() && "the world keeps liveObject_ in step with the object");
    return started_ && liveObject_;
  }
  // As CanReceiveEvents, and enabled: may get step hooks.
  [[nodiscard]] bool CanReceiveStepHooks() const { return CanReceiveEvents() && enabled_; }

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not since
  // The object is active in the hierarchy and neither it nor this component is marked for
  // destruction. Kept by the world wherever those change, so the passes need not visit the object.
  bool liveObject_ = false;
  int priority_ = 0;
  std::uint64_t startDueFrame_ = 0;

  [[nodiscard]] bool ObjectIsLive() const;
};

// The components of an object, in order (defined with GameObject, so that a component's own lookup
// needs nothing but this header).
[[nodiscard]] std::span<const std::unique_ptr<Component>> ComponentsOf(const GameObject& object);

// The first component of the list that is a T and not marked for destruction.
template <typename T>
[[nodiscard]] T* FirstLiveComponent(std::span<const std::unique_ptr<Component>> components) {
  for (const auto& c : components) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? FirstLiveComponent<T>(ComponentsOf(*gameObject_)) : nullptr;
}

}  // namespace engine
