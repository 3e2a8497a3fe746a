/*
 * Turns co_await into a wait registered with the current World. The awaitables reach the routine's
 * state through its coroutine promise and register a wait kind and, for timed waits, a deadline.
 * The routine, operation or predicate waited on is stored in the state after that.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The exception is swallowed here, so the coroutine goes on to its final suspend instead of
// throwing into whoever resumed it.
void Routine::promise_type::unhandled_exception() {
  Log::Error("Routine: a routine step threw; the routine was ended");
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed before the new one is taken over.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {

void SuspendRoutine(Routine::Handle h, WaitKind kind, double until) {
  RoutineState* state = h.promise().state;
  World* world = World::Current();
  if (!state || !world) return;
  world->SuspendCurrent(*state, kind, until);
}

}  // namespace detail

void RoutineHandle::await_suspend(Routine::Handle h) const {
  RoutineState* self = h.promise().state;
  World* world = World::Current();
  if (!self || !world) return;
  if (!state_ || state_->ended) {
    // Waiting on a routine that never started or already ended resumes at the next routine pass.
    world->SuspendCurrent(*self, WaitKind::Ready, 0.0);
    return;
  }
  world->SuspendCurrent(*self, WaitKind::Routine, 0.0);
  self->waitingOn = state_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  World* world = World::Current();
  if (!world) return;
  const Clock& c = world->clock();
  // Inside a fixed step the deadline counts from fixedTime: at fixedTime 2.0, a wait of 0.5 is due
  // at 2.5.
  const double now = c.inFixedTimeStep ? c.fixedTime : c.time;
  detail::SuspendRoutine(h, WaitKind::GameTime, now + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  World* world = World::Current();
  if (!world) return;
  detail::SuspendRoutine(h, WaitKind::RealTime, world->clock().realtimeSinceStartup + seconds);
}

void WaitForOperation::await_suspend(Routine::Handle h) const {
  RoutineState* self = h.promise().state;
  if (!self) return;
  // A null operation has nothing to finish, so the routine resumes in the next routine pass.
  detail::SuspendRoutine(h, operation ? WaitKind::Operation : WaitKind::Ready);
  self->operation = operation;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineState* self = h.promise().state;
  if (!self) return;
  detail::SuspendRoutine(h, WaitKind::Condition);
  self->condition = predicate;
}

}  // namespace engine
