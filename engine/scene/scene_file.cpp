/*
 * Joins JSON text to the reader and writer that do the actual work. Read parses and passes the
 * document to ReadDocument; WriteScene narrows the world's roots to one scene and passes them to
 * Write.
 */
#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/content_json.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scene_writer.h"

namespace engine {

SceneReadResult SceneFile::Read(World& world, std::string_view text, std::string_view fileName, SceneReadTarget target) {
  std::string error;
  const auto document = ParseContentJson(text, &error);
  if (!document) {
    // The result keeps parsed false and no roots, and carries the logged line so that callers can
    // show it.
    SceneReadResult result;
    result.problems.push_back(fmt::format("SceneFile.Read(): {}: {}; nothing was built", fileName, error));
    Log::Error(result.problems.back());
    return result;
  }
  return ReadDocument(world, *document, fileName, target);
}

SceneReadResult SceneFile::ReadDocument(World& world, const nlohmann::json& document, std::string_view fileName,
                                        SceneReadTarget target) {
  return SceneReader(world, fileName, target).Read(document);
}

nlohmann::json SceneFile::Write(std::span<GameObject* const> roots) { return SceneWriter(roots).Write(); }

nlohmann::json SceneFile::WriteScene(const World& world, const Scene& scene) {
  std::vector<GameObject*> roots;
  world.GetRootObjects(roots);
  // Filtering in place keeps the order in which the world listed its roots.
  std::erase_if(roots, [&](const GameObject* g) { return !(world.SceneOf(*g) == scene); });
  return Write(roots);
}

std::string SceneFile::ToText(const nlohmann::json& document) {
  // The replace handler matters: by default dump throws on invalid UTF-8.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
