/*
 * Reads the game's real content files from the source tree and checks the facts that code relies
 * on: scene indices, tag and layer names, and which layers collide. It goes through the same
 * readers as the loader tests but writes no files of its own, so an edit to the content can fail
 * it without a code change. An empty log is part of most checks, because the readers skip bad
 * entries and carry on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"

// The embedded default content, as the game ships it.
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::World;

// The path comes from a macro set by the build.
const std::filesystem::path kContent = COVERFIRE_SOURCE_CONTENT;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the readers then refuse as JSON.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ContentTest, TheBuildListNamesEverySceneIndexFrom0To52) {
  LogCapture log;
  const engine::BuildList list = engine::BuildList::Read(ReadFile(kContent / "build_list.json"), "build_list.json");
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(list.size(), 53);
  // With the size fixed at 53, finding each index from 0 to 52 also rules out gaps and strays.
  for (int index = 0; index <= 52; ++index) EXPECT_NE(list.Find(index), nullptr) << index;
  EXPECT_EQ(list.Find(0)->name, "Splash");
  EXPECT_EQ(list.Find(1)->name, "StartScreen");
  EXPECT_EQ(list.Find(2)->name, "Chapter1_Briefing");
  EXPECT_EQ(list.Find(50)->name, "Timebomb1");
}

TEST(ContentTest, TagsAndLayersLoad) {
  World world;
  LogCapture log;
  ASSERT_TRUE(engine::ContentLoader::LoadTagsAndLayers(world, ReadFile(kContent / "tags_layers.json"), "tags_layers.json"));
  EXPECT_TRUE(log.Lines().empty());
  for (const char* tag : {"Untagged", "Player", "MainCamera", "UICamera", "SceneTransferData", "DynamicBin",
                          "Notifications", "HeroMainCollider", "StartScreenChopper", "AmbientConroller"}) {
    EXPECT_TRUE(world.IsDefinedTag(tag)) << tag;
  }
  // The shipped file has to name all 32 layers, though the loader itself accepts unnamed ones.
  for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(world.LayerToName(layer).empty()) << layer;
  for (const char* layer : {"Default", "UI", "Popups", "Disabled", "DisabledUI", "CharlieTrigger"}) {
    EXPECT_GE(world.NameToLayer(layer), 0) << layer;
  }
  EXPECT_NE(world.NameToLayer("DisabledUI"), 0);
}

TEST(ContentTest, TheLayerMatrixKeepsVolumesForTheHeroAndHisShotsOffHim) {
  World world;
  LogCapture log;
  // Tags and layers go first, because the collisions file refers to layers by name.
  ASSERT_TRUE(engine::ContentLoader::LoadTagsAndLayers(world, ReadFile(kContent / "tags_layers.json"), "tags_layers.json"));
  ASSERT_TRUE(engine::ContentLoader::LoadLayerCollisions(world, ReadFile(kContent / "layer_collisions.json"),
                                                         "layer_collisions.json"));
  EXPECT_TRUE(log.Lines().empty());
  const engine::PhysicsBackend& physics = world.GetOrAddSystem<engine::PhysicsSystem>().backend();
  // An unknown name fails the test here, but the negative index is still returned: a gtest ASSERT
  // cannot be used in a lambda that returns a value.
  const auto layer = [&](const char* name) {
    const int index = world.NameToLayer(name);
    EXPECT_GE(index, 0) << name;
    return index;
  };
  const int disabled = layer("Disabled");
  const int hero = layer("Hero");
  for (int other = 0; other < 32; ++other) {
    EXPECT_FALSE(physics.LayersCollide(disabled, other)) << world.LayerToName(other);
    // Zone, trigger and cover volumes react to any body that enters them: only the hero may.
    for (const char* volume : {"CharlieTrigger", "Cover"})
      EXPECT_EQ(physics.LayersCollide(layer(volume), other), other == hero) << volume << " and " << world.LayerToName(other);
  }
  // A rocket or grenade starts inside the hero's capsule.
  for (const char* own : {"HeroBullet", "Grenade"}) EXPECT_FALSE(physics.LayersCollide(hero, layer(own))) << own;
  // The enemy bullets reach the hero (his cover switches that pair off) and pass everything else.
  for (const char* bullet : {"EnemyBullet", "EnemyDangerBullet"}) {
    EXPECT_TRUE(physics.LayersCollide(hero, layer(bullet))) << bullet;
    EXPECT_FALSE(physics.LayersCollide(layer("Charlie"), layer(bullet))) << bullet;
    EXPECT_FALSE(physics.LayersCollide(layer("Ground"), layer(bullet))) << bullet;
  }
  EXPECT_FALSE(physics.LayersCollide(hero, layer("EnemyBulletDeflected")));
  EXPECT_TRUE(physics.LayersCollide(layer("Charlie"), layer("HeroBullet")));
  // A dead Charlie still rests on the ground but no longer blocks the hero.
  EXPECT_TRUE(physics.LayersCollide(layer("CharlieDead"), layer("Ground")));
  EXPECT_FALSE(physics.LayersCollide(layer("CharlieDead"), hero));
  EXPECT_TRUE(physics.LayersCollide(hero, layer("Ground")));
  EXPECT_TRUE(physics.LayersCollide(hero, layer("Pickup")));
  EXPECT_TRUE(physics.LayersCollide(layer("Default"), layer("Default")));
}

}  // namespace
