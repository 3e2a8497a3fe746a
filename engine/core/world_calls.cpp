// The world's delayed calls: a queue by due time, each component's calls linked for cancelling and
// asking, and the pass of step 5 that runs what is due.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// The heap's order: the soonest due on top, ties in scheduling order.
bool RunsLater(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

}  // namespace

void World::ScheduleCall(Behaviour& owner, Name method, double delay, double interval, bool repeating) {
  if (owner.IsDestroyed()) return;
  const double now = clock_.inFixedTimeStep ? clock_.fixedTime : clock_.time;
  std::uint32_t slot;
  if (!freeCallSlots_.empty()) {
    slot = freeCallSlots_.back();
    freeCallSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(callSlots_.size());
    callSlots_.emplace_back();
  }
  const ObjectId target = owner.GetObjectId();
  if (firstCallOf_.size() <= target.index) firstCallOf_.resize(target.index + 1, kNoCall);
  DelayedCall& call = callSlots_[slot];
  call = {target, method, now + delay, interval, repeating, ++callSeq_, kNoCall, firstCallOf_[target.index]};
  if (call.next != kNoCall) callSlots_[call.next].prev = slot;
  firstCallOf_[target.index] = slot;
  ++liveCalls_;
  QueueCall({call.due, call.seq, slot});
}

void World::QueueCall(QueuedCall queued) {
  // Step 5 never serves what it schedules itself: those wait until the pass is over.
  if (inRoutinePass_) {
    heldCalls_.push_back(queued);
    return;
  }
  callQueue_.push_back(queued);
  std::push_heap(callQueue_.begin(), callQueue_.end(), RunsLater<QueuedCall, QueuedCall>);
}

void World::QueueHeldCalls() {
  for (const QueuedCall& queued : heldCalls_) {
    if (callSlots_[queued.slot].seq != queued.seq) continue;
    callQueue_.push_back(queued);
    std::push_heap(callQueue_.begin(), callQueue_.end(), RunsLater<QueuedCall, QueuedCall>);
  }
  heldCalls_.clear();
  // Cancelled calls stay queued until their time; once they outnumber the live ones, sweep them.
  if (callQueue_.size() > 2 * liveCalls_ + 64) {
    std::erase_if(callQueue_, [this](const QueuedCall& q) { return callSlots_[q.slot].seq != q.seq; });
    std::make_heap(callQueue_.begin(), callQueue_.end(), RunsLater<QueuedCall, QueuedCall>);
  }
}

void World::FreeCall(std::uint32_t slot) {
  DelayedCall& call = callSlots_[slot];
  if (call.prev != kNoCall) {
    callSlots_[call.prev].next = call.next;
  } else {
    firstCallOf_[call.target.index] = call.next;
  }
  if (call.next != kNoCall) callSlots_[call.next].prev = call.prev;
  call = {};
  freeCallSlots_.push_back(slot);
  --liveCalls_;
}

void World::CancelCalls(const Behaviour& owner, const Name* method) {
  const ObjectId target = owner.GetObjectId();
  if (target.index >= firstCallOf_.size()) return;
  for (std::uint32_t slot = firstCallOf_[target.index]; slot != kNoCall;) {
    const std::uint32_t next = callSlots_[slot].next;
    if (!method || callSlots_[slot].method == *method) FreeCall(slot);
    slot = next;
  }
}

void World::DropCalls(ObjectId target) {
  if (target.index >= firstCallOf_.size()) return;
  while (firstCallOf_[target.index] != kNoCall) FreeCall(firstCallOf_[target.index]);
}

bool World::HasCalls(const Behaviour& owner, const Name* method) const {
  const ObjectId target = owner.GetObjectId();
  if (target.index >= firstCallOf_.size()) return false;
  for (std::uint32_t slot = firstCallOf_[target.index]; slot != kNoCall; slot = callSlots_[slot].next) {
    if (!method || callSlots_[slot].method == *method) return true;
  }
  return false;
}

void World::RunDelayedCalls() {
  const double now = clock_.time;
  while (!callQueue_.empty() && callQueue_.front().due <= now + kTimeEpsilon) {
    const QueuedCall queued = callQueue_.front();
    std::pop_heap(callQueue_.begin(), callQueue_.end(), RunsLater<QueuedCall, QueuedCall>);
    callQueue_.pop_back();
    DelayedCall& call = callSlots_[queued.slot];
    if (call.seq != queued.seq) continue;  // cancelled
    auto* b = dynamic_cast<Behaviour*>(Resolve(call.target));
    if (!b || b->IsDestroyed()) {
      FreeCall(queued.slot);
      continue;
    }
    const Name method = call.method;
    if (call.repeating) {
      call.due += std::max(0.0, call.interval);
      call.seq = ++callSeq_;
      QueueCall({call.due, call.seq, queued.slot});
    } else {
      FreeCall(queued.slot);
    }
    // The handler may schedule more, which moves the records: nothing of them is read after it.
    const CallStatus status = b->GetClass().Call(b, method, {});
    if (status != CallStatus::Ok) {
      Log::Error("Behaviour.Invoke(): \"{}\" has no method \"{}\" without parameters; the call was dropped",
                 b->GetClass().name(), method.str());
    }
    DrainReadyRoutines();
  }
}

}  // namespace engine
