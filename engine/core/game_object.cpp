/*
 * Implements tags, layers, activity, component attachment and named messages for game objects. A
 * send first gathers receiver ids from the object, its ancestors or its descendants, and only then
 * calls handlers through DeliverMessage, which resolves and checks each id just before its turn.
 * Attaching a component links it, registers it with the world and then lets hooks run. Both paths
 * hold ids across such calls, because a handler or hook may destroy the objects involved.
 */
#include "engine/core/game_object.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

const Name kStart("Start");

// The receivers of a send, fixed when it begins: a handler may add, destroy or deactivate. Hits send
// upwards many times a frame through objects of many components, so the usual lists stay on the stack.
class ReceiverList {
 public:
  // The first 64 ids stay in the array. The 65th copies those 64 into the vector and joins them
  // there, so from then on the vector holds the whole list and ids() can return one contiguous
  // span.
  void Push(ObjectId id) {
    if (count_ < inline_.size()) {
      inline_[count_] = id;
    } else {
      // Empty only at the first overflow, so the array is copied just once.
      if (more_.empty()) more_.assign(inline_.begin(), inline_.end());
      more_.push_back(id);
    }
    ++count_;
  }
  // The components of a live, active object, in order.
  void PushComponentsOf(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    for (const auto& c : object.components())
      if (!c->IsDestroyed()) Push(c->GetObjectId());
  }
  // The span points into this list: it is valid only while the list lives and nothing more is
  // pushed.
  [[nodiscard]] std::span<const ObjectId> ids() const {
    return count_ <= inline_.size() ? std::span<const ObjectId>(inline_.data(), count_) : std::span<const ObjectId>(more_);
  }

 private:
  std::array<ObjectId, 64> inline_{};
  std::vector<ObjectId> more_;
  std::size_t count_ = 0;
};

}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::span<const std::unique_ptr<Component>> ComponentsOf(const GameObject& object) { return object.components(); }

void GameObject::SetTag(std::string_view tag) {
  if (!world_->IsDefinedTag(tag)) {
    Log::Error("GameObject.SetTag(): the tag \"{}\" is not defined; \"{}\" keeps the tag \"{}\"", tag, name_, tag_);
    return;
  }
  tag_ = std::string(tag);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject.SetLayer(): layer {} is outside 0-31; \"{}\" keeps layer {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  // An object marked for destruction still records the flag, but the world is not told and no
  // activity changes.
  if (activeSelf_ == active || IsDestroyed()) {
    activeSelf_ = active;
    return;
  }
  activeSelf_ = active;
  world_->RefreshActivity(*this);
}

// Only the root's flag is read, so every object in a hierarchy gives the same answer.
bool GameObject::IsPersistent() const {
  const Transform* r = transform_->root();
  return r->gameObject()->persistent_;
}

int GameObject::sceneHandle() const { return transform_->root()->gameObject()->sceneHandle_; }

Component* GameObject::GetComponent(std::string_view typeName) const {
  const ClassInfo* cls = ClassDB::Find(typeName);
  return cls ? GetComponent(*cls) : nullptr;
}

Component* GameObject::GetComponent(const ClassInfo& cls) const {
  for (const auto& c : components_) {
    if (!c->IsDestroyed() && c->GetClass().IsA(cls)) return c.get();
  }
  return nullptr;
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
  if (cls.category() != ClassInfo::Category::Component) {
    Log::Error("GameObject.AddComponent(): \"{}\" is not a component; nothing was added to \"{}\"", cls.name(), name_);
    return nullptr;
  }
  std::unique_ptr<Object> made = cls.CreateObject();
  auto* component = dynamic_cast<Component*>(made.get());
  // A Transform is refused too, since the object already has its own.
  if (!component || dynamic_cast<Transform*>(component)) {
    Log::Error("GameObject.AddComponent(): \"{}\" cannot be created; nothing was added to \"{}\"", cls.name(), name_);
    return nullptr;
  }
  // Released only after the checks: until here, an early return frees the new object through its
  // first owner.
  made.release();
  return Attach(std::unique_ptr<Component>(component), cls);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ClassInfo& cls) {
  Component* raw = component.get();
  // The back pointer and the list entry are both in place before OnComponentAttached(), so a hook
  // run there can reach the object and find the component on it.
  raw->gameObject_ = this;
  world_->Register(*raw, cls);
  components_.push_back(std::move(component));
  // Taken before the hooks, as raw may dangle after them; resolving the id tells whether it does
  // without touching it.
  const ObjectId id = raw->GetObjectId();
  World* world = world_;  // this object may be gone after the hooks
  world->OnComponentAttached(*raw);
  // Null when its creation hook destroyed it (or its object) at once.
  return world->Resolve(id) ? raw : nullptr;
}

