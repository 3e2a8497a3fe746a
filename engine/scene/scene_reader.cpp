/*
 * Builds game objects in a world from a parsed JSON scene or template document. Read drives it in
 * passes: it first creates the objects, components and hierarchy, applying names, tags, layers and
 * poses on the way, then works through three queues filled meanwhile: component fields, instance
 * overrides and object references. The queues hold pointers into the JSON document and into live
 * components, so the document must outlive the call and the passes must keep their order. A wrong
 * entry or value is reported through Report and left out, and the rest of the document is still
 * built. The helpers at the top turn JSON into engine values and answer an empty optional or false
 * when the shape is wrong.
 */
#include "engine/scene/scene_reader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/content_json.h"
#include "engine/resources/resources.h"
#include "engine/scene/integer_range.h"
#include "engine/scene/object_path.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper hierarchies and values are refused rather than recursed into.
constexpr int kMaxHierarchyDepth = 100;
constexpr int kMaxValueDepth = 32;

std::string Excerpt(const json& value) { return JsonExcerpt(value); }

// Joins names into the slash-separated path used in problem texts: "Level" and "Door" give
// "Level/Door", while an empty parent, as for a root, gives just the name.
std::string ChildPath(const std::string& parentPath, std::string_view name) {
  return parentPath.empty() ? std::string(name) : fmt::format("{}/{}", parentPath, name);
}

// The range is tested on the double before the cast, because converting a double beyond float's
// range is undefined in C++. So 1e39, above FLT_MAX (about 3.4e38), is refused instead of becoming
// infinity.
std::optional<float> ToFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
  return static_cast<float>(d);
}

// Demands exactly `count` numbers, which lets callers tell forms apart by length. On failure `out`
// may already hold the leading elements, so callers must not use it unless the answer is true.
bool ReadFloats(const json& value, std::size_t count, float* out) {
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto f = ToFloat(value[i]);
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

// Fills the vector through the address of x, which relies on x, y and z being three floats in a
// row.
std::optional<Vector3> ReadVector3(const json& value) {
  Vector3 v;
  if (!ReadFloats(value, 3, &v.x)) return std::nullopt;
  return v;
}

// [x, y, z] Euler degrees or [x, y, z, w].
std::optional<Quaternion> ReadRotation(const json& value) {
  // The two lengths exclude each other, so at most one of these reads succeeds. The file order is
  // x, y, z, w, but the Quaternion constructor takes w first, hence f[3] in front.
  float f[4];
  if (ReadFloats(value, 3, f)) return EulerToQuaternion({f[0], f[1], f[2]});
  if (ReadFloats(value, 4, f)) return Quaternion(f[3], f[0], f[1], f[2]);
  return std::nullopt;
}

// Accepts three or four numbers, or a "#RRGGBB" or "#RRGGBBAA" string with digits in either case.
// Without an alpha part the preset 1 in f[3] stands, so the colour is opaque. Numbers in a list
// are taken as they are, with no clamping to 0..1.
std::optional<Color> ReadColor(const json& value) {
  float f[4] = {0, 0, 0, 1};
  if (ReadFloats(value, 3, f) || ReadFloats(value, 4, f)) return Color{f[0], f[1], f[2], f[3]};
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    // Digits sit at 1, 2, 3 and so on, so an odd i is the high digit of channel (i - 1) / 2 and
    // the following even i its low digit. In "#FF8000" the green pair is at 3 and 4: '8' stores 8
    // * 16 = 128, then '0' makes it (128 + 0) / 255, about 0.502.
    if (i % 2 == 1) {
      f[(i - 1) / 2] = static_cast<float>(digit * 16);
    } else {
      f[(i - 1) / 2] = (f[(i - 1) / 2] + static_cast<float>(digit)) / 255.0f;
    }
  }
  return Color{f[0], f[1], f[2], f[3]};
}

// The phrase has to fit after "expects" in the texts WrongKind builds. The switch has no default
// label, so a compiler with switch warnings on can point out a kind added later without a text
// here.
std::string KindText(const TypeDesc& type) {
  switch (type.kind) {
    case TypeKind::Bool: return "a bool";
    case TypeKind::Int: return "an integer";
    case TypeKind::Float:
    case TypeKind::Double: return "a number";
    case TypeKind::String: return "a string";
    case TypeKind::OptionalString: return "a string or null";
    case TypeKind::Vector2: return "a 2-vector [x, y]";
    case TypeKind::Vector3: return "a 3-vector [x, y, z]";
    case TypeKind::Vector4: return "a 4-vector [x, y, z, w]";
    case TypeKind::Quaternion: return "a rotation [x, y, z, w] or [x, y, z] in degrees";
    case TypeKind::Color: return "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"";
    case TypeKind::LayerMask: return "a layer mask (a number or a list of layer names)";
    case TypeKind::Enum: {
      const EnumInfo* info = type.Enum();
      return fmt::format("a value name of \"{}\"", info ? info->name() : "");
    }
    case TypeKind::ObjectRef: return "a reference";
    case TypeKind::Array: return "a list";
    case TypeKind::Record: return "an object of fields";
  }
  return "a value";
}

