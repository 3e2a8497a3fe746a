// The world's instantiation: a hierarchy copied with its components' fields.
#include "engine/core/world.h"

#include <functional>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

// Rewrites references into the original hierarchy so they name the copy.
void RemapReferences(const TypeDesc& type, void* field, const std::unordered_map<std::uint32_t, ObjectId>& map) {
  // Arrays and records recurse until an object reference is reached, so a reference inside a
  // record inside an array is rewritten too. Every other kind is left as the field copy wrote it.
  switch (type.kind) {
    case TypeKind::ObjectRef: {
      const ObjectId id = type.get(field).AsObjectId();
      // Two tests must pass: the slot belongs to something that was copied, and the id still
      // resolves. A reference to an object outside the hierarchy fails the first and keeps
      // pointing at that object.
      if (auto it = map.find(id.index); it != map.end() && Object::Resolve(id)) type.set(field, Value(it->second));
      break;
    }
    case TypeKind::Array: {
      const TypeDesc* element = type.Element();
      if (!element || !type.arrayAt) break;
      const std::size_t n = type.arraySize(field);
      for (std::size_t i = 0; i < n; ++i) RemapReferences(*element, type.arrayAt(field, i), map);
      break;
    }
    case TypeKind::Record: {
      if (const ClassInfo* record = type.RecordClass()) {
        record->ForEachField(field, [&](const FieldInfo& f, void* p) { RemapReferences(*f.type, p, map); });
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Works in two phases: the first creates all objects and components and records old slot to new
// id, the second copies fields and remaps them. Both callers wrap it in BeginBuild and EndBuild,
// so hooks wait until the copy is named and placed.
GameObject* World::CloneHierarchy(const GameObject& original) {
  std::unordered_map<std::uint32_t, ObjectId> map;  // original slot -> copy id
  std::vector<std::pair<const Component*, Component*>> pairs;

  std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src,
                                                                      Transform* parent) -> GameObject* {
    // False asks for a live object, even when the source is an asset template.
    GameObject* g = NewGameObject(src.name_, false);
    g->tag_ = src.tag_;
    g->layer_ = src.layer_;
    g->activeSelf_ = src.activeSelf_;
    map[src.GetObjectId().index] = g->GetObjectId();
    const Transform* st = src.transform_;
    Transform* t = g->transform_;
    map[st->GetObjectId().index] = t->GetObjectId();
    t->localPosition_ = st->localPosition_;
    t->localRotation_ = st->localRotation_;
    t->localScale_ = st->localScale_;
    if (parent) {
      // The link is made on both sides by hand, and the parent exists before its children, so
      // sibling order matches the source.
      t->parent_ = parent;
      parent->children_.push_back(t);
      g->sceneHandle_ = 0;
    }
    // Starts at 1 because the Transform, made with the object, was already copied field by field
    // above.
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
      const Component* sc = src.components_[i].get();
      if (sc->IsDestroyed()) continue;
      std::unique_ptr<Object> made = sc->GetClass().CreateObject();
      // The cast gives null for a failed creation as well as for a wrong type; `made` still owns
      // whatever was created and frees it on `continue`.
      auto* c = dynamic_cast<Component*>(made.get());
      if (!c) {
        Log::Error("World.Instantiate(): the component \"{}\" of \"{}\" cannot be copied; the copy lacks it",
                   sc->GetClass().name(), src.name_);
        continue;
      }
      made.release();
      c->gameObject_ = g;
      Register(*c, sc->GetClass());
      // Set before the component is listed, so a disabled behaviour is already disabled when
      // ListComponent sees it.
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->enabled_ = static_cast<const Behaviour*>(sc)->enabled_;
      g->components_.emplace_back(c);
      map[sc->GetObjectId().index] = c->GetObjectId();
      pairs.emplace_back(sc, c);
    }
    for (const Transform* child : st->children_) {
      if (!child->gameObject()->IsDestroyed()) copy(*child->gameObject(), t);
    }
    return g;
  };

  GameObject* root = copy(original, nullptr);
  // Fields are copied once every object exists, so references can be remapped to the copy.
  for (auto& [src, dst] : pairs) {
    const ClassInfo& cls = src->GetClass();
    void* from = cls.SelfOf(const_cast<Component*>(src));
    void* to = cls.SelfOf(dst);
    std::vector<std::pair<const FieldInfo*, void*>> targets;
    cls.ForEachField(to, [&](const FieldInfo& f, void* p) { targets.emplace_back(&f, p); });
    std::size_t i = 0;
    // Fields are paired by position: the third field visited in the source is copied into
    // targets[2]. This relies on both walks using the same class and the same order.
    cls.ForEachField(from, [&](const FieldInfo& f, void* p) {
      f.type->copy(targets[i++].second, p);
    });
    // Runs on the copy's fields only, after their values are in place; the original keeps its own
    // references.
    for (auto& [f, p] : targets) RemapReferences(*f->type, p, map);
  }
  for (auto& pair : pairs) ListComponent(*pair.second);
  return root;
}

GameObject* World::Instantiate(const GameObject& original) {
  // The local values are passed on as a world placement. A child at local (1,0,0) under a parent
  // at (5,0,0) yields a root copy at (1,0,0).
  GameObject* copy = Instantiate(original, original.transform_->localPosition_, original.transform_->localRotation_);
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  BeginBuild();
  GameObject* copy = CloneHierarchy(original);
  copy->name_ += "(Clone)";
  if (parent) {
    Transform* t = copy->transform_;
    if (worldPositionStays) {
      // Read from the original, because the copy is a root holding only local values. Position and
      // rotation are restored after parenting; the scale stays the copied local one.
      const Vector3 p = original.transform_->position();
      const Quaternion r = original.transform_->rotation();
      t->SetParent(parent, false);
      t->SetPosition(p);
      t->SetRotation(r);
    } else {
      t->SetParent(parent, false);
    }
  }
  EndBuild();
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  BeginBuild();
  GameObject* copy = CloneHierarchy(original);
  copy->name_ += "(Clone)";
  if (parent) copy->transform_->SetParent(parent, false);
  // Set after parenting so the arguments hold in world space: under an unrotated, unscaled parent
  // at (10,0,0), position (12,0,0) becomes local (2,0,0).
  copy->transform_->SetPosition(position);
  copy->transform_->SetRotation(rotation);
  EndBuild();
  return copy;
}

Component* World::CounterpartIn(const GameObject& copyRoot, const Component& original) {
  // The component is on the copied root, at the same index as on the original.
  const GameObject* src = original.gameObject();
  for (std::size_t i = 0; i < src->components_.size() && i < copyRoot.components_.size(); ++i) {
    if (src->components_[i].get() == &original) return copyRoot.components_[i].get();
  }
  // The typed Instantiate in the header casts this result, so null reaches its caller as null.
  return nullptr;
}

}  // namespace engine
