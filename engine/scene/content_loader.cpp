/*
 * Fills a world from a content folder: tags and layer names, then the layer collision matrix, the
 * build list and the resources folder. Load reads each file and hands its text to the matching
 * parser, gathering one success flag while carrying on after failures. Layer names must be set
 * before collisions, which look layers up by name in the world. FindDefaultContentFolder is
 * separate and picks a folder that a host can pass to Load.
 */
#include "engine/scene/content_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/resources/content_json.h"
#include "engine/resources/resources.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTagsAndLayersFile = "tags_layers.json";
constexpr const char* kBuildListFile = "build_list.json";
constexpr const char* kLayerCollisionsFile = "layer_collisions.json";

bool HoldsContent(const fs::path& folder) {
  std::error_code error;
  // The empty check matters because an empty folder joined with the file name would be looked up
  // in the working directory. With the error code, a file system failure answers false instead of
  // throwing.
  return !folder.empty() && fs::is_regular_file(folder / kBuildListFile, error);
}

}  // namespace

bool ContentLoader::Load(World& world, const std::filesystem::path& folder) {
  std::error_code error;
  // Returning here leaves the world untouched; every later failure only clears the flag.
  if (folder.empty() || !fs::is_directory(folder, error)) {
    Log::Error("ContentLoader.Load(): the content folder \"{}\" does not exist; nothing was loaded", folder.string());
    return false;
  }
  const FileStore files(folder);
  bool ok = true;
  if (const auto text = files.ReadText(kTagsAndLayersFile, kMaxContentFileBytes)) {
    // The call stands before the flag so that && cannot skip it; the same order is used for the
    // files below.
    ok = LoadTagsAndLayers(world, *text, kTagsAndLayersFile) && ok;
  } else {
    ok = false;
  }
  // Absence is no failure for this file, but one that exists and cannot be read is.
  if (files.Exists(kLayerCollisionsFile)) {
    const auto text = files.ReadText(kLayerCollisionsFile, kMaxContentFileBytes);
    ok = text && LoadLayerCollisions(world, *text, kLayerCollisionsFile) && ok;
  }
  if (const auto text = files.ReadText(kBuildListFile, kMaxContentFileBytes)) {
    BuildList list = BuildList::Read(*text, kBuildListFile);
    // The size has to be read before the list is moved away. An empty list counts as a failure yet
    // still replaces the world's build list.
    ok = list.size() > 0 && ok;
    SceneManager::SetBuildList(world, folder, std::move(list));
  } else {
    ok = false;
  }
  Resources::SetFolder(world, folder / "resources");
  return ok;
}

// Tags and layers are handled independently: a missing or malformed list leaves that half of the
// world as it was, while the other is still applied.
bool ContentLoader::LoadTagsAndLayers(World& world, std::string_view text, std::string_view fileName) {
  std::string error;
  const auto document = ParseContentJson(text, &error);
  if (!document || !document->is_object()) {
    Log::Error("ContentLoader.LoadTagsAndLayers(): {}: {}; no tag or layer was set", fileName,
               document ? "the file holds no JSON object" : error);
    return false;
  }
  bool ok = true;
  const auto tags = document->find("tags");
  if (tags != document->end() && tags->is_array()) {
    std::vector<std::string> defined;
    // The views stay valid because the document is not changed and outlives the set. A repeated
    // tag is dropped without a log line and does not make the result false.
    std::unordered_set<std::string_view> seen;  // views into the parsed document
    for (const nlohmann::json& tag : *tags) {
      if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
        Log::Error("ContentLoader.LoadTagsAndLayers(): {}: the tag {} is not a name, skipped", fileName, JsonExcerpt(tag));
        ok = false;
      } else if (seen.insert(tag.get_ref<const std::string&>()).second) {
        defined.push_back(tag.get<std::string>());
      }
    }
    world.SetDefinedTags(std::move(defined));
  } else {
    Log::Error("ContentLoader.LoadTagsAndLayers(): {}: the file holds no \"tags\" list; the tags were kept", fileName);
    ok = false;
  }
  const auto layers = document->find("layers");
  // A list of more than 32 names is refused whole, not cut. With a shorter one, the layers past
  // its end are not touched.
  if (layers != document->end() && layers->is_array() && layers->size() <= 32) {
    for (std::size_t i = 0; i < layers->size(); ++i) {
      const nlohmann::json& name = (*layers)[i];
      const int index = static_cast<int>(i);
      if (!name.is_string()) {
        Log::Error("ContentLoader.LoadTagsAndLayers(): {}: the name {} of layer {} is not a string, skipped", fileName,
                   JsonExcerpt(name), index);
        ok = false;
        continue;
      }
      const std::string& text = name.get_ref<const std::string&>();
      const int other = world.NameToLayer(text);
      // Only a lower index is a repeat. A match at this index is the name the layer already has,
      // as when the same file is loaded again, and a match above it belongs to a layer this loop
      // has not reached yet.
      if (other >= 0 && other < index) {
        Log::Error("ContentLoader.LoadTagsAndLayers(): {}: layer {} repeats the name \"{}\" of layer {}, skipped", fileName,
                   index, text, other);
        ok = false;
        continue;
      }
      world.SetLayerName(index, text);
    }
  } else {
    Log::Error("ContentLoader.LoadTagsAndLayers(): {}: the file holds no \"layers\" list of at most 32 names; the layers were kept",
               fileName);
    ok = false;
  }
  return ok;
}