// The n-th component of the object whose class is, or derives from, `cls`.
Component* NthComponent(const GameObject& object, const ClassInfo& cls, std::size_t n) {
  // Destroyed components are passed over without being counted, and n goes down only on a match.
  // With a Light, a Camera and a Light, asking for Light number 1 skips the Camera and answers the
  // third component. Too few matches give null.
  for (const auto& c : object.components()) {
    if (c->IsDestroyed() || !c->GetClass().IsA(cls)) continue;
    if (n-- == 0) return c.get();
  }
  return nullptr;
}

// "Light" or "Light[2]".
bool SplitIndexedType(const std::string& key, std::string* type, std::size_t* index) {
  *index = 0;
  // A key without a bracket means index 0. With one, the key must end in ']' and hold at least one
  // digit: "Light[2]" has size 8 and open 5, and 7 > 7 is false, so it goes on, while "Light[]"
  // has size 7 and fails on 7 > 6.
  const std::size_t open = key.find('[');
  if (open == std::string::npos) {
    *type = key;
    return !key.empty();
  }
  if (key.back() != ']' || open + 2 > key.size() - 1) return false;
  std::size_t n = 0;
  for (std::size_t i = open + 1; i + 1 < key.size(); ++i) {
    // The limit is tested before the next digit is added, so n cannot pass 10,000,009 and the
    // multiplication cannot overflow, however many digits the key has.
    if (key[i] < '0' || key[i] > '9' || n > 1000000) return false;
    n = n * 10 + static_cast<std::size_t>(key[i] - '0');
  }
  *type = key.substr(0, open);
  *index = n;
  return !type->empty();
}

// Abstract classes cannot be created, and Transform and its subclasses are excluded because a game
// object already has its transform; the file sets that through the pose keys instead. Transform
// itself must be registered in ClassDB, since the lookup is dereferenced unchecked.
bool IsAddableComponent(const ClassInfo& cls) {
  return cls.category() == ClassInfo::Category::Component && !cls.IsAbstract() &&
         !cls.IsA(*ClassDB::Of<Transform>());
}

}  // namespace

// The file name only labels the problem texts; nothing here opens it. The target decides between
// live objects and asset objects, and whether template instances are allowed.
SceneReader::SceneReader(World& world, std::string_view fileName, SceneReadTarget target)
    : world_(world), fileName_(fileName), target_(target) {}

// Problems go both to the log and into the result, so a caller can inspect them without reading
// the log. An empty object path marks a problem of the file as a whole. Reporting does not stop
// the read; the calling code decides what is skipped.
void SceneReader::Report(std::string_view objectPath, std::string text) {
  std::string line = objectPath.empty() ? fmt::format("SceneFile.Read(): {}: {}", fileName_, text)
                                        : fmt::format("SceneFile.Read(): {}: {}: {}", fileName_, objectPath, text);
  Log::Error(line);
  result_.problems.push_back(std::move(line));
}

