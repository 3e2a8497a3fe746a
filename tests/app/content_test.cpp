// The shipped content, read with the game's own classes: every scene and every template of the
// content folder must load, come alive and run a few frames without a warning or an unexpected
// error, and every name it uses (tags, layers, templates, resources) must exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/wrap_mode.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/type_desc.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "app/expected_errors.h"
#include "engine/storage/temp_folder.h"
#include "framework/game_types.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = COVERFIRE_SOURCE_CONTENT;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough for first frames, delayed set-up calls and short start-up routines to run.
constexpr int kFrames = 120;

json ReadJson(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

// Paths relative to `root`, without the extension, sorted: how resources and scenes are named.
std::vector<std::string> JsonFilesUnder(const fs::path& root) {
  std::vector<std::string> out;
  if (!fs::is_directory(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    out.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> TemplatePaths() {
  std::vector<std::string> out;
  for (const std::string& path : JsonFilesUnder(kContent / "resources")) {
    const json file = ReadJson(kContent / "resources" / (path + ".json"));
    if (file.is_object() && file.value("kind", std::string("Template")) == "Template") out.push_back(path);
  }
  return out;
}

std::vector<std::string> SceneFiles() {
  std::vector<std::string> out;
  for (const std::string& path : JsonFilesUnder(kContent / "scenes")) out.push_back("scenes/" + path + ".json");
  return out;
}

std::set<std::string> StringSet(const json& list) {
  std::set<std::string> out;
  if (list.is_array())
    for (const json& item : list)
      if (item.is_string()) out.insert(item.get<std::string>());
  return out;
}

// Findings that need game code or a decision outside the content: the file (a template path or a
// scene file) and the start of the log line, with the reason it is not mended here. Every other
// warning or error fails.
struct KnownFinding {
  std::string_view file;
  std::string_view line;
  std::string_view reason;
};
const std::vector<KnownFinding>& KnownFindings() {
  static const std::vector<KnownFinding> known = {
      {"Hero/Hero", "PlayerShooting.Initialise() There is no camera set",
       "the hero aims through the level's main camera, which the level's camera rig brings; a hero copied "
       "alone into the game has none"},
      {"Hero/Hero", "PlayersGrenade.Start() There is no camera set", "as above, for his grenade throw"},
      {"Choppers/DropOffChopper", "ChopperDropOff.OnPostLoad(): no ",
       "the chopper carries the level's hero and camera and switches the level's HUD; copied alone into the game "
       "it finds none of them"},
  };
  return known;
}

// The known finding a line of `file` is, or null.
const KnownFinding* KnownFindingOf(std::string_view file, const std::string& line) {
  for (const KnownFinding& known : KnownFindings())
    if (known.file == file && line.rfind(known.line, 0) == 0) return &known;
  return nullptr;
}

// Known findings of the given files that no longer show: mended, so their entries go.
std::vector<std::string> KnownFindingsNotSeen(const std::vector<std::string>& files, const std::set<const KnownFinding*>& seen) {
  std::vector<std::string> out;
  for (const KnownFinding& known : KnownFindings())
    if (std::find(files.begin(), files.end(), known.file) != files.end() && !seen.count(&known))
      out.push_back(std::string(known.file) + ": " + std::string(known.line));
  return out;
}

// Every warning and every unexpected error of a capture, less the known findings of `file`.
std::vector<std::string> Findings(const engine::LogCapture& log, std::string_view file,
                                  std::set<const KnownFinding*>* seen = nullptr) {
  std::vector<std::string> out;
  for (const engine::LogLine& line : log.Lines()) {
    if (line.level == engine::LogLevel::Info) continue;
    if (line.level == engine::LogLevel::Error && coverfire::IsExpectedError(line.text)) continue;
    if (const KnownFinding* known = KnownFindingOf(file, line.text)) {
      if (seen) seen->insert(known);
      continue;
    }
    out.push_back(std::string(line.level == engine::LogLevel::Error ? "error: " : "warning: ") + line.text);
  }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The clips a component names in its reference fields (arrays and records included).
void GatherClips(const engine::TypeDesc& type, void* field, std::vector<const engine::AnimationClip*>& out, int depth = 0) {
  if (depth > 8) return;
  switch (type.kind) {
    case engine::TypeKind::ObjectRef:
      if (const auto* clip = dynamic_cast<const engine::AnimationClip*>(type.get(field).AsObject())) out.push_back(clip);
      break;
    case engine::TypeKind::Array:
      if (const engine::TypeDesc* element = type.Element(); element && type.arrayAt)
        for (std::size_t i = 0; i < type.arraySize(field); ++i) GatherClips(*element, type.arrayAt(field, i), out, depth + 1);
      break;
    case engine::TypeKind::Record:
      if (const engine::ClassInfo* record = type.RecordClass())
        record->ForEachField(field, [&](const engine::FieldInfo& info, void* inner) {
          GatherClips(*info.type, inner, out, depth + 1);
        });
      break;
    default:
      break;
  }
}

// A clip that a component of a live object names but that no animation player of the running game
// holds cannot be played: "component on object names clip X". The clips of an animation set are the
// hero's (a cover hands its set to him): they are looked for only where there is a hero.
std::vector<std::string> ClipsNoPlayerHolds(const engine::World& world) {
  const bool hero = world.FindWithTag("Player") != nullptr;
  std::vector<engine::Animation*> players;
  world.FindObjectsOfType(players, true);
  std::set<const engine::AnimationClip*> held;
  for (const engine::Animation* player : players) {
    if (player->clip) held.insert(player->clip.Get());
    for (const auto& clip : player->clips)
      if (clip) held.insert(clip.Get());
  }
  std::vector<std::string> out;
  for (const auto& object : world.objects()) {
    if (object->IsDestroyed() || object->isAsset()) continue;
    for (const auto& component : object->components()) {
      if (dynamic_cast<const engine::Animation*>(component.get())) continue;
      std::vector<const engine::AnimationClip*> clips;
      const engine::ClassInfo& cls = component->GetClass();
      if (!hero && cls.name() == "PlayerAnimationSet") continue;
      cls.ForEachField(component.get(), [&](const engine::FieldInfo& info, void* field) { GatherClips(*info.type, field, clips); });
      for (const engine::AnimationClip* clip : clips)
        if (!held.count(clip)) out.push_back(cls.name() + " on " + object->name() + " names clip " + clip->GetName());
    }
  }
  return out;
}

// Slide-on/off clips are read as held at their end once finished, so they must clamp forever.
std::vector<std::string> SlideClipsThatDoNotHold(const engine::World& world) {
  std::vector<std::string> out;
  for (const auto& object : world.objects()) {
    if (object->IsDestroyed() || object->isAsset()) continue;
    for (const auto& component : object->components()) {
      const engine::ClassInfo& cls = component->GetClass();
      if (cls.name() != "SlideOnOff") continue;
      std::vector<const engine::AnimationClip*> clips;
      cls.ForEachField(component.get(), [&](const engine::FieldInfo& info, void* field) { GatherClips(*info.type, field, clips); });
      for (const engine::AnimationClip* clip : clips)
        if (clip->wrapMode != engine::WrapMode::ClampForever)
          out.push_back("SlideOnOff on " + object->name() + ": clip " + clip->GetName() + " does not clamp forever");
    }
  }
  return out;
}

// A world with the game's classes and the shipped content loaded, its log captured from the start.
struct ContentWorld {
  explicit ContentWorld(const fs::path& folder = kContent) {
    game::RegisterGameTypes();
    engine::Random::InitState(11);
    loaded = engine::ContentLoader::Load(world, folder);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  engine::LogCapture log;
  engine::World world;
  bool loaded = false;
};

// The names a content file uses, gathered from its JSON: object tags and layers, the tags and
// layers that component fields name (fields called "...Tag(s)" or "...Layer(s)"), and the
// templates, instances and resources it refers to, by reference or by name.
struct NamesUsed {
  std::map<std::string, std::set<std::string>> tags, layers, resources;  // name -> where
};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool NamesTags(std::string_view key) { return key == "tag" || key == "tags" || EndsWith(key, "Tag") || EndsWith(key, "Tags"); }
bool NamesLayers(std::string_view key) {
  return key == "layer" || key == "layers" || EndsWith(key, "Layer") || EndsWith(key, "Layers");
}

void GatherNames(const json& node, const std::string& where, NamesUsed& names) {
  if (node.is_array()) {
    for (const json& item : node) GatherNames(item, where, names);
    return;
  }
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) {
    const auto note = [&](std::map<std::string, std::set<std::string>>& into) {
      if (value.is_string()) into[value.get<std::string>()].insert(where);
      if (value.is_array())
        for (const json& item : value)
          if (item.is_string()) into[item.get<std::string>()].insert(where);
    };
    if (NamesTags(key)) note(names.tags);
    if (NamesLayers(key)) note(names.layers);
    if ((key == "template" || key == "instance" || key == "resource" || key == "templateName") && value.is_string())
      names.resources[value.get<std::string>()].insert(where);
    // Tracers name their shared effect, an object of the shared particle folder.
    if (key == "sharedTracerName" && value.is_string())
      names.resources["SharedParticles/" + value.get<std::string>()].insert(where);
    GatherNames(value, where, names);
  }
}

TEST(ContentTest, EveryNameTheContentUsesIsDefined) {
  const json tables = ReadJson(kContent / "tags_layers.json");
  const std::set<std::string> tags = StringSet(tables["tags"]);
  std::set<std::string> layers = StringSet(tables["layers"]);
  ASSERT_FALSE(tags.empty());
  ASSERT_FALSE(layers.empty());
  layers.erase("");
  const std::vector<std::string> resourceFiles = JsonFilesUnder(kContent / "resources");
  std::set<std::string> resources(resourceFiles.begin(), resourceFiles.end());
  // The built-in meshes load as "Meshes/<name>" from their own folder.
  for (const std::string& mesh : JsonFilesUnder(kContent / "meshes")) resources.insert("Meshes/" + mesh);

  NamesUsed names;
  for (const std::string& path : resourceFiles)
    GatherNames(ReadJson(kContent / "resources" / (path + ".json")), "resources/" + path, names);
  for (const std::string& file : SceneFiles()) GatherNames(ReadJson(kContent / file), file, names);
  const json collisions = ReadJson(kContent / "layer_collisions.json");
  const json collidesWith = collisions.value("collidesWith", json::object());
  for (const auto& [layer, others] : collidesWith.items()) {
    names.layers[layer].insert("layer_collisions.json");
    for (const std::string& other : StringSet(others)) names.layers[other].insert("layer_collisions.json");
  }

  const auto missing = [](const std::map<std::string, std::set<std::string>>& used, const std::set<std::string>& defined) {
    std::vector<std::string> out;
    for (const auto& [name, where] : used)
      if (!defined.count(name)) out.push_back("\"" + name + "\" in " + *where.begin());
    return out;
  };
  EXPECT_EQ(missing(names.tags, tags), std::vector<std::string>{}) << "tags not in tags_layers.json";
  EXPECT_EQ(missing(names.layers, layers), std::vector<std::string>{}) << "layers not in tags_layers.json";
  EXPECT_EQ(missing(names.resources, resources), std::vector<std::string>{}) << "no such file under resources/";
}

// Components that publish a static instance, a unique tag or a subscription when created, menus
// (their manager hides them), and enemies, bosses and set pieces (they hide themselves when
// created): an object of the file that starts inactive would publish nothing, or be missed, until
// something happens to activate it.
const std::vector<std::string>& ActiveInTheFileTypes() {
  static const std::vector<std::string> types = {
      "InitialisationController", "SaveGameManager", "ObjectPoolManager", "DynamicBin", "InputManager",
      "DeltaRealtime", "PauseGameControl", "UIElementManager", "UIMenuManager", "UIMenu", "InfoMessage",
      "AudioControllerSingleton", "QzMusicController", "GameModeManager", "PersistantLevelDataManager",
      "InGameAchievementManager", "LeaderboardManager", "StatisticsManager", "SharedParticleManager",
      "SlowTimeController", "CharlieAnimation", "CharlieShooting", "MultiPhaseBossController",
      "BoulderChaseSetPiece"};
  return types;
}

// Walks the objects of a scene or template file (template instances through their template's
// file), with whether each starts inactive in the hierarchy.
template <typename Visit>
void ForEachObjectEntry(const json& entry, bool inactive, const std::string& path, const Visit& visit, int depth = 0) {
  if (!entry.is_object() || depth > 32) return;
  inactive = inactive || entry.value("active", true) == false;
  const std::string here = path.empty() ? entry.value("name", std::string("GameObject")) : path + "/" + entry.value("name", std::string("GameObject"));
  if (const auto instance = entry.find("instance"); instance != entry.end() && instance->is_string()) {
    const json file = ReadJson(kContent / "resources" / (instance->get<std::string>() + ".json"));
    if (file.is_object())
      for (const json& root : file.value("objects", json::array())) ForEachObjectEntry(root, inactive, here, visit, depth + 1);
  } else {
    visit(entry, inactive, here);
  }
  if (const auto children = entry.find("children"); children != entry.end() && children->is_array())
    for (const json& child : *children) ForEachObjectEntry(child, inactive, here, visit, depth + 1);
}

std::vector<std::string> ContentFiles() {
  std::vector<std::string> out = SceneFiles();
  for (const std::string& path : JsonFilesUnder(kContent / "resources")) out.push_back("resources/" + path + ".json");
  return out;
}

TEST(ContentTest, ObjectsFollowTheContentRules) {
  game::RegisterGameTypes();
  for (const std::string& type : ActiveInTheFileTypes())
    EXPECT_NE(engine::ClassDB::Find(type), nullptr) << type << " is not a class of the game";
  std::vector<std::string> broken;
  for (const std::string& file : ContentFiles()) {
    const json document = ReadJson(kContent / file);
    if (!document.is_object()) continue;
    for (const json& root : document.value("objects", json::array())) {
      ForEachObjectEntry(root, false, "", [&](const json& entry, bool inactive, const std::string& path) {
        std::vector<std::string> types;
        for (const json& component : entry.value("components", json::array()))
          if (component.is_object()) types.push_back(component.value("type", std::string()));
        const auto at = [&](std::string_view type) { return std::find(types.begin(), types.end(), type) - types.begin(); };
        const std::string where = file + ": " + path + ": ";
        // A respawn must reach the Health first: the other listeners (the armour above all) read the
        // health it restored.
        if (const auto health = at("Health"); health < static_cast<long>(types.size()))
          for (long i = 0; i < health; ++i)
            if (const engine::ClassInfo* cls = engine::ClassDB::Find(types[static_cast<std::size_t>(i)]); cls && cls->HasMethod("OnRespawn"))
              broken.push_back(where + "Health must come before " + types[static_cast<std::size_t>(i)] + ", which hears the respawn");
        if (inactive)
          for (const std::string& type : types)
            if (std::find(ActiveInTheFileTypes().begin(), ActiveInTheFileTypes().end(), type) != ActiveInTheFileTypes().end())
              broken.push_back(where + type + " must be on an object active in the file");
      });
    }
  }
  EXPECT_EQ(broken, std::vector<std::string>{});
}

TEST(ContentTest, EverySceneFileIsInTheBuildList) {
  const json list = ReadJson(kContent / "build_list.json");
  std::set<std::string> listed;
  for (const json& scene : list.value("scenes", json::array())) listed.insert(scene.value("file", std::string()));
  for (const std::string& file : SceneFiles()) EXPECT_TRUE(listed.count(file)) << file << " is not in build_list.json";
}

TEST(ContentTest, TheContentTablesLoadCleanly) {
  ContentWorld content;
  EXPECT_TRUE(content.loaded);
  EXPECT_EQ(Findings(content.log, "tables"), std::vector<std::string>{});
}

// Each resource read on its own: its file, the templates and resources it names, every field.
TEST(ContentTest, EveryResourceReadsCleanly) {
  const std::vector<std::string> resources = JsonFilesUnder(kContent / "resources");
  ASSERT_FALSE(TemplatePaths().empty());
  for (const std::string& path : resources) {
    ContentWorld content;
    ASSERT_TRUE(content.loaded);
    content.log.Clear();
    EXPECT_NE(engine::Resources::Load(path), nullptr) << path;
    const auto findings = Findings(content.log, path);
    EXPECT_TRUE(findings.empty()) << path << ":" << Lines(findings);
  }
}

// Values the game cannot play with (no health, a bullet faster than a frame can follow) are
// refused by the field ranges of the class table, so shipped content holding one fails the test
// above. Shown on a copy of the content whose Charlie has no health.
TEST(ContentTest, AValueOutsideItsFieldsRangeIsAFinding) {
  engine::test_support::TempFolder folder;
  const fs::path copy = folder.Path() / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  const fs::path charlie = copy / "resources" / "Enemies" / "Charlie.json";
  json file = ReadJson(charlie);
  bool changed = false;
  for (json& component : file["objects"][0]["components"]) {
    if (component.value("type", std::string()) != "Health") continue;
    component["fields"]["startingHealth"] = 0;
    changed = true;
  }
  ASSERT_TRUE(changed) << "the shipped Charlie has no Health";
  std::ofstream(charlie) << file.dump();

  ContentWorld content(copy);
  ASSERT_TRUE(content.loaded);
  content.log.Clear();
  EXPECT_NE(engine::Resources::Load("Enemies/Charlie"), nullptr);
  const std::vector<std::string> findings = Findings(content.log, "Enemies/Charlie");
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_NE(findings[0].find("field \"startingHealth\" of \"Health\" expects a number above 0"), std::string::npos)
      << findings[0];
}

// Each template copied into a running game (the start-up scene's persistent set made) and run: its
// creation hooks and first frames find what they look for.
TEST(ContentTest, EveryTemplateRunsCleanlyInTheGame) {
  std::set<const KnownFinding*> seen;
  const std::vector<std::string> templates = TemplatePaths();
  for (const std::string& path : templates) {
    ContentWorld content;
    ASSERT_TRUE(content.loaded);
    engine::SceneManager::LoadFirstScene();
    content.Frames(2);
    content.log.Clear();
    const auto* original = engine::Resources::Load<engine::GameObject>(path);
    ASSERT_NE(original, nullptr) << path;
    EXPECT_NE(content.world.Instantiate(*original), nullptr) << path;
    content.Frames(kFrames);
    EXPECT_EQ(ClipsNoPlayerHolds(content.world), std::vector<std::string>{}) << path;
    EXPECT_EQ(SlideClipsThatDoNotHold(content.world), std::vector<std::string>{}) << path;
    const auto findings = Findings(content.log, path, &seen);
    EXPECT_TRUE(findings.empty()) << path << ":" << Lines(findings);
  }
  EXPECT_EQ(KnownFindingsNotSeen(templates, seen), std::vector<std::string>{}) << "mended: remove from KnownFindings";
}

// Each scene of the build list that has a file, loaded as the game loads it and run.
TEST(ContentTest, EverySceneLoadsAndRunsCleanly) {
  std::set<const KnownFinding*> seen;
  const std::vector<std::string> files = SceneFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    ContentWorld content;
    ASSERT_TRUE(content.loaded);
    const engine::BuildListEntry* entry = nullptr;
    for (const auto& candidate : engine::SceneManager::buildList().entries())
      if (candidate.file == file) entry = &candidate;
    if (!entry) continue;  // reported by EverySceneFileIsInTheBuildList
    content.log.Clear();
    if (entry->buildIndex == 0) {
      engine::SceneManager::LoadFirstScene();
    } else {
      // Later scenes come after the start-up scene, whose persistent set they rely on.
      engine::SceneManager::LoadFirstScene();
      content.Frames(2);
      engine::SceneManager::LoadScene(entry->buildIndex);
    }
    content.Frames(kFrames);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, entry->buildIndex) << file;
    EXPECT_EQ(ClipsNoPlayerHolds(content.world), std::vector<std::string>{}) << file;
    EXPECT_EQ(SlideClipsThatDoNotHold(content.world), std::vector<std::string>{}) << file;
    const auto findings = Findings(content.log, file, &seen);
    EXPECT_TRUE(findings.empty()) << file << ":" << Lines(findings);
  }
  EXPECT_EQ(KnownFindingsNotSeen(files, seen), std::vector<std::string>{}) << "mended: remove from KnownFindings";
}

}  // namespace
