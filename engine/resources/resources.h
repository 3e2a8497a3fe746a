#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Object;
class World;

// Resources: content files under the resources folder (content/resources/), loaded by path
// without the extension ("SharedParticles/Spark" is SharedParticles/Spark.json) and cached per
// world for the world's life.
//
// A file is a JSON object. Without a "kind", or with "kind": "Template", it is a template in the
// scene file format (scene_file.h): its one root object is built as an asset object (never live)
// and is what Load answers; World::Instantiate copies it. Any other kind is built by the loader
// registered for it, so other areas plug in their assets (clips, audio clips, fonts, materials).
//
// A missing resource answers null without a log line (callers log what their Parts say, or ask
// Exists first); a file that is broken is logged, once per world, and answers null.
class Resources {
 public:
  // Builds the resource from its file's JSON and adopts it into the world (World::AdoptAsset);
  // `name` is the last part of its path. Answers null (logging why) when it cannot.
  using Loader = std::function<Object*(World&, const nlohmann::json&, std::string_view name)>;

  // Loaders are process-wide and kept across worlds: areas register them once, with their classes.
  static void RegisterLoader(std::string kind, Loader loader);

  // The folder a world loads resources from (empty: none, every load answers null).
  static void SetFolder(World& world, std::filesystem::path folder);
  [[nodiscard]] static std::filesystem::path Folder(const World& world);

  // In the current world.
  [[nodiscard]] static Object* Load(std::string_view path);
  // The resource as a T; for a component type, that component of a template's root. Null when
  // the resource is missing or of another type.
  template <typename T>
  [[nodiscard]] static T* Load(std::string_view path);
  // Every resource in the folder and its sub-folders, by path order; "" is the whole folder.
  [[nodiscard]] static std::vector<Object*> LoadAll(std::string_view folder);
  template <typename T>
  [[nodiscard]] static std::vector<T*> LoadAll(std::string_view folder);
  [[nodiscard]] static bool Exists(std::string_view path);
  // The path a resource of the current world was loaded from, or "" (the scene writer names
  // references to resources by it).
  [[nodiscard]] static std::string PathOf(const Object& resource);

 private:
  template <typename T>
  static T* As(Object* object) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* g = dynamic_cast<GameObject*>(object)) return g->GetComponent<T>();
      return nullptr;
    } else {
      return dynamic_cast<T*>(object);
    }
  }
};

template <typename T>
T* Resources::Load(std::string_view path) {
  return As<T>(Load(path));
}

template <typename T>
std::vector<T*> Resources::LoadAll(std::string_view folder) {
  std::vector<T*> out;
  for (Object* o : LoadAll(folder))
    if (T* t = As<T>(o)) out.push_back(t);
  return out;
}

}  // namespace engine
