/*
 * Checks how ContentLoader fills a World from a content folder: tags and layers, the build list,
 * the resources folder and the optional layer collisions. The tests either load a whole folder or
 * pass the text of one file straight to its reader, then look at the world, the physics backend
 * and the exact log lines. Layer names must be known before collisions are read, since that file
 * names layers and uses no numbers. A false result does not mean nothing changed: good entries
 * beside a bad one are still applied.
 */
#include "engine/scene/content_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::ContentLoader;
using engine::LogCapture;
using scene_test::Texts;
using engine::World;

TEST(ContentLoaderTest, LoadsTagsLayersTheBuildListAndTheResourcesFolder) {
  scene_test::ContentFolder content;
  content.Write("tags_layers.json", R"({"tags": ["Untagged", "Player", "Boss"], "layers": ["Default", "", "Hero"]})");
  // The scene file named here is never written, so a successful load shows that scenes are listed
  // without being opened.
  content.Write("build_list.json", R"({"scenes": [{"index": 0, "name": "Only", "file": "scenes/only.json"}]})");
  World world;
  LogCapture log;
  EXPECT_TRUE(ContentLoader::Load(world, content.Path()));
  EXPECT_EQ(world.definedTags(), (std::vector<std::string>{"Untagged", "Player", "Boss"}));
  // A layer's number is its position in the list: "Hero" is third and gets 2, and the empty string
  // before it leaves layer 1 without a name.
  EXPECT_EQ(world.NameToLayer("Hero"), 2);
  EXPECT_EQ(world.LayerToName(1), "");
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 1);
  EXPECT_EQ(engine::Resources::Folder(world), content.Path() / "resources");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ContentLoaderTest, BadTagsAndLayersAreLoggedAndSkipped) {
  World world;
  LogCapture log;
  // The result is false although Boss and Hero are taken. The second "Boss" is dropped without a
  // line, unlike a repeated layer name, and "Untagged" is defined even though the text does not
  // list it.
  EXPECT_FALSE(ContentLoader::LoadTagsAndLayers(
      world, R"({"tags": ["Boss", "", 3, "Boss"], "layers": ["Default", "Hero", "Hero", 4]})", "tags_layers.json"));
  EXPECT_EQ(world.definedTags(), (std::vector<std::string>{"Untagged", "Boss"}));
  EXPECT_EQ(world.NameToLayer("Hero"), 1);
  const std::vector<std::string> expected = {
      "ContentLoader.LoadTagsAndLayers(): tags_layers.json: the tag \"\" is not a name, skipped",
      "ContentLoader.LoadTagsAndLayers(): tags_layers.json: the tag 3 is not a name, skipped",
      "ContentLoader.LoadTagsAndLayers(): tags_layers.json: layer 2 repeats the name \"Hero\" of layer 1, skipped",
      "ContentLoader.LoadTagsAndLayers(): tags_layers.json: the name 4 of layer 3 is not a string, skipped"};
  EXPECT_EQ(Texts(log), expected);
}

// Tag0 comes back after every tenth tag, 10000 times in all, and has to keep its first place
// without a log line. Comparing each new tag with all earlier ones would take about five billion
// string comparisons at this size.
TEST(ContentLoaderTest, AHundredThousandTagsLoadInTheirOrderWithoutRepeats) {
  constexpr int kTags = 100000;
  // The list is left open after its first tag, so each later tag can bring its own leading comma;
  // the closing brackets follow the loop.
  std::string text = R"({"layers": ["Default"], "tags": ["Untagged")";
  std::vector<std::string> expected = {"Untagged"};
  for (int i = 0; i < kTags; ++i) {
    const std::string tag = "Tag" + std::to_string(i);
    text += ", \"" + tag + "\"";
    if (i % 10 == 0) text += ", \"Tag0\"";
    expected.push_back(tag);
  }
  text += "]}";
  World world;
  LogCapture log;
  EXPECT_TRUE(ContentLoader::LoadTagsAndLayers(world, text, "tags_layers.json"));
  EXPECT_EQ(world.definedTags(), expected);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ContentLoaderTest, AMissingFolderOrFileIsLogged) {
  scene_test::ContentFolder content;
  World world;
  LogCapture log;
  EXPECT_FALSE(ContentLoader::Load(world, content.Path() / "nowhere"));
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"ContentLoader.Load(): the content folder \"" +
                                                  (content.Path() / "nowhere").string() +
                                                  "\" does not exist; nothing was loaded"}));
  // Without this the line about the missing folder would be counted with those of the second load.
  log.Clear();
  // Empty tag and layer lists are accepted in silence, so the single line left is the one about
  // the missing build list.
  content.Write("tags_layers.json", R"({"tags": [], "layers": []})");
  EXPECT_FALSE(ContentLoader::Load(world, content.Path()));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("build_list.json"), std::string::npos) << log.Lines()[0].text;
}

// Layers 0 "Default", 3 "Hero", 8 "Disabled", 9 "Bullet", 10 "Wall".
void NameTestLayers(World& world) {
  world.SetLayerName(3, "Hero");
  world.SetLayerName(8, "Disabled");
  world.SetLayerName(9, "Bullet");
  world.SetLayerName(10, "Wall");
}

// Adds the physics system when the world has none yet, so a matrix nobody has touched can be
// queried too; there, layers collide by default.
bool Collide(World& world, int a, int b) {
  return world.GetOrAddSystem<engine::PhysicsSystem>().backend().LayersCollide(a, b);
}

