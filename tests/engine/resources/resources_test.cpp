/*
 * Runs Resources against a folder of small JSON files written anew for each test, covering loading
 * by path, caching, listing, failures and loader registration. The fixture registers the component
 * types and a TestClip loader, writes the files and points its world at the folder before a test
 * body starts. Load calls name no world: the most recently made World answers, so a test that
 * makes a second one changes what later calls see. Loaders outlive a single test, while the
 * folder, the world and the captured log belong to one fixture. A path without a file is silent;
 * an unusable file leaves an error line.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::Resources;
using engine::World;
using scene_test::HookEvents;
using scene_test::Probe;

// An asset of a kind another area would register a loader for.
class TestClip : public Object {
 public:
  std::string name;
  float length = 0.0f;
  [[nodiscard]] const std::string& GetName() const override { return name; }
};

// The loader registry is shared by the whole process while the fixture is built for each test, so
// the flag lets just the first call register. A repeat would be refused with an error line, and
// the tests that expect an empty log would fail.
void RegisterTestClipLoader() {
  static bool done = false;
  if (done) return;
  done = true;
  // The name is the last part of the path: "SharedParticles/Spark" arrives here as "Spark".
  Resources::RegisterLoader("TestClip", [](World& world, const nlohmann::json& file, std::string_view name) -> Object* {
    const auto length = file.find("length");
    // The end check has to come first, because the iterator must not be dereferenced when the key
    // is missing.
    if (length == file.end() || !length->is_number()) {
      engine::Log::Error("TestClip.Load(): {} has no length", name);
      return nullptr;
    }
    auto clip = std::make_unique<TestClip>();
    clip->name = std::string(name);
    clip->length = length->get<float>();
    // The world takes ownership, so the pointer handed back is borrowed and lives no longer than
    // the world.
    return world.AdoptAsset(std::move(clip));
  });
}

struct ResourcesTest : testing::Test {
  ResourcesTest() {
    scene_test::RegisterSceneTestTypes();
    RegisterTestClipLoader();
    HookEvents().Clear();
    // There is no "kind" here and the file still loads as a template; Smoke.json spells the same
    // kind out. The target path starts with the root's own name.
    content.Write("resources/DefaultBullet.json",
                  R"({"objects": [{"name": "DefaultBullet", "components": [{"type": "HookRecorder"},
                      {"type": "Probe", "fields": {"count": 3, "target": "DefaultBullet/Trail"}}],
                      "children": [{"name": "Trail"}]}]})");
    content.Write("resources/SharedParticles/Spark.json", R"({"kind": "TestClip", "length": 1.5})");
    content.Write("resources/SharedParticles/Smoke.json", R"({"kind": "Template", "objects": [{"name": "Smoke"}]})");
    content.Write("resources/SharedParticles/Big/Flash.json", R"({"kind": "TestClip", "length": 0.25})");
    content.Write("resources/SharedParticles/notes.txt", "not a resource");
    Resources::SetFolder(world, content.Path() / "resources");
  }

  // Members are built in this order and destroyed in reverse, so the log already captures while
  // the constructor body runs, and the folder object outlives the world that uses it.
  scene_test::ContentFolder content;
  World world;
  LogCapture log;
};

TEST_F(ResourcesTest, ATemplateLoadsAsAnAssetOnceForTheWorld) {
  auto* bullet = Resources::Load<GameObject>("DefaultBullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->isAsset());
  EXPECT_EQ(bullet->name(), "DefaultBullet");
  EXPECT_EQ(Resources::Load("DefaultBullet"), bullet) << "cached";
  EXPECT_EQ(Resources::Load("DefaultBullet.json"), bullet);
  EXPECT_TRUE(HookEvents().entries.empty()) << "templates never run hooks";
  EXPECT_EQ(world.Find("DefaultBullet"), nullptr) << "and are found by no search";

  // Asking for a component type answers the component on the template's root, taken from the same
  // asset.
  const Probe* probe = Resources::Load<Probe>("DefaultBullet");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->target, bullet->transform()->Find("Trail")->gameObject());
  EXPECT_EQ(Resources::PathOf(*bullet), "DefaultBullet");

  // Hooks run for the copy, and a reference inside the template is moved to the copy's own child;
  // pointing at the template's Trail would tie every copy to the asset.
  GameObject* copy = world.Instantiate(*bullet);
  EXPECT_TRUE(HookEvents().Has("DefaultBullet(Clone) Awake"));
  EXPECT_EQ(copy->GetComponent<Probe>()->target, copy->transform()->Find("Trail")->gameObject());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, EachWorldLoadsItsOwn) {
  const GameObject* first = Resources::Load<GameObject>("DefaultBullet");
  ASSERT_NE(first, nullptr);
  World next;
  // Making next has already redirected Load to it, although the fixture's world is still alive and
  // still has its folder.
  EXPECT_EQ(Resources::Load("DefaultBullet"), nullptr) << "a new world has no folder until it is given one";
  Resources::SetFolder(next, content.Path() / "resources");
  const GameObject* second = Resources::Load<GameObject>("DefaultBullet");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(next.Resolve(second->GetObjectId()), second);
}

TEST_F(ResourcesTest, OtherKindsAreBuiltByTheirLoader) {
  auto* spark = Resources::Load<TestClip>("SharedParticles/Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name, "Spark");
  EXPECT_FLOAT_EQ(spark->length, 1.5f);
  EXPECT_EQ(Resources::Load("SharedParticles/Spark"), spark);
  // The cached object is a TestClip, so the typed call answers null rather than a miscast pointer.
  EXPECT_EQ(Resources::Load<GameObject>("SharedParticles/Spark"), nullptr) << "of another type";
  EXPECT_EQ(Resources::PathOf(*spark), "SharedParticles/Spark");
}

TEST_F(ResourcesTest, LoadAllListsAFolderAndItsSubFoldersInPathOrder) {
  // The order follows the whole path, not the name alone: "Big/Flash" sorts before "Smoke" and
  // "Spark". The text file in the folder is not listed.
  const std::vector<Object*> all = Resources::LoadAll("SharedParticles");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->GetName(), "Flash");
  EXPECT_EQ(all[1]->GetName(), "Smoke");
  EXPECT_EQ(all[2]->GetName(), "Spark");
  EXPECT_EQ(Resources::LoadAll<TestClip>("SharedParticles/").size(), 2u);
  // An empty path lists everything, the three files above plus DefaultBullet, whereas Load with an
  // empty path answers null.
  EXPECT_EQ(Resources::LoadAll("").size(), 4u);
  EXPECT_TRUE(Resources::LoadAll("Nowhere").empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AMissingResourceIsNullWithoutALogLine) {
  EXPECT_EQ(Resources::Load("ScreenHitGenericEffect"), nullptr);
  EXPECT_FALSE(Resources::Exists("ScreenHitGenericEffect"));
  EXPECT_TRUE(Resources::Exists("SharedParticles/Smoke"));
  // Paths that climb out of the folder or start at the file system root are answered like missing
  // ones, without a log line.
  EXPECT_EQ(Resources::Load("../outside"), nullptr);
  EXPECT_EQ(Resources::Load(""), nullptr);
  EXPECT_FALSE(Resources::Exists("/etc/passwd"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, BrokenFilesAreLoggedAndAnswerNull) {
  struct Case {
    const char* path;
    const char* text;
    const char* line;
  };
  // The text of Broken is 9 bytes long with its trailing space, so parsing fails at byte 10, one
  // past the end. Self points a field at its own template, so the load asks for itself before it
  // has finished; that inner request is answered with null instead of recursing.
  const Case cases[] = {
      {"Broken", "{\"kind\": ", "Resources.Load(): \"Broken\": not JSON (at byte 10); nothing was loaded"},
      {"List", "[1]", "Resources.Load(): \"List\": the file holds no JSON object; nothing was loaded"},
      {"Strange", R"({"kind": "Hologram"})",
       "Resources.Load(): \"Strange\": no loader is registered for the kind \"Hologram\"; nothing was loaded"},
      {"Empty", R"({"objects": []})", "Resources.Load(): \"Empty\": the template holds no object; nothing was loaded"},
      {"ShortClip", R"({"kind": "TestClip"})", "TestClip.Load(): ShortClip has no length"},
      {"Self", R"({"objects": [{"name": "Self", "components": [{"type": "Probe", "fields": {"target": {"template": "Self"}}}]}]})",
       "Resources.Load(): \"Self\" needs itself while it loads; answered null"},
  };
  for (const Case& c : cases) content.Write(std::string("resources/") + c.path + ".json", c.text);
  for (const Case& c : cases) {
    log.Clear();
    const Object* loaded = Resources::Load(c.path);
    ASSERT_FALSE(log.Lines().empty()) << c.path;
    EXPECT_EQ(log.Lines()[0].text, c.line);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // For Self the logged line concerns the inner request, so the result of the outer load is left
    // open here.
    if (std::string(c.path) != "Self") {
      EXPECT_EQ(loaded, nullptr) << c.path;
    }
  }
}

TEST_F(ResourcesTest, ATemplateWithSeveralRootsKeepsTheFirst) {
  content.Write("resources/Pair.json", R"({"objects": [{"name": "First"}, {"name": "Second"}]})");
  const auto* pair = Resources::Load<GameObject>("Pair");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->name(), "First");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text,
            "Resources.Load(): \"Pair\": a template holds one root object; the objects after the first were skipped");
}

TEST_F(ResourcesTest, LoadersAreRegisteredOncePerKind) {
  // This loader would answer null for every clip, so the successful load at the end proves that
  // the first one stayed in place.
  Resources::RegisterLoader("TestClip", [](World&, const nlohmann::json&, std::string_view) -> Object* { return nullptr; });
  Resources::RegisterLoader("Template", [](World&, const nlohmann::json&, std::string_view) -> Object* { return nullptr; });
  const std::vector<std::string> expected = {
      "Resources.RegisterLoader(): a loader for the kind \"TestClip\" is registered already; the second was skipped",
      "Resources.RegisterLoader(): the kind \"Template\" is reserved or the loader is empty; it was not registered"};
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, expected[0]);
  EXPECT_EQ(log.Lines()[1].text, expected[1]);
  EXPECT_NE(Resources::Load<TestClip>("SharedParticles/Spark"), nullptr);
}

}  // namespace