// Collects everything in a local table first, so the physics is not touched until the document has
// proved usable.
bool ContentLoader::LoadLayerCollisions(World& world, std::string_view text, std::string_view fileName) {
  std::string error;
  const auto document = ParseContentJson(text, &error);
  const nlohmann::json* lists = nullptr;
  if (document && document->is_object()) {
    const auto found = document->find("collidesWith");
    if (found != document->end() && found->is_object()) lists = &*found;
  }
  if (lists == nullptr) {
    Log::Error("ContentLoader.LoadLayerCollisions(): {}: {}; the layer collisions were kept", fileName,
               !document ? error : "the file holds no \"collidesWith\" object");
    return false;
  }
  bool ok = true;
  // Bit b of row a: layer a lets layer b collide with it.
  std::array<std::uint32_t, 32> allows;
  // Layers the file does not mention, and those whose entry is skipped, keep a full row; such a
  // layer forbids nothing itself, though another layer's list can still leave it out.
  allows.fill(0xffffffffu);
  for (const auto& [name, list] : lists->items()) {
    const int layer = world.NameToLayer(name);
    if (layer < 0) {
      Log::Error("ContentLoader.LoadLayerCollisions(): {}: \"{}\" is not a defined layer, skipped", fileName, name);
      ok = false;
      continue;
    }
    if (!list.is_array()) {
      Log::Error("ContentLoader.LoadLayerCollisions(): {}: the layers \"{}\" collides with are not a list, skipped",
                 fileName, name);
      ok = false;
      continue;
    }
    // Starts from no layers, so an empty list ends as a row of zeros. Unknown names add no bit,
    // which leaves the layer colliding with fewer others.
    std::uint32_t row = 0;
    for (const nlohmann::json& other : list) {
      const int otherLayer = other.is_string() ? world.NameToLayer(other.get_ref<const std::string&>()) : -1;
      if (otherLayer < 0) {
        Log::Error("ContentLoader.LoadLayerCollisions(): {}: \"{}\" lists {}, which is not a defined layer, skipped",
                   fileName, name, JsonExcerpt(other));
        ok = false;
        continue;
      }
      // Layer 5 sets 0x20. The unsigned 1 keeps the shift well defined up to layer 31.
      row |= 1u << otherLayer;
    }
    allows[static_cast<std::size_t>(layer)] = row;
  }
  PhysicsBackend& physics = world.GetOrAddSystem<PhysicsSystem>().backend();
  // Starting b at a visits each unordered pair once, including a layer with itself. If layer 8
  // lists only layer 0, row 8 is 0x1: pair (0, 8) collides when row 0 has bit 8, while (3, 8) and
  // (8, 8) do not.
  for (int a = 0; a < 32; ++a) {
    for (int b = a; b < 32; ++b) {
      const bool aAllows = (allows[static_cast<std::size_t>(a)] >> b) & 1u;
      const bool bAllows = (allows[static_cast<std::size_t>(b)] >> a) & 1u;
      physics.SetLayersCollide(a, b, aAllows && bAllows);
    }
  }
  return ok;
}

std::filesystem::path FindDefaultContentFolder(const std::filesystem::path& sourceFolder) {
  std::error_code error;
  // This link is Linux's path to the running program. If it cannot be read, only the source folder
  // is tried.
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates;
  if (!error) {
    // Order is priority. For /opt/game/bin/app this looks under /opt/game/share, and the next
    // candidate is /opt/game/bin/content.
    candidates.push_back(exe.parent_path().parent_path() / "share" / "coverfire" / "content");
    candidates.push_back(exe.parent_path() / "content");
  }
  candidates.push_back(sourceFolder);
  for (const fs::path& folder : candidates)
    if (HoldsContent(folder)) return folder;
  return {};
}

}  // namespace engine
