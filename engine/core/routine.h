#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

struct RoutineState;

// A resumable routine, written as a C++20 coroutine returning Routine. It does nothing until a
// Behaviour starts it; waits are the awaitables below.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to its runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t {
  None,
  NextFrame,         // the next frame's routine pass
  GameTime,          // game time reaches `until`
  RealTime,          // real time reaches `until`
  EndOfFrame,        // the end-of-frame pass
  PhysicsStep,       // after the next physics step's contacts
  Routine,           // another routine ends
  Operation,         // a scene load completes
  Condition,         // a predicate holds (checked in the routine pass)
  Ready,             // resume in the next routine pass
};

struct RoutineState {
  Routine::Handle handle;
  ObjectId owner;
  std::uint64_t serial = 0;     // start order
  WaitKind wait = WaitKind::None;
  std::uint64_t waitSeq = 0;    // when the wait was registered
  std::uint64_t waitFrame = 0;
  double until = 0.0;
  std::shared_ptr<RoutineState> waitingOn;
  AsyncOperationPtr operation;
  std::function<bool()> condition;
  bool running = false;  // inside a step right now
  bool stopRequested = false;
  bool ended = false;
};

// Identifies a started routine; it can be awaited by another routine, stopped and queried.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  [[nodiscard]] bool IsRunning() const { return state_ && !state_->ended; }
  [[nodiscard]] bool IsSet() const { return state_ != nullptr; }
  [[nodiscard]] const std::shared_ptr<RoutineState>& state() const { return state_; }

  // co_await handle: until that routine ends (at once in the pass where it ends).
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {
void SuspendRoutine(Routine::Handle h, WaitKind kind, double until = 0.0);
}

struct BasicWait {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's routine pass.
struct NextFrame : BasicWait {
  void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, WaitKind::NextFrame); }
};
// Seconds of game time (stretched by the time scale; stopped at scale 0).
struct WaitForSeconds : BasicWait {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};
// Seconds of real time (runs while the game is paused).
struct WaitForSecondsRealtime : BasicWait {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};
struct WaitForEndOfFrame : BasicWait {
  void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, WaitKind::EndOfFrame); }
};
struct WaitForFixedUpdate : BasicWait {
  void await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, WaitKind::PhysicsStep); }
};
// Until a scene load has completed.
struct WaitForOperation : BasicWait {
  explicit WaitForOperation(AsyncOperationPtr op) : operation(std::move(op)) {}
  AsyncOperationPtr operation;
  void await_suspend(Routine::Handle h) const;
};
// Until the predicate holds; checked once per routine pass.
struct WaitUntil : BasicWait {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  void await_suspend(Routine::Handle h) const;
};

}  // namespace engine