// Tries each receiver with the argument first, then without one. Sending a number to a class whose
// handler has no parameter fails the first lookup, passes the second and calls the handler with
// nothing. A handler that exists but rejects the argument is logged and still counts as found, so
// the caller does not also report a missing receiver.
bool GameObject::DeliverMessage(World& world, std::span<const ObjectId> receivers, Name method, const Value& arg) {
  bool found = false;
  const std::span<const Value> one(&arg, 1);
  const std::span<const Value> none;
  for (const ObjectId id : receivers) {
    // Null once the component is freed; one that is marked but not yet freed is caught by
    // IsDestroyed(). The cast holds because the lists carry only component ids.
    auto* c = static_cast<Component*>(world.Resolve(id));
    if (!c || c->IsDestroyed()) continue;
    // An object deactivated or destroyed by an earlier handler receives nothing more.
    const GameObject* owner = c->gameObject();
    if (!owner->activeInHierarchy_ || owner->IsDestroyed()) continue;
    // For behaviours this goes straight to the virtual hook, without a class lookup, and any
    // argument is dropped. Other components take the ordinary path below.
    if (method == kStart) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // "Start" by message counts as the first frame of a component not yet started.
        b->started_ = true;
        b->Start();
        found = true;
        continue;
      }
    }
    const ClassInfo& cls = c->GetClass();
    CallStatus status = CallStatus::NoSuchMethod;
    const ClassInfo* declaring = nullptr;
    const MethodInfo* m = nullptr;
    if (!arg.IsNone()) m = cls.FindMethod(method, one, &status, &declaring);
    // A handler without a parameter answers a send with an argument.
    if (!m) {
      CallStatus noArgs = CallStatus::NoSuchMethod;
      m = cls.FindMethod(method, none, &noArgs, &declaring);
      if (m) status = CallStatus::Ok;
      // Without an argument the first lookup was skipped, so the second one's status decides. With
      // one, the first status stays, which keeps a mismatch distinct from an unknown method.
      if (arg.IsNone()) status = noArgs;
    }
    if (m) {
      found = true;
      // The method may be declared by a base class, and invoke takes an untyped pointer, so the
      // instance is first converted to the declaring class's view of it.
      void* self = declaring->SelfOfInstance(c);
      m->invoke(self, m->params.empty() ? none : one);
    } else if (status == CallStatus::WrongArguments) {
      found = true;
      Log::Error("GameObject.SendMessage(): \"{}\" on \"{}\" of \"{}\" takes no {} argument; it was not called",
                 method.str(), cls.name(), owner->name_, Value::KindName(arg.kind()));
    }
  }
  return found;
}

namespace {
void ReportNoReceiver(Name method, const std::string& object, SendMessageOptions options) {
  if (options == SendMessageOptions::RequireReceiver)
    Log::Error("GameObject.SendMessage(): \"{}\" has no receiver on \"{}\"", method.str(), object);
}
}  // namespace

bool GameObject::SendMessage(Name method, const Value& arg, SendMessageOptions options) {
  ReceiverList receivers;
  receivers.PushComponentsOf(*this);
  const bool found = DeliverMessage(*world_, receivers.ids(), method, arg);
  // Without a receiver no handler ran, so this object is still there to be named.
  if (!found) ReportNoReceiver(method, name_, options);
  return found;
}

bool GameObject::SendMessageUpwards(Name method, const Value& arg, SendMessageOptions options) {
  ReceiverList receivers;
  // An inactive or destroyed object adds no receivers, but the climb goes on past it.
  for (const Transform* t = transform_; t; t = t->parent()) receivers.PushComponentsOf(*t->gameObject());
  const bool found = DeliverMessage(*world_, receivers.ids(), method, arg);
  if (!found) ReportNoReceiver(method, name_, options);
  return found;
}

bool GameObject::BroadcastMessage(Name method, const Value& arg, SendMessageOptions options) {
  ReceiverList receivers;
  // No handler runs during this walk, so plain pointers are enough until the ids are collected.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    receivers.PushComponentsOf(*g);
    const auto& children = g->transform_->children();
    // Pushed in reverse so that the first child is popped first. With children A and B, and A1
    // under A, the order is this object, A, A1, B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  const bool found = DeliverMessage(*world_, receivers.ids(), method, arg);
  if (!found) ReportNoReceiver(method, name_, options);
  return found;
}

}  // namespace engine
