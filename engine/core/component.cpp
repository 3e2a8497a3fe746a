/*
 * Forwards a component's queries and messages to its game object, and a behaviour's enabling,
 * delayed calls and routines to that object's world. No schedule is kept here: the world is handed
 * the behaviour itself and finds its calls and routines by it. Of the forwarders here, only
 * transform() and GetName() accept a component that has no object yet; the others need
 * GameObject::Attach to have set the pointer.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::GetName() const { return gameObject_ ? gameObject_->name() : Object::GetName(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::SendMessage(Name method, const Value& arg) { return gameObject_->SendMessage(method, arg); }

bool Component::SendMessage(Name method, const Value& arg, SendMessageOptions options) {
  return gameObject_->SendMessage(method, arg, options);
}

void Behaviour::SetEnabled(bool enabled) {
  // Setting the value it already has stops here, so the world is not asked to refresh.
  if (enabled_ == enabled) return;
  // Stored before the refresh, so a hook run inside it already reads the new value.
  enabled_ = enabled;
  gameObject()->world().RefreshEnabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && gameObject()->activeInHierarchy();
}

// Works out afresh what liveObject_ caches, for the assert in CanReceiveEvents(); enabled_ plays
// no part.
bool Behaviour::ObjectIsLive() const {
  return !IsDestroyed() && gameObject()->activeInHierarchy() && !gameObject()->IsDestroyed();
}

void Behaviour::Invoke(Name method, float delay) {
  gameObject()->world().ScheduleCall(*this, method, delay, 0.0, false);
}

void Behaviour::InvokeRepeating(Name method, float delay, float interval) {
  gameObject()->world().ScheduleCall(*this, method, delay, interval, true);
}

// A null name covers every pending call of this behaviour; the overload below passes one name.
void Behaviour::CancelInvoke() { gameObject()->world().CancelCalls(*this, nullptr); }

void Behaviour::CancelInvoke(Name method) { gameObject()->world().CancelCalls(*this, &method); }

bool Behaviour::IsInvoking() const { return gameObject()->world().HasCalls(*this, nullptr); }

bool Behaviour::IsInvoking(Name method) const { return gameObject()->world().HasCalls(*this, &method); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return gameObject()->world().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
  // An empty handle, or one for another behaviour's routine, is ignored.
  if (handle.state() && handle.state()->owner == GetObjectId()) gameObject()->world().StopRoutine(handle.state());
}

void Behaviour::StopAllCoroutines() { gameObject()->world().StopRoutines(*this); }

}  // namespace engine
