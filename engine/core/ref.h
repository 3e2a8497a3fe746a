#pragma once

#include <compare>
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak handle to an engine object. It reads as null once its object is freed (never dangles,
// counts nothing) and compares by identity even then.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                            // NOLINT: null literal
  Ref(const T* object) : id_(object ? object->GetObjectId() : ObjectId{}) {}  // NOLINT: from pointer
  template <typename U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT: upcast

  // Wraps an id known to name a T (or nothing).
  [[nodiscard]] static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  [[nodiscard]] ObjectId id() const { return id_; }
  // Set once: true even after the object is gone (the identity of a destroyed collider, say).
  [[nodiscard]] bool IsSet() const { return !id_.IsNull(); }
  void Reset() { id_ = {}; }

  template <typename U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.id() == b.id();
  }
  friend bool operator==(const Ref& a, const T* b) { return a.id() == Ref(b).id(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  ObjectId id_;
};

// A Ref of another type when the object is of that type, else null.
template <typename To, typename From>
[[nodiscard]] Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
