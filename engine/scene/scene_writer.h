/*
 * Declares a writer that borrows a list of root objects and, on Write, maps objects to paths
 * before it builds the JSON that refers to them.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
struct TypeDesc;

// Writes objects in the scene file format (scene_file.h), naming references by the paths they
// will have when the document is read again.
class SceneWriter {
 public:
  explicit SceneWriter(std::span<GameObject* const> roots);
  [[nodiscard]] nlohmann::json Write();

 private:
  // Borrowed strings: a context is valid only while the path and class name it points to live,
  // which suits its use within one WriteComponent call.
  struct FieldContext {
    const std::string* objectPath;
    const std::string* className;
  };

  void IndexPaths(const GameObject& object, const std::string& path);
  [[nodiscard]] nlohmann::json WriteObject(const GameObject& object, const std::string& path);
  [[nodiscard]] nlohmann::json WriteComponent(const Component& component, const std::string& path);
  [[nodiscard]] nlohmann::json WriteValue(const TypeDesc& type, void* field, const FieldContext& context,
                                          const std::string& label);
  [[nodiscard]] nlohmann::json WriteReference(ObjectId id, const FieldContext& context, const std::string& label);
  void Warn(const FieldContext& context, const std::string& label, const std::string& what);

  // A view, not a copy; the caller's array must still exist when Write runs.
  std::span<GameObject* const> roots_;
  std::unordered_map<const GameObject*, std::string> paths_;
};

}  // namespace engine
