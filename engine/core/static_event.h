#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/static_state.h"

namespace engine {

// An event of static handlers. A handler bound to a component (or any engine object) is held
// weakly: once that object is destroyed it never runs again. Handlers run in the order added;
// one added during an invocation waits for the next, one removed during it is skipped. The event
// clears itself whenever a World is created.
template <typename... Args>
class StaticEvent {
 public:
  using Token = std::uint64_t;

  StaticEvent() : reset_([this] { Clear(); }) {}
  StaticEvent(const StaticEvent&) = delete;
  StaticEvent& operator=(const StaticEvent&) = delete;

  // A member function of an engine object; removed again with the same pair.
  template <typename T>
  Token Add(T* owner, void (T::*method)(Args...)) {
    Handler h = MakeHandler(owner, [owner, method](Args... a) { (owner->*method)(a...); });
    StoreKey(h, method);
    return Push(std::move(h));
  }
  template <typename T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    Handler probe;
    StoreKey(probe, method);
    const ObjectId id = owner ? owner->GetObjectId() : ObjectId{};
    for (Handler& h : handlers_) {
      if (!h.removed && h.bound && h.owner == id && h.hasKey && h.key == probe.key) {
        h.removed = true;
        break;
      }
    }
    Compact();
  }
  // A function bound to an engine object (null for an unbound handler).
  Token Add(const Object* owner, std::function<void(Args...)> fn) {
    return Push(MakeHandler(owner, std::move(fn)));
  }
  Token Add(std::function<void(Args...)> fn) { return Push(MakeHandler(nullptr, std::move(fn))); }
  void Remove(Token token) {
    for (Handler& h : handlers_)
      if (h.token == token) h.removed = true;
    Compact();
  }
  void RemoveAll(const Object* owner) {
    const ObjectId id = owner ? owner->GetObjectId() : ObjectId{};
    for (Handler& h : handlers_)
      if (h.bound && h.owner == id) h.removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    const std::size_t count = handlers_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].removed) continue;
      if (handlers_[i].bound) {
        const Object* o = Object::Resolve(handlers_[i].owner);
        if (!o || o->IsDestroyed()) {
          handlers_[i].removed = true;
          continue;
        }
      }
      // Copied: the handler may add handlers and so move the vector.
      auto fn = handlers_[i].fn;
      fn(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  // Handlers that would still run.
  [[nodiscard]] std::size_t Count() const {
    std::size_t n = 0;
    for (const Handler& h : handlers_) {
      if (h.removed) continue;
      if (h.bound) {
        const Object* o = Object::Resolve(h.owner);
        if (!o || o->IsDestroyed()) continue;
      }
      ++n;
    }
    return n;
  }
  [[nodiscard]] bool Empty() const { return Count() == 0; }
  void Clear() {
    for (Handler& h : handlers_) h.removed = true;
    Compact();
  }

 private:
  struct Handler {
    Token token = 0;
    ObjectId owner;
    bool bound = false;
    bool removed = false;
    bool hasKey = false;
    std::array<unsigned char, 16> key{};
    std::function<void(Args...)> fn;
  };

  Handler MakeHandler(const Object* owner, std::function<void(Args...)> fn) {
    Handler h;
    h.bound = owner != nullptr;
    if (owner) h.owner = owner->GetObjectId();
    h.fn = std::move(fn);
    return h;
  }
  template <typename M>
  static void StoreKey(Handler& h, M method) {
    static_assert(sizeof(M) <= 16, "member function pointers fit the key");
    std::memcpy(h.key.data(), &method, sizeof(M));
    h.hasKey = true;
  }
  Token Push(Handler h) {
    h.token = next_++;
    handlers_.push_back(std::move(h));
    return handlers_.back().token;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
  }

  std::vector<Handler> handlers_;
  Token next_ = 1;
  int depth_ = 0;
  ResetOnWorld reset_;
};

}  // namespace engine
