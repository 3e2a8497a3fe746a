#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;
struct Scene;

// Scene and template files: JSON read and written through the class table.
//
//   {"objects": [OBJECT, ...]}                          a scene: its root objects, in order
//   {"kind": "Template", "objects": [OBJECT]}           a template (one root object)
//
// OBJECT, every key optional:
//   {"name": "Root",                                    default "GameObject"
//    "tag": "Player",                                   a defined tag; default "Untagged"
//    "layer": "UI" or 5,                                a layer name or number 0-31; default 0
//    "active": false,                                   the object's own flag; default true
//    "position": [x, y, z], "scale": [x, y, z],         local pose; defaults 0 and 1
//    "rotation": [x, y, z] or [x, y, z, w],             Euler degrees or a quaternion
//    "components": [{"type": "Camera", "enabled": false, "fields": {"fieldOfView": 60}}, ...],
//    "children": [OBJECT, ...]}
//
// A template instance, in a scene (not inside a template):
//   {"instance": "Enemies/Charlie", "name": "Charlie1", "position": [...], ...,
//    "overrides": {"": {"Health": {"maxHealth": 5}},
//                  "Gun/Muzzle": {"GameObject": {"active": false}, "Transform": {"position": [0, 1, 0]},
//                                 "AudioSource": {"enabled": false, "volume": 0.5}, "Light[1]": {...}}},
//    "children": [OBJECT, ...]}
// copies the template (as World::Instantiate does: references inside it point to the copy), keeps
// the template root's name unless "name" is given, and applies the object keys above. Override
// keys are paths inside the instance ("" is its root); under each, a component type (with "[n]"
// for the n-th of that type, from 0) maps field names to values, "enabled" sets a behaviour's flag
// unless the class has a field of that name, "GameObject" takes "tag", "layer" and "active", and
// "Transform" takes "position", "rotation" and "scale".
//
// Field values, by the field's kind in the class table:
//   bool true/false; integers; float and double any number; string; Vector2/3/4 [x, y(, z(, w))];
//   Quaternion [x, y, z, w] or Euler degrees [x, y, z]; Color [r, g, b(, a)] or "#RRGGBB(AA)";
//   LayerMask a number or a list of layer names (or numbers); enum the value's name (or a defined
//   number); record an object of its fields; array a list of element values.
//   Reference: null; "Root/Child" or {"ref": "Root/Child"}, a path of names from a root of the same
//   file; {"template": "Name"}, a template's root; {"resource": "Folder/Name"}, any resource. Each
//   may add "component": "Type" (and "index": n for the n-th of that type, from 0) to name a
//   component of that object; a reference field of a component type without "component" takes the
//   first component of the field's type.
//
// Reading builds every object and component first, then sets the fields, then resolves the
// references, so references can point forward; all of it inside one World build, so creation and
// enable hooks run once the file is read (or when the enclosing build ends, inside a scene load).
// A problem is logged as "SceneFile.Read(): <file>: <object path>: <what>, skipped" and the rest
// loads; a file that is not JSON builds nothing.
//
// Writing puts objects, their components with every reflected field, and references in the same
// form, so that reading the result builds the same objects. Instances are written out in full.
enum class SceneReadTarget : std::uint8_t {
  Live,    // scene objects (CreateGameObject)
  Assets,  // template objects, never live (CreateAssetObject)
};

struct SceneReadResult {
  bool parsed = false;                // the text was JSON with an "objects" list
  std::vector<GameObject*> roots;     // the root objects built, in file order
  std::vector<std::string> problems;  // every line logged, in order
};

class SceneFile {
 public:
  // `fileName` names the file in log lines (a path relative to the content folder, say).
  static SceneReadResult Read(World& world, std::string_view text, std::string_view fileName,
                              SceneReadTarget target = SceneReadTarget::Live);
  static SceneReadResult ReadDocument(World& world, const nlohmann::json& document, std::string_view fileName,
                                      SceneReadTarget target = SceneReadTarget::Live);

  // The objects under these roots (destroyed ones left out). A reference to an object outside
  // them, and not a resource, is logged and written as null.
  [[nodiscard]] static nlohmann::json Write(std::span<GameObject* const> roots);
  // The live root objects of one loaded scene, in creation order.
  [[nodiscard]] static nlohmann::json WriteScene(const World& world, const Scene& scene);
  // Indented text; bytes of names that are not UTF-8 are replaced.
  [[nodiscard]] static std::string ToText(const nlohmann::json& document);
};

}  // namespace engine
