// The world's routines: starting, waiting, resuming and ending them.
#include "engine/core/world.h"

#include "engine/core/log.h"

namespace engine {

// Takes over the coroutine frame and runs its first step before returning, so the handle may
// already belong to an ended routine. If the owner cannot run it, the frame is destroyed here and
// the handle reads as ended.
RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  if (owner.IsDestroyed() || !owner.gameObject()->activeInHierarchy()) {
    Log::Error("Behaviour.StartCoroutine(): \"{}\" cannot start a routine while its object \"{}\" is inactive",
               owner.GetClass().name(), owner.GetName());
    h.destroy();
    state->ended = true;
    return RoutineHandle(state);
  }
  state->handle = h;
  state->owner = owner.GetObjectId();
  state->serial = ++routineSerial_;
  h.promise().state = state.get();
  // Listed before the first step, so a StopRoutines call made during that step finds it.
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

// Clears what the previous wait held, so a caller must set the routine, operation or condition
// after this call. The new sequence number marks the wait as younger than any pass already under
// way.
void World::SuspendCurrent(RoutineState& state, WaitKind kind, double until) {
  state.wait = kind;
  state.waitSeq = ++waitSeq_;
  state.waitFrame = clock_.frameCount;
  state.until = until;
  state.waitingOn.reset();
  state.operation.reset();
  state.condition = nullptr;
}

void World::Resume(RoutineState& state) {
  if (state.ended || state.running) return;
  state.wait = WaitKind::None;
  state.running = true;
  ++resumeDepth_;
  state.handle.resume();
  --resumeDepth_;
  state.running = false;
  // A frame cannot be destroyed while it runs, so a stop requested during the step is carried out
  // here.
  if (state.handle.done() || state.stopRequested) EndRoutine(state);
}

void World::EndRoutine(RoutineState& state) {
  if (state.ended) return;
  // Set before the frame is destroyed, so a local's destructor that stops this routine again
  // returns at once.
  state.ended = true;
  if (state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
  state.waitingOn.reset();
  if (tearingDown_) return;
  // Waiters are only marked here, not resumed, because a resumed routine could add to the list
  // being walked.
  for (auto& r : routines_) {
    if (r->ended || r->wait != WaitKind::Routine || r->waitingOn.get() != &state) continue;
    if (inRoutinePass_) {
      // Resumes in this pass, right after the routine it waited on.
      r->wait = WaitKind::Ready;
      readyNow_.push_back(r.get());
    } else {
      SuspendCurrent(*r, WaitKind::Ready, 0.0);
    }
  }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->ended) return;
  if (state->running) {
    // Finishes its current step and stops at its next wait.
    state->stopRequested = true;
    return;
  }
  EndRoutine(*state);
}

void World::StopRoutines(const Behaviour& owner) {
  const ObjectId id = owner.GetObjectId();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->owner == id) StopRoutine(routines_[i]);
  }
}

// Each entry is removed before it resumes, since its end may queue its own waiters. If A waits on
// B and B on C, the end of C runs B and then A in one drain.
void World::DrainReadyRoutines() {
  while (!readyNow_.empty()) {
    RoutineState* r = readyNow_.front();
    readyNow_.erase(readyNow_.begin());
    if (!r->ended && r->wait == WaitKind::Ready) Resume(*r);
  }
}

void World::RunRoutinePass(WaitKind kind) {
  // With the sequence at 40 on entry, a routine that resumes and waits again gets 41 and is
  // skipped until a later pass.
  const std::uint64_t passSeq = waitSeq_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.ended || r.running || r.wait != kind || r.waitSeq > passSeq) continue;
    Resume(r);
  }
}

void World::RunDueRoutines() {
  const std::uint64_t passSeq = waitSeq_;
  const std::uint64_t frame = clock_.frameCount;
  const double now = clock_.time;
  const double realNow = clock_.realtimeSinceStartup;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.ended || r.running || r.waitSeq > passSeq) continue;
    bool due = false;
    switch (r.wait) {
      // A wait begun in frame 7 is due from frame 8 on.
      case WaitKind::NextFrame: due = frame > r.waitFrame; break;
      case WaitKind::GameTime: due = now + kTimeEpsilon >= r.until; break;
      case WaitKind::RealTime: due = realNow + kTimeEpsilon >= r.until; break;
      case WaitKind::Operation: due = !r.operation || r.operation->isDone(); break;
      case WaitKind::Condition: due = !r.condition || r.condition(); break;
      case WaitKind::Ready: due = true; break;
      // A routine waiting on another is not polled; EndRoutine wakes it.
      default: break;
    }
    if (!due) continue;
    Resume(r);
    DrainReadyRoutines();
  }
}

void World::CompactRoutines() {
  // Erasing during a resume would shift the indices of a running pass.
  if (resumeDepth_ > 0) return;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->ended; });
}

}  // namespace engine