// Runs the whole read and hands the result over by moving it out of the reader. The queues, the
// roots and the set of fields already written are not cleared, so each document needs a fresh
// reader.
SceneReadResult SceneReader::Read(const json& document) {
  const auto objects = document.is_object() ? document.find("objects") : document.end();
  if (!document.is_object() || objects == document.end() || !objects->is_array()) {
    Report("", "the file holds no \"objects\" list; nothing was built");
    return std::move(result_);
  }
  // Set as soon as the "objects" list is found, so it says that the document had the right
  // outline, not that it was free of problems; those are listed in `problems`.
  result_.parsed = true;
  for (const auto& [key, value] : document.items()) {
    if (key != "objects" && key != "kind" && key != "version") Report("", fmt::format("unknown key \"{}\", skipped", key));
  }

  // Creation, fields, overrides and references all happen between BeginBuild and EndBuild. An
  // early return added in between would leave the build open.
  world_.BeginBuild();
  // An entry that could not be built answers null and is left out of the roots, and the entries
  // after it are still created. The roots must be complete before references are resolved, because
  // paths are looked up from them.
  for (std::size_t i = 0; i < objects->size(); ++i) {
    if (GameObject* g = CreateEntry((*objects)[i], nullptr, "", i, 0)) roots_.push_back(g);
  }
  // The order matters. Fields come before overrides, so when both reach the same component field,
  // for instance on a child added below an instance, the entry's own value stands and the override
  // is reported as a second setting. References come last because both earlier passes queue them.
  for (const PendingFields& pending : fields_) SetFields(pending);
  for (const PendingOverrides& pending : overrides_) ApplyOverrides(pending);
  for (const PendingReference& pending : references_) Resolve(pending);
  result_.roots = roots_;
  world_.EndBuild();
  return std::move(result_);
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject* SceneReader::CreateEntry(const json& entry, Transform* parent, const std::string& parentPath,
                                     std::size_t index, int depth) {
  // Without a readable entry there is no name, so the path uses the position instead: the third
  // child of "Level" is reported as "Level/#2".
  if (!entry.is_object()) {
    Report(ChildPath(parentPath, fmt::format("#{}", index)), fmt::format("{} is not an object entry, skipped", Excerpt(entry)));
    return nullptr;
  }
  // Roots have depth 0, so depths 0 to 99 are built, which makes 100 levels, and an entry at depth
  // 100 is refused. Template instances pass this test too, since they also enter through here.
  if (depth >= kMaxHierarchyDepth) {
    Report(parentPath, fmt::format("the hierarchy is deeper than {} levels; the objects below are skipped", kMaxHierarchyDepth));
    return nullptr;
  }
  if (entry.contains("instance")) return CreateInstance(entry, parent, parentPath, depth);

  std::string name = "GameObject";
  if (const auto it = entry.find("name"); it != entry.end()) {
    if (it->is_string()) {
      name = it->get<std::string>();
    } else {
      Report(ChildPath(parentPath, fmt::format("#{}", index)), fmt::format("the name {} is not a string, kept \"GameObject\"", Excerpt(*it)));
    }
  }
  const std::string path = ChildPath(parentPath, name);
  GameObject* object = target_ == SceneReadTarget::Live ? world_.CreateGameObject(name) : world_.CreateAssetObject(name);
  // Parented before the pose keys are read, since those are local values, relative to the parent.
  // A root has no parent and skips this.
  if (parent) object->transform()->SetParent(parent, false);

  // The JSON library keeps object keys sorted, so they arrive in alphabetical order and not as
  // written: "active" is applied before "components" are added. "children" is left for the end,
  // after the object's own keys.
  for (const auto& [key, value] : entry.items()) {
    if (key == "name" || key == "children") continue;
    if (key == "components") {
      if (!value.is_array()) {
        Report(path, fmt::format("\"components\" must be a list, found {}, skipped", Excerpt(value)));
        continue;
      }
      for (const json& component : value) AddComponentEntry(*object, component, path);
      continue;
    }
    // Both functions answer whether they know the key, not whether its value was good. A known key
    // with a bad value has been reported there and does not get a second "unknown key" line here.
    if (!ApplyPropertyKey(*object, key, value, path) && !ApplyPoseKey(*object->transform(), key, value, path)) {
      Report(path, fmt::format("unknown key \"{}\", skipped", key));
    }
  }
  CreateChildren(entry, *object, path, depth);
  return object;
}

// Copies a loaded template into the world and then applies the entry's own keys to the copy.
// CreateEntry has already checked that "instance" exists, which the const operator[] below
// requires: on a missing key it is undefined behaviour.
GameObject* SceneReader::CreateInstance(const json& entry, Transform* parent, const std::string& parentPath, int depth) {
  const json& templateName = entry["instance"];
  // Problems found before the copy exists need a path too. The entry's name is preferred, then the
  // template's name, then "#instance" when neither is a string.
  const std::string label = ChildPath(parentPath, entry.contains("name") && entry["name"].is_string()
                                                      ? entry["name"].get<std::string>()
                                                      : templateName.is_string() ? templateName.get<std::string>() : "#instance");
  if (target_ == SceneReadTarget::Assets) {
    Report(label, "a template cannot hold template instances, skipped");
    return nullptr;
  }
  if (!templateName.is_string()) {
    Report(label, fmt::format("the instance names no template ({}), skipped", Excerpt(templateName)));
    return nullptr;
  }
  // The cast also turns away a resource that is no game object, so such a name is reported like a
  // missing template.
  auto* original = dynamic_cast<GameObject*>(Resources::Load(templateName.get<std::string>()));
  if (!original) {
    Report(label, fmt::format("no template named \"{}\", skipped", templateName.get<std::string>()));
    return nullptr;
  }
  GameObject* object = world_.Instantiate(*original, parent, false);
  // Gives the copy the template's plain name, whatever Instantiate called it, and an entry's own
  // "name" then replaces that. The final name goes into the path of later messages.
  object->SetName(original->name());
  if (const auto it = entry.find("name"); it != entry.end()) {
    if (it->is_string()) {
      object->SetName(it->get<std::string>());
    } else {
      Report(label, fmt::format("the name {} is not a string, kept \"{}\"", Excerpt(*it), original->name()));
    }
  }
  const std::string path = ChildPath(parentPath, object->name());

  for (const auto& [key, value] : entry.items()) {
    if (key == "instance" || key == "name" || key == "children") continue;
    if (key == "overrides") {
      if (value.is_object()) {
        // Queued, not applied at once, so an override path can also reach the children this entry
        // adds below the instance. The pose and property keys beside it are applied now, so an
        // override of "Transform" or "GameObject" for the same value comes later and wins.
        overrides_.push_back({object, &value, path});
      } else {
        Report(path, fmt::format("\"overrides\" must be an object of paths, found {}, skipped", Excerpt(value)));
      }
      continue;
    }
    if (!ApplyPropertyKey(*object, key, value, path) && !ApplyPoseKey(*object->transform(), key, value, path)) {
      Report(path, fmt::format("unknown key \"{}\", skipped", key));
    }
  }
  CreateChildren(entry, *object, path, depth);
  return object;
}

void SceneReader::CreateChildren(const json& entry, GameObject& object, const std::string& path, int depth) {
  const auto children = entry.find("children");
  if (children == entry.end()) return;
  if (!children->is_array()) {
    Report(path, fmt::format("\"children\" must be a list, found {}, skipped", Excerpt(*children)));
    return;
  }
  // Recursion back into CreateEntry, one level deeper. The index only serves the messages about
  // entries without a usable name; a child that fails does not hold back its siblings.
  for (std::size_t i = 0; i < children->size(); ++i) CreateEntry((*children)[i], object.transform(), path, i, depth + 1);
}

// Adds one component and applies its enabled flag at once, but only queues its fields, which are
// written after every object in the file has been created. Missing, unknown and non-addable types
// are reported and nothing is added.
void SceneReader::AddComponentEntry(GameObject& object, const json& entry, const std::string& path) {
  const auto type = entry.is_object() ? entry.find("type") : entry.end();
  if (!entry.is_object() || type == entry.end() || !type->is_string()) {
    Report(path, fmt::format("the component entry {} names no \"type\", skipped", Excerpt(entry)));
    return;
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  const ClassInfo* cls = ClassDB::Find(typeName);
  if (!cls) {
    Report(path, fmt::format("unknown component type \"{}\", skipped", typeName));
    return;
  }
  if (!IsAddableComponent(*cls)) {
    Report(path, fmt::format("\"{}\" is not a component type that can be added, skipped", typeName));
    return;
  }
  Component* component = object.AddComponent(*cls);
  if (!component) return;
  for (const auto& [key, value] : entry.items()) {
    if (key == "type") continue;
    if (key == "fields") {
      if (value.is_object()) {
        // Stores a pointer to the JSON value, not a copy; it stays valid because the document is
        // not changed during the read.
        fields_.push_back({component, &value, path});
      } else {
        Report(path, fmt::format("the fields of \"{}\" must be an object, found {}, skipped", typeName, Excerpt(value)));
      }
    } else if (key == "enabled") {
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (!behaviour) {
        Report(path, fmt::format("\"{}\" has no enabled flag, \"enabled\" skipped", typeName));
      } else if (!value.is_boolean()) {
        Report(path, fmt::format("\"enabled\" of \"{}\" expects a bool, found {}, skipped", typeName, Excerpt(value)));
      } else {
        behaviour->SetEnabled(value.get<bool>());
      }
    } else {
      Report(path, fmt::format("unknown key \"{}\" of the component \"{}\", skipped", key, typeName));
    }
  }
}

// Applies "tag", "layer" or "active" and answers false for other keys, so that the caller can try
// the pose keys or report the key. A bad value is reported, the object keeps what it had, and the
// answer is still true. Both object entries and "GameObject" overrides come through here.
bool SceneReader::ApplyPropertyKey(GameObject& object, const std::string& key, const json& value, const std::string& path) {
  if (key == "tag") {
    if (!value.is_string()) {
      Report(path, fmt::format("the tag {} is not a string, kept \"{}\"", Excerpt(value), object.tag()));
    } else if (!world_.IsDefinedTag(value.get_ref<const std::string&>())) {
      Report(path, fmt::format("the tag \"{}\" is not defined, kept \"{}\"", value.get_ref<const std::string&>(), object.tag()));
    } else {
      object.SetTag(value.get_ref<const std::string&>());
    }
  } else if (key == "layer") {
    int layer = -1;
    if (value.is_string()) {
      layer = world_.NameToLayer(value.get_ref<const std::string&>());
      if (layer < 0) {
        Report(path, fmt::format("no layer is named \"{}\", kept layer {}", value.get_ref<const std::string&>(), object.layer()));
        return true;
      }
    } else if (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 31) {
      layer = static_cast<int>(value.get<std::int64_t>());
    } else {
      Report(path, fmt::format("the layer {} is neither a layer name nor a number from 0 to 31, kept layer {}",
                               Excerpt(value), object.layer()));
      return true;
    }
    object.SetLayer(layer);
  } else if (key == "active") {
    if (value.is_boolean()) {
      object.SetActive(value.get<bool>());
    } else {
      Report(path, fmt::format("\"active\" expects a bool, found {}, skipped", Excerpt(value)));
    }
  } else {
    return false;
  }
  return true;
}

// The counterpart of ApplyPropertyKey for the transform, with the same answer: true for a known
// key even if its value was refused. All values are local to the parent.
bool SceneReader::ApplyPoseKey(Transform& transform, const std::string& key, const json& value, const std::string& path) {
  if (key == "position" || key == "scale") {
    const auto v = ReadVector3(value);
    if (!v) {
      Report(path, fmt::format("\"{}\" expects a 3-vector [x, y, z], found {}, skipped", key, Excerpt(value)));
    } else if (key == "position") {
      transform.SetLocalPosition(*v);
    } else {
      transform.SetLocalScale(*v);
    }
  } else if (key == "rotation") {
    // Three numbers go in as Euler angles directly. A list of three with a bad element falls
    // through to ReadRotation, which refuses it as well, so the report below covers both forms.
    if (value.is_array() && value.size() == 3) {
      if (const auto v = ReadVector3(value)) {
        // Euler angles set exactly, without the round trip through a normalised quaternion.
        transform.SetLocalEulerAngles(*v);
        return true;
      }
    }
    if (const auto q = ReadRotation(value)) {
      transform.SetLocalRotation(*q);
    } else {
      Report(path, fmt::format("\"rotation\" expects [x, y, z] in degrees or a quaternion [x, y, z, w], found {}, skipped",
                               Excerpt(value)));
    }
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Fields

void SceneReader::SetFields(const PendingFields& pending) {
  for (const auto& [name, value] : pending.fields->items()) SetField(*pending.component, name, value, pending.objectPath);
}

// Finds the field by name, checks the once-only rule and the declared range, then leaves the
// conversion to SetValue. Entry fields and component overrides both come through here, which is
// what lets the once-only rule work across the two.
void SceneReader::SetField(Component& component, const std::string& name, const json& value, const std::string& path) {
  const ClassInfo& cls = component.GetClass();
  void* self = cls.SelfOf(&component);
  void* address = nullptr;
  // FindField answers the description of the field and, through the last argument, its address in
  // this very object. Both are needed: the type to convert with and the place to write to.
  const FieldInfo* field = cls.FindField(name, self, &address);
  if (!field || !address) {
    Report(path, fmt::format("unknown field \"{}\" of \"{}\", skipped", name, cls.name()));
    return;
  }
  // The first setting wins. Overrides can name one component twice, as "Light" and "Light[0]".
  // Writing a list again would resize it and could move elements whose addresses already wait in
  // the reference queue. The field is recorded before its value is checked, so a refused first
  // value also uses up the turn.
  if (!fieldsSet_.insert({self, field}).second) {
    Report(path, fmt::format("field \"{}\" of \"{}\" is set twice; the second value is skipped", name, cls.name()));
    return;
  }
  // Only numbers are compared; a value of another kind goes on to SetValue, which reports the
  // wrong kind. With aboveMin the lower bound itself is excluded: a range of 0 to 10 then refuses
  // 0 and accepts 10.
  if (field->range && value.is_number() && !field->range->Holds(value.get<double>())) {
    const FieldRange& range = *field->range;
    const std::string expected = range.aboveMin ? fmt::format("above {} and at most {}", range.min, range.max)
                                                : fmt::format("from {} to {}", range.min, range.max);
    Report(path, fmt::format("field \"{}\" of \"{}\" expects a number {}, found {}, skipped", name, cls.name(),
                             expected, Excerpt(value)));
    return;
  }
  SetValue(*field->type, address, value, FieldContext{path, cls.name()}, name, 0);
}

void SceneReader::WrongKind(const TypeDesc& type, const json& value, const FieldContext& context, const std::string& label) {
  Report(context.objectPath, fmt::format("field \"{}\" of \"{}\" expects {}, found {}, skipped", label, context.className,
                                         KindText(type), Excerpt(value)));
}

// Converts one JSON value by the field's type and stores it, calling itself for list elements and
// record fields. The label grows on the way, as in "items[3].weight", so a message points at the
// exact place. A refused value leaves its field as it was, while the values beside it are still
// set.
void SceneReader::SetValue(const TypeDesc& type, void* field, const json& value, const FieldContext& context,
                           const std::string& label, int depth) {
  const auto reject = [&](const std::string& reason) {
    Report(context.objectPath, fmt::format("field \"{}\" of \"{}\" {}, skipped", label, context.className, reason));
  };
  // The field itself has depth 0, so 32 further levels of lists and records are allowed and depth
  // 33 is refused. This bounds the recursion for types that contain themselves.
  if (depth > kMaxValueDepth) {
    reject(fmt::format("nests deeper than {} levels", kMaxValueDepth));
    return;
  }
  switch (type.kind) {
    case TypeKind::Bool:
      if (!value.is_boolean()) return WrongKind(type, value, context, label);
      type.set(field, Value(value.get<bool>()));
      return;
    case TypeKind::Int: {
      // The test goes by how the number is written: 3 is an integer, while 3.0 is stored as
      // floating point and refused.
      if (!value.is_number_integer()) return WrongKind(type, value, context, label);
      const IntegerRange range = IntegerRangeOf(type);
      std::int64_t n = 0;
      bool fits = false;
      // The JSON parser stores non-negative integers as unsigned, so they are compared before the
      // cast. Cast first, 18446744073709551615 would become -1 and could pass for a signed field.
      // The signed branch only compares n with the maximum once it is known not to be negative.
      if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        fits = u <= range.max;
        n = static_cast<std::int64_t>(u);
      } else {
        n = value.get<std::int64_t>();
        fits = n >= range.min && (n < 0 || static_cast<std::uint64_t>(n) <= range.max);
      }
      if (!fits) {
        reject(fmt::format("expects an integer from {} to {}, found {}", range.min, range.max, Excerpt(value)));
        return;
      }
      type.set(field, Value(n));
      return;
    }
    case TypeKind::Float:
    case TypeKind::Double: {
      if (!value.is_number()) return WrongKind(type, value, context, label);
      const double d = value.get<double>();
      // A Double field takes any finite number, while a Float field also refuses what would not
      // fit: 1e39 is good for the first and not for the second.
      if (!std::isfinite(d) || (type.kind == TypeKind::Float && std::fabs(d) > FLT_MAX)) {
        reject(fmt::format("expects a finite number, found {}", Excerpt(value)));
        return;
      }
      type.set(field, Value(d));
      return;
    }
    case TypeKind::String:
      if (!value.is_string()) return WrongKind(type, value, context, label);
      type.set(field, Value(value.get<std::string>()));
      return;
    case TypeKind::OptionalString:
      // null is the absent text, which the field's owner tells apart from an empty one.
      if (!value.is_null() && !value.is_string()) return WrongKind(type, value, context, label);
      type.set(field, value.is_null() ? Value() : Value(value.get<std::string>()));
      return;
    case TypeKind::Vector2:
    case TypeKind::Vector3:
    case TypeKind::Vector4: {
      const std::size_t n = type.kind == TypeKind::Vector2 ? 2 : type.kind == TypeKind::Vector3 ? 3 : 4;
      float f[4] = {0, 0, 0, 0};
      // The length must match the kind exactly; a list of three is refused for a Vector2 or a
      // Vector4, not cut or padded.
      if (!ReadFloats(value, n, f)) return WrongKind(type, value, context, label);
      if (n == 2) type.set(field, Value(Vector2(f[0], f[1])));
      if (n == 3) type.set(field, Value(Vector3(f[0], f[1], f[2])));
      if (n == 4) type.set(field, Value(Vector4(f[0], f[1], f[2], f[3])));
      return;
    }
    case TypeKind::Quaternion: {
      const auto q = ReadRotation(value);
      if (!q) return WrongKind(type, value, context, label);
      type.set(field, Value(*q));
      return;
    }
    case TypeKind::Color: {
      const auto c = ReadColor(value);
      if (!c) return WrongKind(type, value, context, label);
      type.set(field, Value(*c));
      return;
    }
    case TypeKind::LayerMask: {
      LayerMask mask;
      if (value.is_number_integer()) {
        // Both spellings of a full mask are accepted: -1 and 4294967295 end up as the same 32
        // bits. The casts through uint32 keep the bit pattern, whichever way the number was
        // written.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 0xFFFFFFFFu
                                                     : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= 0xFFFFFFFF;
        if (!fits) return WrongKind(type, value, context, label);
        mask.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.get<std::int64_t>()));
      } else if (value.is_array()) {
        // Names and numbers may be mixed, and each sets one bit: layers 0 and 5 set the bits worth
        // 1 and 32. A single unknown layer refuses the whole list, so no partly built mask is
        // stored. The shift is done on an unsigned 1 because layer 31 reaches the sign bit.
        for (const json& layer : value) {
          int index = -1;
          if (layer.is_string()) {
            index = world_.NameToLayer(layer.get_ref<const std::string&>());
          } else if (layer.is_number_integer() && layer.get<std::int64_t>() >= 0 && layer.get<std::int64_t>() <= 31) {
            index = static_cast<int>(layer.get<std::int64_t>());
          }
          if (index < 0) {
            reject(fmt::format("names {}, which is no layer", Excerpt(layer)));
            return;
          }
          mask.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(mask.value) | (1u << index));
        }
      } else {
        return WrongKind(type, value, context, label);
      }
      type.set(field, Value(mask));
      return;
    }
    case TypeKind::Enum: {
      const EnumInfo* info = type.Enum();
      if (!info) {
        reject("has an enum type that is not registered");
        return;
      }
      std::int32_t n = 0;
      // A string must parse as a value name and a number must be one of the defined values. A JSON
      // value cannot be both, so n comes from exactly one of the two.
      const bool named = value.is_string() && info->Parse(value.get_ref<const std::string&>(), &n);
      const bool numbered = value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                            value.get<std::int64_t>() <= INT32_MAX &&
                            info->IsDefined(static_cast<std::int32_t>(value.get<std::int64_t>()));
      if (!named && !numbered) return WrongKind(type, value, context, label);
      if (numbered) n = static_cast<std::int32_t>(value.get<std::int64_t>());
      type.set(field, Value(EnumValue{info, n}));
      return;
    }
    case TypeKind::ObjectRef:
      if (!value.is_null() && !value.is_string() && !value.is_object()) return WrongKind(type, value, context, label);
      // Only the outer shape is checked here. The object meant may stand later in the file, so the
      // lookup waits for Resolve. The field's address is kept until then, which means nothing may
      // move the field in between.
      references_.push_back({field, &type, &value, context, label});
      return;
    case TypeKind::Array: {
      if (!value.is_array()) return WrongKind(type, value, context, label);
      const TypeDesc* element = type.Element();
      // A list of bools may be packed, with no address for an element; it is then written through
      // arraySet. Other lists need arrayAt. A type that offers neither way is refused before
      // anything is resized.
      const bool bits = element && element->kind == TypeKind::Bool && type.arraySet;
      if (!element || (!type.arrayAt && !bits)) {
        reject("is a list whose elements cannot be set one by one");
        return;
      }
      // Resized once, before the elements are read, so the addresses given to SetValue and perhaps
      // queued for references stay valid. The old length does not matter: three entries make a
      // list of three, and an empty list empties the field. A refused element still takes up its
      // place.
      type.arrayResize(field, value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string elementLabel = fmt::format("{}[{}]", label, i);
        if (bits) {
          // A bit has no address: read into a bool (false when the entry is wrong) and store that.
          bool bit = false;
          SetValue(*element, &bit, value[i], context, elementLabel, depth + 1);
          type.arraySet(field, i, Value(bit));
        } else {
          SetValue(*element, type.arrayAt(field, i), value[i], context, elementLabel, depth + 1);
        }
      }
      return;
    }
    case TypeKind::Record: {
      if (!value.is_object()) return WrongKind(type, value, context, label);
      const ClassInfo* record = type.RecordClass();
      if (!record) {
        reject("has a record type that is not registered");
        return;
      }
      // The record's own address serves as the object to search in, so `address` points inside
      // this field. Keys the record lacks are reported one by one, and fields the file does not
      // mention keep their values.
      for (const auto& [name, inner] : value.items()) {
        void* address = nullptr;
        const FieldInfo* f = record->FindField(name, field, &address);
        if (!f || !address) {
          Report(context.objectPath, fmt::format("unknown field \"{}.{}\" of \"{}\", skipped", label, name, context.className));
          continue;
        }
        SetValue(*f->type, address, inner, context, fmt::format("{}.{}", label, name), depth + 1);
      }
      return;
    }
  }
}

