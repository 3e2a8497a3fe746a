#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/name.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class Transform;
class World;

enum class SendMessageOptions : std::uint8_t { RequireReceiver, DontRequireReceiver };

// A scene object: name, tag, layer, active flags, one Transform and an ordered list of components.
// Created and owned by the World.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  [[nodiscard]] const std::string& GetName() const override { return name_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  [[nodiscard]] const std::string& tag() const { return tag_; }
  // An undefined tag is logged and the object keeps its tag.
  void SetTag(std::string_view tag);
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the creation, enable and disable hooks of the objects whose activity changes, inside the call.
  void SetActive(bool active);

  [[nodiscard]] Transform* transform() const { return transform_; }
  [[nodiscard]] World& world() const { return *world_; }
  // Templates (and other objects held as assets) never run hooks and are found by no search.
  [[nodiscard]] bool isAsset() const { return isAsset_; }
  // True for objects kept across scene loads (the root or an ancestor was marked to be kept).
  [[nodiscard]] bool IsPersistent() const;
  // The scene handle of the object's root.
  [[nodiscard]] int sceneHandle() const;
  [[nodiscard]] std::uint64_t creationOrder() const { return creationOrder_; }

  // Components, in order; the Transform is the first.
  [[nodiscard]] std::span<const std::unique_ptr<Component>> components() const { return components_; }

  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  template <typename T>
  void GetComponents(std::vector<T*>& out) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // The first component whose class is, or derives from, the class of that name.
  [[nodiscard]] Component* GetComponent(std::string_view typeName) const;
  [[nodiscard]] Component* GetComponent(const ClassInfo& cls) const;
  // This object first, then its children depth first. Inactive objects only when asked.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <typename T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  // By class; null (and a log line) for a class that is abstract or no component.
  Component* AddComponent(const ClassInfo& cls);

  // Named messages: to every component of this object; of this object and its ancestors; of
  // this object and its descendants. Synchronous. Inactive or destroyed objects receive nothing;
  // disabled components do. Answers whether any receiver had the method.
  bool SendMessage(Name method, const Value& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  bool SendMessage(Name method, SendMessageOptions options) { return SendMessage(method, Value(), options); }
  bool SendMessageUpwards(Name method, const Value& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  bool SendMessageUpwards(Name method, SendMessageOptions options) {
    return SendMessageUpwards(method, Value(), options);
  }
  bool BroadcastMessage(Name method, const Value& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  bool BroadcastMessage(Name method, SendMessageOptions options) {
    return BroadcastMessage(method, Value(), options);
  }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);

  Component* Attach(std::unique_ptr<Component> component, const ClassInfo& cls);
  // Calls the method on the receivers still live, on objects still active; answers whether any had it.
  static bool DeliverMessage(World& world, std::span<const ObjectId> receivers, Name method, const Value& arg);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object goes live
  bool isAsset_ = false;
  bool building_ = false;  // created by a load or instantiation that has not run its hooks yet
  bool persistent_ = false;
  int sceneHandle_ = 0;  // meaningful on roots
  std::uint64_t creationOrder_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponent() const {
  return FirstLiveComponent<T>(components_);
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy_)) continue;
    for (const auto& c : g->components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    const auto& children = g->transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy_) continue;
    if (T* found = g->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  std::vector<T*> here;
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy_) continue;
    g->GetComponents(here);
    out.insert(out.end(), here.begin(), here.end());
  }
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  const ClassInfo& cls = ClassDB::Ensure<T>();
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  T* typed = made.get();
  return Attach(std::move(made), cls) ? typed : nullptr;
}

}  // namespace engine
