/*
 * Turns live object trees into a JSON document in two passes over the same roots. IndexPaths first
 * gives the live objects their slash-joined paths in paths_; WriteObject then recurses through
 * objects, components and field values, with WriteReference looking its targets up in that map.
 * Both passes must join names in the same way and skip the same objects, or references would name
 * paths that the document does not hold. A field value that cannot be expressed becomes null or an
 * empty list or object with a warning, so one bad field does not stop the write.
 */
#include "engine/scene/scene_writer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/integer_range.h"
#include "engine/scene/object_path.h"
#include "engine/storage/json_number.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads count floats from consecutive memory: callers pass the address of a vector's x and rely on
// the other members following it directly.
json Floats(const float* values, std::size_t count) {
  json out = json::array();
  for (std::size_t i = 0; i < count; ++i) out.push_back(JsonFloat(values[i]));
  return out;
}

bool AllFinite(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// The rotation as reading will store it. Transform::SetLocalRotation normalises, which changes a
// value by a rounding step unless it is a fixed point of the normalisation: write that point, so
// that a written rotation reads back exactly.
Quaternion StableRotation(Quaternion q) {
  // Four rounds at most, ending early once dividing by the length changes nothing. For (0, 0, 0,
  // 2) the squared length is 4, so the first round gives (0, 0, 0, 1) and the second finds it
  // unchanged and stops.
  for (int i = 0; i < 4; ++i) {
    const float length2 = glm::dot(q, q);
    // The comparison is negated so that a NaN length, which fails any comparison, also ends up as
    // the identity, along with near-zero and infinite lengths.
    if (!(length2 > 1e-12f) || !std::isfinite(length2)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Quaternion normalised = q / std::sqrt(length2);
    if (normalised == q) break;
    q = normalised;
  }
  return q;
}

// A name is used only if it leads back to the same layer. If layers 8 and 9 shared a name and
// NameToLayer answered 8, layer 9 would be written as the number 9.
json LayerName(const World& world, int layer) {
  const std::string& name = world.LayerToName(layer);
  if (!name.empty() && world.NameToLayer(name) == layer) return name;
  return layer;
}

}  // namespace

SceneWriter::SceneWriter(std::span<GameObject* const> roots) : roots_(roots) {}

json SceneWriter::Write() {
  json objects = json::array();
  // All roots are indexed before any is written, because a field in the first root may refer to an
  // object under the last one.
  for (GameObject* root : roots_)
    if (root && !root->IsDestroyed()) IndexPaths(*root, root->name());
  for (GameObject* root : roots_)
    if (root && !root->IsDestroyed()) objects.push_back(WriteObject(*root, root->name()));
  // The nested braces make nlohmann build an object: a list whose elements are pairs starting with
  // a string is taken as keys and values.
  return json{{"objects", std::move(objects)}};
}

void SceneWriter::IndexPaths(const GameObject& object, const std::string& path) {
  // The key is the object, not the path, so two siblings of the same name both get an entry with
  // equal text. emplace keeps the first path if an object is reached twice, as when a root also
  // lies under another root.
  paths_.emplace(&object, path);
  for (const Transform* child : object.transform()->children()) {
    const GameObject& g = *child->gameObject();
    if (!g.IsDestroyed()) IndexPaths(g, fmt::format("{}/{}", path, g.name()));
  }
}

void SceneWriter::Warn(const FieldContext& context, const std::string& label, const std::string& what) {
  Log::Warning("SceneFile.Write(): {}: field \"{}\" of \"{}\" {}", *context.objectPath, label, *context.className, what);
}

// Keys whose value equals the default tested here are left out, so an untagged, active object on
// layer 0 with an identity pose, no other components and no children is written as its name alone.
json SceneWriter::WriteObject(const GameObject& object, const std::string& path) {
  json out = json::object();
  out["name"] = object.name();
  if (object.tag() != "Untagged") out["tag"] = object.tag();
  if (object.layer() != 0) out["layer"] = LayerName(object.world(), object.layer());
  if (!object.activeSelf()) out["active"] = false;

  const Transform& t = *object.transform();
  const Vector3 position = t.localPosition();
  const Quaternion rotation = StableRotation(t.localRotation());
  const Vector3 scale = t.localScale();
  // Spelled out because the Quaternion constructor takes w first while the file order is x, y, z,
  // w.
  const float q[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
  if (position != Vector3(0.0f)) out["position"] = Floats(&position.x, 3);
  // Compared after StableRotation, so a stored (0, 0, 0, 2) counts as the identity and is left out
  // too.
  if (rotation != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) out["rotation"] = Floats(q, 4);
  if (scale != Vector3(1.0f)) out["scale"] = Floats(&scale.x, 3);

  json components = json::array();
  for (const auto& c : object.components()) {
    // The transform is skipped because its pose is already in the object's own keys.
    if (c.get() != &t && !c->IsDestroyed()) components.push_back(WriteComponent(*c, path));
  }
  if (!components.empty()) out["components"] = std::move(components);

  json children = json::array();
  for (const Transform* child : t.children()) {
    const GameObject& g = *child->gameObject();
    if (!g.IsDestroyed()) children.push_back(WriteObject(g, fmt::format("{}/{}", path, g.name())));
  }
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

json SceneWriter::WriteComponent(const Component& component, const std::string& path) {
  const ClassInfo& cls = component.GetClass();
  json out = json::object();
  out["type"] = cls.name();
  if (const auto* b = dynamic_cast<const Behaviour*>(&component); b && !b->enabled()) out["enabled"] = false;
  json fields = json::object();
  const FieldContext context{&path, &cls.name()};
  // The class table hands out writable addresses; nothing is written through them here.
  cls.ForEachField(cls.SelfOf(const_cast<Component*>(&component)), [&](const FieldInfo& f, void* field) {
    fields[f.name] = WriteValue(*f.type, field, context, f.name);
  });
  if (!fields.empty()) out["fields"] = std::move(fields);
  return out;
}

// Recurses through lists and records, extending the label on the way down, so a warning can name
// the exact spot, such as "waves[2].count".
json SceneWriter::WriteValue(const TypeDesc& type, void* field, const FieldContext& context, const std::string& label) {
  const auto floats = [&](const float* values, std::size_t count) -> json {
    // All or nothing: one NaN member turns the whole vector into null, not just that number.
    if (AllFinite(values, count)) return Floats(values, count);
    Warn(context, label, "holds a number that is not finite; written as null");
    return nullptr;
  };
  switch (type.kind) {
    case TypeKind::Bool: return type.get(field).AsBool();
    case TypeKind::Int: {
      const std::int64_t n = type.get(field).AsInt();
      // A 64-bit unsigned value above the signed maximum can only sit in n as a negative number;
      // the cast turns -1 back into 18446744073709551615.
      if (IntegerRangeOf(type).isUnsigned) return static_cast<std::uint64_t>(n);
      return n;
    }
    case TypeKind::Float:
    case TypeKind::Double: {
      const double d = type.kind == TypeKind::Float ? JsonFloat(type.get(field).AsFloat()) : type.get(field).AsDouble();
      if (std::isfinite(d)) return d;
      Warn(context, label, "holds a number that is not finite; written as null");
      return nullptr;
    }
    case TypeKind::String: return type.get(field).AsString();
    case TypeKind::OptionalString: {
      const Value text = type.get(field);
      if (text.IsNone()) return nullptr;
      return text.AsString();
    }
    case TypeKind::Vector2: {
      const Vector2 v = type.get(field).AsVector2();
      return floats(&v.x, 2);
    }
    case TypeKind::Vector3: {
      const Vector3 v = type.get(field).AsVector3();
      return floats(&v.x, 3);
    }
    case TypeKind::Vector4: {
      const Vector4 v = type.get(field).AsVector4();
      return floats(&v.x, 4);
    }
    case TypeKind::Quaternion: {
      const Quaternion q = type.get(field).AsQuaternion();
      const float values[4] = {q.x, q.y, q.z, q.w};
      return floats(values, 4);
    }
    case TypeKind::Color: {
      const Color c = type.get(field).AsColor();
      const float values[4] = {c.r, c.g, c.b, c.a};
      return floats(values, 4);
    }
    // Written as a list of layer names if each set bit has a name that leads back to it, otherwise
    // as one number. Bits 0 and 2 give two names, but if layer 2 has no usable name the whole mask
    // is written as 5.
    case TypeKind::LayerMask: {
      const auto bits = static_cast<std::uint32_t>(type.get(field).AsLayerMask().value);
      const World* world = World::Current();
      json names = json::array();
      // Without a current world, or with all bits set, the loop body does not run and the empty
      // name list leads to the number below; a full mask comes out as -1.
      for (int layer = 0; layer < 32 && world && bits != 0xFFFFFFFFu; ++layer) {
        if (!(bits & (1u << layer))) continue;
        json name = LayerName(*world, layer);
        if (!name.is_string()) return static_cast<std::int32_t>(bits);
        names.push_back(std::move(name));
      }
      if (bits == 0 || names.empty()) return static_cast<std::int32_t>(bits);
      return names;
    }
    case TypeKind::Enum: {
      const EnumValue e = type.get(field).AsEnum();
      if (e.type) {
        const std::string_view name = e.type->NameOf(e.value);
        if (!name.empty()) return std::string(name);
      }
      // A value without a known name keeps its number instead of being lost.
      return e.value;
    }
    case TypeKind::ObjectRef: return WriteReference(type.get(field).AsObjectId(), context, label);
    case TypeKind::Array: {
      json out = json::array();
      const TypeDesc* element = type.Element();
      // Lists of bool with an arrayGet are read by value; other lists need arrayAt, since
      // WriteValue works on an address.
      const bool bits = element && element->kind == TypeKind::Bool && type.arrayGet;
      if (!element || (!type.arrayAt && !bits)) {
        Warn(context, label, "is a list whose elements cannot be read one by one; written as an empty list");
        return out;
      }
      const std::size_t n = type.arraySize(field);
      for (std::size_t i = 0; i < n; ++i) {
        if (bits) {
          out.push_back(type.arrayGet(field, i).AsBool());  // a bit has no address to write from
          continue;
        }
        out.push_back(WriteValue(*element, type.arrayAt(field, i), context, fmt::format("{}[{}]", label, i)));
      }
      return out;
    }
    case TypeKind::Record: {
      json out = json::object();
      const ClassInfo* record = type.RecordClass();
      if (!record) {
        Warn(context, label, "has a record type that is not registered; written as an empty object");
        return out;
      }
      // The record's own address serves as self here, whereas a component first has to go through
      // SelfOf.
      record->ForEachField(field, [&](const FieldInfo& f, void* inner) {
        out[f.name] = WriteValue(*f.type, inner, context, fmt::format("{}.{}", label, f.name));
      });
      return out;
    }
  }
  return nullptr;
}

// Gives an object with one of three keys: "resource" for a loaded asset, "template" for an asset
// object and "ref" for an object in the written trees. A component is named through its owner,
// with "component" and, where needed, "index" added.
json SceneWriter::WriteReference(ObjectId id, const FieldContext& context, const std::string& label) {
  Object* target = Object::Resolve(id);
  // An id that resolves to nothing is written as null without a warning, unlike the failures
  // below.
  if (!target) return nullptr;
  auto* component = dynamic_cast<Component*>(target);
  GameObject* object = component ? component->gameObject() : dynamic_cast<GameObject*>(target);
  json out = json::object();
  if (!object) {
    const std::string path = Resources::PathOf(*target);
    if (path.empty()) {
      Warn(context, label, fmt::format("refers to \"{}\", an asset that is no loaded resource; written as null", target->GetName()));
      return nullptr;
    }
    out["resource"] = path;
    return out;
  }
  if (object->isAsset()) {
    const std::string path = Resources::PathOf(*object);
    if (path.empty()) {
      Warn(context, label, fmt::format("refers to \"{}\", an asset object that is no loaded template; written as null", object->name()));
      return nullptr;
    }
    out["template"] = path;
  } else {
    const auto it = paths_.find(object);
    if (it == paths_.end()) {
      Warn(context, label, fmt::format("refers to \"{}\", which is outside the written objects; written as null", object->name()));
      return nullptr;
    }
    // Same-named siblings share a path, so the lookup can land on the other one. This only warns;
    // the path is written all the same.
    if (FindByPath(roots_, it->second) != object) {
      Warn(context, label, fmt::format("refers to \"{}\", a path that reads back as another object", it->second));
    }
    out["ref"] = it->second;
  }
  if (component) {
    const ClassInfo& cls = component->GetClass();
    out["component"] = cls.name();
    std::size_t index = 0;
    // Counts the live components before the target that are of its class or derive from it. With a
    // Light, a destroyed Light and then the target Light, the index is 1: the destroyed one is not
    // counted because WriteObject leaves it out.
    for (const auto& c : object->components()) {
      if (c.get() == component) break;
      if (!c->IsDestroyed() && c->GetClass().IsA(cls)) ++index;
    }
    // Position 0 is left implicit, so a missing "index" means the first match.
    if (index > 0) out["index"] = index;
  }
  return out;
}

}  // namespace engine
