#pragma once

#include <array>
#include <cstring>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// A parameterless method bound to one component, as the post-load phases call it. Two callbacks
// are the same when component and method are the same. The component is held weakly: once it is
// destroyed the callback does nothing.
class PostLoadCallback {
 public:
  PostLoadCallback() = default;

  // `method` may be declared by a base of the owner's class.
  template <typename T, typename C>
    requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<C, T>
  [[nodiscard]] static PostLoadCallback Of(T* owner, void (C::*method)()) {
    PostLoadCallback callback;
    if (!owner || !method) return callback;
    callback.owner_ = owner->GetObjectId();
    static_assert(sizeof(method) <= sizeof(Key), "member function pointers fit the key");
    std::memcpy(callback.method_.data(), &method, sizeof(method));
    callback.call_ = [](engine::Object* object, const Key& key) {
      void (C::*m)() = nullptr;
      std::memcpy(&m, key.data(), sizeof(m));
      C* self = static_cast<T*>(object);
      (self->*m)();
    };
    return callback;
  }

  // Calls the method unless the component is gone or marked for destruction.
  void Invoke() const;
  // The component is still in the object table (it may be marked for destruction).
  [[nodiscard]] bool HasOwner() const;
  [[nodiscard]] engine::ObjectId owner() const { return owner_; }
  [[nodiscard]] bool IsSet() const { return call_ != nullptr; }

  friend bool operator==(const PostLoadCallback& a, const PostLoadCallback& b) {
    return a.owner_ == b.owner_ && a.method_ == b.method_;
  }

 private:
  using Key = std::array<unsigned char, 16>;

  engine::ObjectId owner_;
  Key method_{};
  void (*call_)(engine::Object*, const Key&) = nullptr;
};

}  // namespace game