// Each key is a path below the instance, and its value maps component types to fields. An empty
// path or "." means the instance itself. A path that leads nowhere is reported and the remaining
// overrides still apply.
void SceneReader::ApplyOverrides(const PendingOverrides& pending) {
  for (const auto& [path, entry] : pending.overrides->items()) {
    GameObject* target = pending.instance;
    if (!path.empty() && path != ".") {
      Transform* t = pending.instance->transform()->Find(path);
      target = t ? t->gameObject() : nullptr;
    }
    if (!target) {
      Report(pending.objectPath, fmt::format("the override \"{}\" names no object of the instance, skipped", path));
      continue;
    }
    const std::string targetPath = target == pending.instance ? pending.objectPath : ChildPath(pending.objectPath, path);
    if (!entry.is_object()) {
      Report(targetPath, fmt::format("an override must map component types to fields, found {}, skipped", Excerpt(entry)));
      continue;
    }
    for (const auto& [typeKey, fields] : entry.items()) ApplyComponentOverride(*target, typeKey, fields, targetPath);
  }
}

void SceneReader::ApplyComponentOverride(GameObject& target, const std::string& typeKey, const json& fields,
                                         const std::string& path) {
  if (!fields.is_object()) {
    Report(path, fmt::format("the override of \"{}\" must be an object, found {}, skipped", typeKey, Excerpt(fields)));
    return;
  }
  // These two take the same keys as an object entry and are handled before the component lookup.
  // They do not pass through SetField, so the once-only rule does not apply and the override
  // replaces what the entry or the template had set.
  if (typeKey == "GameObject" || typeKey == "Transform") {
    for (const auto& [key, value] : fields.items()) {
      const bool known = typeKey == "GameObject" ? ApplyPropertyKey(target, key, value, path)
                                                 : ApplyPoseKey(*target.transform(), key, value, path);
      if (!known) Report(path, fmt::format("unknown key \"{}\" of \"{}\", skipped", key, typeKey));
    }
    return;
  }
  std::string typeName;
  std::size_t index = 0;
  // The short-circuit keeps ClassDB from being asked about a malformed key. "Light[1]" becomes the
  // type "Light" and index 1, the second matching component; a malformed key and an unknown type
  // share one message.
  const ClassInfo* cls = SplitIndexedType(typeKey, &typeName, &index) ? ClassDB::Find(typeName) : nullptr;
  if (!cls) {
    Report(path, fmt::format("unknown component type \"{}\", skipped", typeKey));
    return;
  }
  Component* component = NthComponent(target, *cls, index);
  if (!component) {
    Report(path, fmt::format("the instance has no component \"{}\" here, skipped", typeKey));
    return;
  }
  for (const auto& [name, value] : fields.items()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    // "enabled" switches the behaviour's flag only when the class has no field of that name; such
    // a field would be set like any other. The lookup passes no object and no address because only
    // the field's existence matters. On a component that is no Behaviour the name goes to
    // SetField.
    if (name == "enabled" && behaviour && !cls->FindField(name, nullptr, nullptr)) {
      if (value.is_boolean()) {
        behaviour->SetEnabled(value.get<bool>());
      } else {
        Report(path, fmt::format("\"enabled\" of \"{}\" expects a bool, found {}, skipped", typeKey, Excerpt(value)));
      }
      continue;
    }
    SetField(*component, name, value, path);
  }
}