TEST(ContentLoaderTest, TheLayerCollisionsFileSetsTheWholeMatrixByLayerNames) {
  scene_test::ContentFolder content;
  content.Write("tags_layers.json",
                R"({"tags": ["Untagged"], "layers": ["Default", "", "", "Hero", "", "", "", "", "Disabled", "Bullet",
                                                    "Wall"]})");
  content.Write("build_list.json", R"({"scenes": [{"index": 0, "name": "Only", "file": "scenes/only.json"}]})");
  content.Write("layer_collisions.json", R"({"collidesWith": {"Disabled": [], "Bullet": ["Default", "Wall"]}})");
  World world;
  // What a matrix set before the file is read does not survive it.
  world.GetOrAddSystem<engine::PhysicsSystem>().backend().SetLayersCollide(3, 10, false);
  LogCapture log;
  EXPECT_TRUE(ContentLoader::Load(world, content.Path()));
  EXPECT_TRUE(log.Lines().empty());
  // A listed layer meets just the layers it names: Disabled nothing, itself included, and Bullet
  // only 0 and 10. Default and Wall do not have to list Bullet in return.
  for (int layer = 0; layer < 32; ++layer) {
    EXPECT_FALSE(Collide(world, 8, layer)) << "Disabled meets nothing, layer " << layer;
    EXPECT_EQ(Collide(world, 9, layer), layer == 0 || layer == 10) << "Bullet with layer " << layer;
  }
  // This pair was switched off before the load. Neither layer has an entry in the file, so finding
  // it on again shows that the matrix starts from all-colliding.
  EXPECT_TRUE(Collide(world, 3, 10));
  EXPECT_TRUE(Collide(world, 0, 0));
  EXPECT_TRUE(Collide(world, 31, 3));
}

// The collisions file is optional: its absence is neither logged nor counted as a failure.
TEST(ContentLoaderTest, WithoutALayerCollisionsFileEveryLayerCollides) {
  scene_test::ContentFolder content;
  content.Write("tags_layers.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
  content.Write("build_list.json", R"({"scenes": [{"index": 0, "name": "Only", "file": "scenes/only.json"}]})");
  World world;
  LogCapture log;
  EXPECT_TRUE(ContentLoader::Load(world, content.Path()));
  EXPECT_TRUE(log.Lines().empty());
  // Pairing each layer with 31 minus itself touches all 32 layers through 16 different pairs, from
  // 0 with 31 to 15 with 16.
  for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(Collide(world, layer, 31 - layer)) << layer;
}

TEST(ContentLoaderTest, BadLayerCollisionEntriesAreLoggedAndSkippedKeepingTheGoodOnes) {
  World world;
  NameTestLayers(world);
  LogCapture log;
  EXPECT_FALSE(ContentLoader::LoadLayerCollisions(
      world, R"({"collidesWith": {"Disabled": [], "Nowhere": [], "Hero": "Wall", "Bullet": ["Wall", "Ghost", 9, ""]}})",
      "layer_collisions.json"));
  // The lines come in alphabetical order of the keys, Bullet before Hero before Nowhere, because
  // nlohmann::json keeps object keys sorted; the order in the text does not matter. The number 9
  // is refused although it is Bullet's own layer, since entries must be names.
  const std::vector<std::string> expected = {
      "ContentLoader.LoadLayerCollisions(): layer_collisions.json: \"Bullet\" lists \"Ghost\", which is not a defined "
      "layer, skipped",
      "ContentLoader.LoadLayerCollisions(): layer_collisions.json: \"Bullet\" lists 9, which is not a defined layer, "
      "skipped",
      "ContentLoader.LoadLayerCollisions(): layer_collisions.json: \"Bullet\" lists \"\", which is not a defined "
      "layer, skipped",
      "ContentLoader.LoadLayerCollisions(): layer_collisions.json: the layers \"Hero\" collides with are not a list, "
      "skipped",
      "ContentLoader.LoadLayerCollisions(): layer_collisions.json: \"Nowhere\" is not a defined layer, skipped"};
  EXPECT_EQ(Texts(log), expected);
  EXPECT_FALSE(Collide(world, 8, 0));
  EXPECT_TRUE(Collide(world, 9, 10));
  EXPECT_FALSE(Collide(world, 9, 0));
  EXPECT_TRUE(Collide(world, 3, 0)) << "the bad list left Hero as it was";
}

TEST(ContentLoaderTest, ALayerCollisionsFileThatCannotBeUsedKeepsTheMatrix) {
  // Four ways to be unusable as a whole: no JSON, no object, a list where an object belongs, and a
  // missing key. Unlike a usable file, these must not reset the matrix, so the pair switched off
  // beforehand has to stay off.
  for (const char* text : {"not json", "[]", R"({"collidesWith": []})", "{}"}) {
    World world;
    NameTestLayers(world);
    world.GetOrAddSystem<engine::PhysicsSystem>().backend().SetLayersCollide(3, 9, false);
    LogCapture log;
    EXPECT_FALSE(ContentLoader::LoadLayerCollisions(world, text, "layer_collisions.json")) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_NE(log.Lines()[0].text.find("; the layer collisions were kept"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(Collide(world, 3, 9)) << text;
    EXPECT_TRUE(Collide(world, 3, 8)) << text;
  }
}

TEST(ContentLoaderTest, TheDefaultFolderIsTheSourceOneWhenNoneIsInstalled) {
  scene_test::ContentFolder content;
  // A folder counts as content once it holds build_list.json; until then the answer is an empty
  // path. The list itself may be empty.
  EXPECT_EQ(engine::FindDefaultContentFolder(content.Path()), std::filesystem::path()) << "no build list there";
  content.Write("build_list.json", R"({"scenes": []})");
  EXPECT_EQ(engine::FindDefaultContentFolder(content.Path()), content.Path());
}

}  // namespace
