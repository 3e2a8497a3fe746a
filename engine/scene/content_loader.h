#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class World;

// Loads a content folder into a world:
//   tags_layers.json   {"tags": ["Untagged", ...], "layers": ["Default", ..., 32 names, "" for none]}
//   layer_collisions.json (optional)  {"collidesWith": {"Disabled": [], "Hero": ["Default", ...]}}
//                      the layer collision matrix; without the file every pair of layers collides
//   build_list.json    the scenes by build index (build_list.h), files under scenes/
//   resources/         what Resources loads (resources.h)
// The host then loads the first scene with SceneManager::LoadFirstScene().
class ContentLoader {
 public:
  // Answers false when something could not be used (logged); what could be used is loaded.
  static bool Load(World& world, const std::filesystem::path& folder);
  // The defined tags replace the world's; layer names are set by index. Bad entries are logged
  // and skipped.
  static bool LoadTagsAndLayers(World& world, std::string_view text, std::string_view fileName);
  // Sets the whole layer collision matrix of the world's physics, by layer names (so after the
  // layers): a layer listed under "collidesWith" collides only with the layers in its list, one
  // listed with [] with nothing, and a pair collides when neither of its layers leaves the other
  // out. Unknown layer names and entries that are not lists are logged and skipped; a file that
  // cannot be used at all leaves the matrix as it was.
  static bool LoadLayerCollisions(World& world, std::string_view text, std::string_view fileName);
};

// The content folder to use when the host names none: the installed one (<exe>/../share/coverfire/
// content, or <exe>/content), else `sourceFolder` (the source tree's, which the build knows). A
// folder counts when it holds build_list.json; empty when none does.
[[nodiscard]] std::filesystem::path FindDefaultContentFolder(const std::filesystem::path& sourceFolder = {});

}  // namespace engine