// ---------------------------------------------------------------------------------------------
// References

void SceneReader::Resolve(const PendingReference& pending) {
  // Works in three steps: find a base object from a path or a resource name, narrow it to a
  // component where one is wanted, then check the class before storing. A failure at any step
  // leaves the field with the value it had.
  const json& value = *pending.value;
  const auto reject = [&](const std::string& reason) {
    Report(pending.context.objectPath,
           fmt::format("field \"{}\" of \"{}\" {}, skipped", pending.label, pending.context.className, reason));
  };
  const ClassInfo* target = pending.type->Target();
  if (!target) {
    reject("refers to a type that is not registered");
    return;
  }
  // An explicit null clears the reference, for instance one that a template had set. Leaving the
  // field out of the file keeps it.
  if (value.is_null()) {
    pending.type->set(pending.field, Value());
    return;
  }

  Object* base = nullptr;
  const json* componentName = nullptr;
  const json* componentIndex = nullptr;
  // A plain string is short for the "ref" form: a path looked up among this file's roots. The
  // object form takes exactly one of "ref", "template" and "resource", and optionally "component"
  // and "index".
  if (value.is_string()) {
    base = FindByPath(roots_, value.get_ref<const std::string&>());
    if (!base) return reject(fmt::format("refers to \"{}\", which is not in the file", value.get_ref<const std::string&>()));
  } else {
    const json* where = nullptr;
    std::string form;
    for (const auto& [key, inner] : value.items()) {
      if (key == "ref" || key == "template" || key == "resource") {
        // Two sources would leave open which object is meant, so the reference is refused instead
        // of letting one of them win.
        if (where) return reject(fmt::format("gives both \"{}\" and \"{}\"", form, key));
        where = &inner;
        form = key;
      } else if (key == "component") {
        componentName = &inner;
      } else if (key == "index") {
        componentIndex = &inner;
      } else {
        return reject(fmt::format("has the unknown reference key \"{}\"", key));
      }
    }
    if (!where || !where->is_string()) return WrongKind(*pending.type, value, pending.context, pending.label);
    const std::string& name = where->get_ref<const std::string&>();
    if (form == "ref") {
      base = FindByPath(roots_, name);
      if (!base) return reject(fmt::format("refers to \"{}\", which is not in the file", name));
    } else {
      base = Resources::Load(name);
      // A file that is there but did not load has logged why; a second line would say no more.
      if (!base && Resources::Exists(name)) return;
      auto* templateRoot = dynamic_cast<GameObject*>(base);
      // A template has to be a game object, so another kind of resource under that name is
      // reported as no template. The "resource" form accepts whatever loaded and leaves the class
      // check to the end.
      if (form == "template" && !templateRoot) return reject(fmt::format("refers to the template \"{}\", which does not exist", name));
      if (!base) return reject(fmt::format("refers to the resource \"{}\", which does not exist", name));
    }
  }

  Object* found = base;
  // A game object can stand for one of its components. A named "component" decides which;
  // otherwise a field of a component type picks by its own type, so a Light field referring to
  // "Lamp" gets the first Light on it. For a GameObject field without "component", `wanted` stays
  // null and the object itself is used.
  if (auto* object = dynamic_cast<GameObject*>(base)) {
    const ClassInfo* wanted = nullptr;
    if (componentName) {
      if (!componentName->is_string() || !(wanted = ClassDB::Find(componentName->get_ref<const std::string&>())) ||
          wanted->category() != ClassInfo::Category::Component) {
        return reject(fmt::format("names {} as a component type, which is none", Excerpt(*componentName)));
      }
    } else if (target->category() == ClassInfo::Category::Component) {
      wanted = target;
    }
    std::size_t index = 0;
    if (componentIndex) {
      // The index counts from 0 among matching components, as in NthComponent; negative numbers
      // and fractions are refused. Without one, the first match is taken.
      if (!componentIndex->is_number_unsigned()) return reject(fmt::format("has the index {}, which is no count", Excerpt(*componentIndex)));
      index = componentIndex->get<std::size_t>();
    }
    if (wanted) {
      found = NthComponent(*object, *wanted, index);
      if (!found) {
        return reject(index == 0 ? fmt::format("refers to \"{}\", which has no \"{}\"", object->name(), wanted->name())
                                 : fmt::format("refers to \"{}\", which has no \"{}\" number {}", object->name(), wanted->name(), index));
      }
    }
  } else if (componentName || componentIndex) {
    return reject("names a component of a resource that is no game object");
  }
  // Needed even after the component lookup, because a named "component" or a loaded resource may
  // be of a class the field cannot hold. Subclasses of the field's type are accepted.
  if (!found->GetClass().IsA(*target)) {
    return reject(fmt::format("expects a reference to a \"{}\", found a \"{}\"", target->name(), found->GetClass().name()));
  }
  // What is handed to the field is the object's id, not a pointer to it.
  pending.type->set(pending.field, Value(found->GetObjectId()));
}

}  // namespace engine
