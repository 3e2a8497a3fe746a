/*
 * Declares a reader that turns one JSON document into objects of a World. The create functions
 * build objects and components from entries, while three lists of Pending records hold work on
 * fields, instance overrides and references. Those records carry raw pointers to live objects and
 * to the document's JSON, so neither may go away while a record waits. The lists, the result and
 * the file name are members, shared by the methods during a read.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/scene_file.h"

namespace engine {

class ClassInfo;
class Component;
class GameObject;
class Transform;
struct FieldInfo;
struct TypeDesc;

// One read of a scene or template document (the format is in scene_file.h). Keeps pointers into
// the document, which must outlive Read.
class SceneReader {
 public:
  SceneReader(World& world, std::string_view fileName, SceneReadTarget target);
  SceneReadResult Read(const nlohmann::json& document);

 private:
  // Where a value is going, for log lines.
  struct FieldContext {
    // Owned strings, unlike the pointers in the writer's context, because a PendingReference has
    // to keep its context after the call that built it has returned.
    std::string objectPath;
    std::string className;
  };
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string objectPath;
  };
  struct PendingOverrides {
    GameObject* instance;
    const nlohmann::json* overrides;
    std::string objectPath;
  };
  // field is an untyped address and type says what lies there, so the two have to match. The
  // address must stay valid until Resolve: growing a list that holds it could move the elements
  // and leave the pointer dangling.
  struct PendingReference {
    void* field;
    const TypeDesc* type;
    const nlohmann::json* value;
    FieldContext context;
    std::string label;
  };

  // Objects and components.
  GameObject* CreateEntry(const nlohmann::json& entry, Transform* parent, const std::string& parentPath,
                          std::size_t index, int depth);
  GameObject* CreateInstance(const nlohmann::json& entry, Transform* parent, const std::string& parentPath,
                             int depth);
  void CreateChildren(const nlohmann::json& entry, GameObject& object, const std::string& path, int depth);
  void AddComponentEntry(GameObject& object, const nlohmann::json& entry, const std::string& path);
  bool ApplyPropertyKey(GameObject& object, const std::string& key, const nlohmann::json& value,
                        const std::string& path);
  bool ApplyPoseKey(Transform& transform, const std::string& key, const nlohmann::json& value,
                    const std::string& path);

  // Fields.
  void SetFields(const PendingFields& pending);
  void ApplyOverrides(const PendingOverrides& pending);
  void ApplyComponentOverride(GameObject& target, const std::string& typeKey, const nlohmann::json& fields,
                              const std::string& path);
  void SetField(Component& component, const std::string& name, const nlohmann::json& value,
                const std::string& path);
  void SetValue(const TypeDesc& type, void* field, const nlohmann::json& value, const FieldContext& context,
                const std::string& label, int depth);
  void WrongKind(const TypeDesc& type, const nlohmann::json& value, const FieldContext& context,
                 const std::string& label);

  // References.
  void Resolve(const PendingReference& pending);

  void Report(std::string_view objectPath, std::string text);

  World& world_;
  // An own copy of the name passed in as a view, so the reader does not depend on the caller's
  // text living on.
  std::string fileName_;
  SceneReadTarget target_;
  SceneReadResult result_;
  std::vector<GameObject*> roots_;
  std::vector<PendingFields> fields_;
  std::vector<PendingOverrides> overrides_;
  std::vector<PendingReference> references_;
  // Fields already set in this read: a second write could resize an array that pending
  // references point into.
  std::set<std::pair<const void*, const FieldInfo*>> fieldsSet_;
};

}  // namespace engine
