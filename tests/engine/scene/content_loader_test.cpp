#include "engine/scene/content_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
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
  content.Write("build_list.json", R"({"scenes": [{"index": 0, "name": "Only", "file": "scenes/only.json"}]})");
  World world;
  LogCapture log;
  EXPECT_TRUE(ContentLoader::Load(world, content.Path()));
  EXPECT_EQ(world.definedTags(), (std::vector<std::string>{"Untagged", "Player", "Boss"}));
  EXPECT_EQ(world.NameToLayer("Hero"), 2);
  EXPECT_EQ(world.LayerToName(1), "");
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 1);
  EXPECT_EQ(engine::Resources::Folder(world), content.Path() / "resources");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ContentLoaderTest, BadTagsAndLayersAreLoggedAndSkipped) {
  World world;
  LogCapture log;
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

TEST(ContentLoaderTest, AHundredThousandTagsLoadInTheirOrderWithoutRepeats) {
  constexpr int kTags = 100000;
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
  log.Clear();
  content.Write("tags_layers.json", R"({"tags": [], "layers": []})");
  EXPECT_FALSE(ContentLoader::Load(world, content.Path()));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("build_list.json"), std::string::npos) << log.Lines()[0].text;
}

TEST(ContentLoaderTest, TheDefaultFolderIsTheSourceOneWhenNoneIsInstalled) {
  scene_test::ContentFolder content;
  EXPECT_EQ(engine::FindDefaultContentFolder(content.Path()), std::filesystem::path()) << "no build list there";
  content.Write("build_list.json", R"({"scenes": []})");
  EXPECT_EQ(engine::FindDefaultContentFolder(content.Path()), content.Path());
}

}  // namespace
