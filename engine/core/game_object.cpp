#include "engine/core/game_object.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

const Name kStart("Start");

// Message receivers are gathered first: a handler may add or destroy components.
struct ReceiverList {
  std::array<ObjectId, 16> fixed{};
  std::vector<ObjectId> more;
  std::size_t count = 0;
  void Push(ObjectId id) {
    if (count < fixed.size()) {
      fixed[count] = id;
    } else {
      more.push_back(id);
    }
    ++count;
  }
  [[nodiscard]] ObjectId At(std::size_t i) const { return i < fixed.size() ? fixed[i] : more[i - fixed.size()]; }
};

}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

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
  if (activeSelf_ == active || IsDestroyed()) {
    activeSelf_ = active;
    return;
  }
  activeSelf_ = active;
  world_->RefreshActivity(*this);
}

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
  if (!component || dynamic_cast<Transform*>(component)) {
    Log::Error("GameObject.AddComponent(): \"{}\" cannot be created; nothing was added to \"{}\"", cls.name(), name_);
    return nullptr;
  }
  made.release();
  return Attach(std::unique_ptr<Component>(component), cls);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ClassInfo& cls) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  world_->Register(*raw, cls);
  components_.push_back(std::move(component));
  const ObjectId id = raw->GetObjectId();
  World* world = world_;  // this object may be gone after the hooks
  world->OnComponentAttached(*raw);
  // Null when its creation hook destroyed it (or its object) at once.
  return world->Resolve(id) ? raw : nullptr;
}

bool GameObject::DeliverMessage(Name method, const Value& arg) {
  ReceiverList receivers;
  for (const auto& c : components_)
    if (!c->IsDestroyed()) receivers.Push(c->GetObjectId());

  bool found = false;
  const std::span<const Value> one(&arg, 1);
  const std::span<const Value> none;
  for (std::size_t i = 0; i < receivers.count; ++i) {
    auto* c = static_cast<Component*>(world_->Resolve(receivers.At(i)));
    if (!c || c->IsDestroyed() || !activeInHierarchy_ || IsDestroyed()) continue;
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
      if (arg.IsNone()) status = noArgs;
    }
    if (m) {
      found = true;
      void* self = declaring->SelfOf(c);
      m->invoke(self, m->params.empty() ? none : one);
    } else if (status == CallStatus::WrongArguments) {
      found = true;
      Log::Error("GameObject.SendMessage(): \"{}\" on \"{}\" of \"{}\" takes no {} argument; it was not called",
                 method.str(), cls.name(), name_, Value::KindName(arg.kind()));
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
  const bool found = activeInHierarchy_ && !IsDestroyed() && DeliverMessage(method, arg);
  if (!found) ReportNoReceiver(method, name_, options);
  return found;
}

bool GameObject::SendMessageUpwards(Name method, const Value& arg, SendMessageOptions options) {
  // The chain is fixed before the first delivery. Hits send upwards many times a frame, so the
  // usual shallow chains stay on the stack; deeper ones go on in a vector.
  constexpr std::size_t kOnStack = 16;
  ObjectId near[kOnStack];
  std::size_t nearCount = 0;
  std::vector<ObjectId> far;
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (nearCount < kOnStack) {
      near[nearCount++] = t->gameObject()->GetObjectId();
    } else {
      far.push_back(t->gameObject()->GetObjectId());
    }
  }
  bool found = false;
  auto deliver = [&](ObjectId id) {
    auto* g = static_cast<GameObject*>(world_->Resolve(id));
    if (g && g->activeInHierarchy_ && !g->IsDestroyed()) found = g->DeliverMessage(method, arg) || found;
  };
  for (std::size_t i = 0; i < nearCount; ++i) deliver(near[i]);
  for (ObjectId id : far) deliver(id);
  if (!found) ReportNoReceiver(method, name_, options);
  return found;
}

bool GameObject::BroadcastMessage(Name method, const Value& arg, SendMessageOptions options) {
  std::vector<ObjectId> order;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g->GetObjectId());
    const auto& children = g->transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  bool found = false;
  for (ObjectId id : order) {
    auto* g = static_cast<GameObject*>(world_->Resolve(id));
    if (g && g->activeInHierarchy_ && !g->IsDestroyed()) found = g->DeliverMessage(method, arg) || found;
  }
  if (!found) ReportNoReceiver(method, name_, options);
  return found;
}

}  // namespace engine
