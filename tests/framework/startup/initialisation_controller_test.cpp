/*
 * Checks how InitialisationController makes objects from its list of templates while a scene
 * loads, and which of them live on into the next scene. A test describes a scene as a SceneSpec,
 * the fixture turns that into a load request, and the request's build function creates the
 * controller, its entries and the plain tagged objects. LoadFirst has to come before LoadNext,
 * since a second load is judged against what the first one left behind. Results are read back from
 * the world by tag, from the controller's static instance and from the static tag cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/startup/initialisation_parameters.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using game::CachedUniqueTagObjectMap;
using game::InitialisationController;
using game::InitialisationParameters;

// Holds what a test may set on an InitialisationParameters component. The defaults describe a
// shared manager, found by its tag and kept across loads, so a test names only the field it
// varies.
struct Entry {
  GameObject* templ = nullptr;
  bool uniquelyTagged = true;
  bool dontDestroyOnLoad = true;
  bool activated = true;
};

// Tests fill this with designated initialisers, which must keep the order of declaration, so a new
// member's place here decides where tests may name it.
struct SceneSpec {
  std::vector<Entry> entries{};
  std::vector<std::string> cacheTags{};
  Vector3 controllerPosition{0.0f};
  // The controller's object is a child of a root object.
  bool controllerHasParent = false;
  // Plain scene objects: name and tag.
  std::vector<std::pair<std::string, std::string>> tagged{};
};

// Two scenes in a row, each a controller with its entries on child objects, as scene files hold them.
struct InitialisationControllerTest : testing::Test {
  InitialisationControllerTest() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "Managers", "Audio", "Missing", "Player", "Late"});
    // gtest builds a new fixture, and with it a new world, for each test. A test may therefore
    // alter a template, as the Instantiate test does when it moves managers.
    managers = Template("Managers", "Managers");
    audio = Template("Audio", "Audio");
    missing = Template("MissingManager", "Missing");
  }

  // A template is an asset object and no part of a scene: Tagged does not report it although it
  // bears the same tag as its copies. The counts of zero and one in the tests rest on that.
  GameObject* Template(const char* name, const char* tag) {
    GameObject* t = world.CreateAssetObject(name);
    t->SetTag(tag);
    return t;
  }

  // The spec is captured by value because the build function runs during the load, which for
  // LoadNext comes later than this call, when the argument has gone.
  engine::SceneLoadRequest Scene(const char* name, SceneSpec spec) {
    return {name, "", 0, engine::LoadSceneMode::Single, [spec](World& w, const engine::Scene&) {
              GameObject* root = spec.controllerHasParent ? w.CreateGameObject("SceneRoot") : nullptr;
              GameObject* object = w.CreateGameObject("InitialisationController");
              if (root) object->transform()->SetParent(root->transform());
              // The fields are filled in after AddComponent, so the tests need the controller to
              // read them only once the build function has returned. The same goes for the objects
              // made below it: Hero is created last and is still found for the cache.
              auto* controller = object->AddComponent<InitialisationController>();
              controller->cacheTags = spec.cacheTags;
              object->transform()->SetPosition(spec.controllerPosition);
              for (const Entry& e : spec.entries) {
                GameObject* child = w.CreateGameObject("Entry");
                child->transform()->SetParent(object->transform());
                auto* entry = child->AddComponent<InitialisationParameters>();
                entry->templateObject = engine::Ref<GameObject>(e.templ);
                entry->uniquelyTagged = e.uniquelyTagged;
                entry->dontDestroyOnLoad = e.dontDestroyOnLoad;
                entry->activated = e.activated;
                // Entries are appended in the order of the spec, and tests read that order back
                // from cacheTagsList.
                controller->initialisationOrder.emplace_back(entry);
              }
              for (const auto& [objectName, tag] : spec.tagged) w.CreateGameObject(objectName)->SetTag(tag);
            }};
  }

  void LoadFirst(SceneSpec spec) {
    world.LoadFirstScene(Scene("First", std::move(spec)));
    world.Step(0.02f);
  }
  // The request is only queued, and the load happens at the end of the step. On return the new
  // scene's entries have been handled, but its own first frame has not run yet.
  void LoadNext(SceneSpec spec) {
    world.RequestSceneLoad(Scene("Next", std::move(spec)));
    world.Step(0.02f);
  }

  std::vector<GameObject*> Tagged(const char* tag) const {
    std::vector<GameObject*> found;
    world.FindGameObjectsWithTag(tag, found);
    return found;
  }

  World world;
  GameObject* managers = nullptr;
  GameObject* audio = nullptr;
  GameObject* missing = nullptr;
};

// The first controller stands at (5, 0, 0), so a manager at local zero under it has that world
// position. The second one stands at (-7, 0, 0), which must have no effect on the reused manager.
TEST_F(InitialisationControllerTest, ASecondSceneReusesTheManagersUnderTheFirstControllerAtItsPosition) {
  LoadFirst({.entries = {{.templ = managers}, {.templ = audio}}, .controllerPosition = {5, 0, 0}});
  InitialisationController* first = InitialisationController::instance();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(Tagged("Managers").size(), 1u);
  GameObject* manager = Tagged("Managers")[0];
  EXPECT_EQ(manager->transform()->parent(), first->transform());
  EXPECT_EQ(manager->transform()->position(), Vector3(5, 0, 0));
  EXPECT_TRUE(manager->IsPersistent());
  // Moves the manager off local zero, so that the reset done by the second load can be seen.
  manager->transform()->SetLocalPosition({1, 2, 3});

  LoadNext({.entries = {{.templ = managers}, {.templ = audio}}, .controllerPosition = {-7, 0, 0}});
  EXPECT_EQ(InitialisationController::instance(), first) << "the first controller stays the instance";
  ASSERT_EQ(Tagged("Managers").size(), 1u) << "no new manager is created";
  EXPECT_EQ(Tagged("Managers")[0], manager);
  EXPECT_EQ(Tagged("Audio").size(), 1u);
  EXPECT_EQ(manager->transform()->parent(), first->transform());
  EXPECT_EQ(manager->transform()->localPosition(), Vector3(0.0f)) << "a reused manager is put back at local zero";
  // Both scenes list both templates, yet each tag stands here once: the second run adds no
  // duplicates.
  EXPECT_EQ(first->cacheTagsList, (std::vector<std::string>{"Managers", "Audio"}));
}

// Without the lookup by tag each scene adds one object, 1 and then 2. Such a tag is not unique, so
// it must not enter the tag list either.
TEST_F(InitialisationControllerTest, AnEntryThatIsNotUniquelyTaggedMakesANewObjectInEveryScene) {
  LoadFirst({.entries = {{.templ = managers, .uniquelyTagged = false}}});
  EXPECT_EQ(Tagged("Managers").size(), 1u);
  LoadNext({.entries = {{.templ = managers, .uniquelyTagged = false}}});
  EXPECT_EQ(Tagged("Managers").size(), 2u) << "both are persistent under the first controller";
  EXPECT_TRUE(InitialisationController::instance()->cacheTagsList.empty());
}

TEST_F(InitialisationControllerTest, AMissingEntryThatIsNotActivatedIsSkippedAndTheRestStillRun) {
  LoadFirst({.entries = {{.templ = missing, .activated = false}, {.templ = managers}},
             .cacheTags = {"Player"},
             .tagged = {{"Hero", "Player"}}});
  GameObject* player = world.Find("Hero");
  EXPECT_TRUE(Tagged("Missing").empty());
  EXPECT_EQ(Tagged("Managers").size(), 1u) << "the entry after the skipped one ran";
  const auto& cached = CachedUniqueTagObjectMap::cachedObjects();
  ASSERT_TRUE(cached.contains("Player"));
  EXPECT_EQ(cached.at("Player").Get(), player);
  ASSERT_TRUE(cached.contains("Managers"));
  EXPECT_EQ(cached.at("Managers").Get(), Tagged("Managers")[0]);
  // Tags named in cacheTags come ahead of those of the entries. "Missing" is absent because its
  // entry made nothing.
  EXPECT_EQ(InitialisationController::instance()->cacheTagsList, (std::vector<std::string>{"Player", "Managers"}));
}

// With dontDestroyOnLoad off the object is placed at the root of the scene and not under the
// controller, whose persistence would otherwise carry it along.
TEST_F(InitialisationControllerTest, AnEntryKeptInItsSceneEndsWithIt) {
  LoadFirst({.entries = {{.templ = managers, .dontDestroyOnLoad = false}}});
  ASSERT_EQ(Tagged("Managers").size(), 1u);
  GameObject* first = Tagged("Managers")[0];
  EXPECT_EQ(first->transform()->parent(), nullptr);
  EXPECT_FALSE(first->IsPersistent());
  // The raw pointer must not be used after the object is destroyed. The Ref can still be asked
  // then, and answers null.
  engine::Ref<GameObject> firstRef(first);
  LoadNext({.entries = {{.templ = managers, .dontDestroyOnLoad = false}}});
  EXPECT_EQ(firstRef.Get(), nullptr);
  EXPECT_EQ(Tagged("Managers").size(), 1u) << "made again from its template";
}

// A controller below another object does not become persistent. Its entries still ask to be kept,
// but they hang under the controller and share its lifetime, so the next scene starts afresh with
// its own controller as the instance.
TEST_F(InitialisationControllerTest, AFirstControllerWithAParentIsNotKeptAndTheNextOneTakesOver) {
  LoadFirst({.entries = {{.templ = managers}}, .controllerHasParent = true});
  engine::Ref<InitialisationController> first(InitialisationController::instance());
  ASSERT_TRUE(first);
  engine::Ref<GameObject> firstManager(Tagged("Managers")[0]);
  EXPECT_FALSE(firstManager->IsPersistent());

  LoadNext({.entries = {{.templ = managers}}});
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(firstManager.Get(), nullptr) << "its persistent entries ended with its scene";
  InitialisationController* next = InitialisationController::instance();
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(Tagged("Managers").size(), 1u);
  EXPECT_EQ(Tagged("Managers")[0]->transform()->parent(), next->transform());
  EXPECT_TRUE(next->gameObject()->IsPersistent());
}

TEST_F(InitialisationControllerTest, ALaterControllerDoesNotPreCacheItsTags) {
  LoadFirst({.cacheTags = {"Player"}});
  LoadNext({.cacheTags = {"Late"}, .tagged = {{"Late", "Late"}}});
  // Shows that the tagged object is there to be found, so that its absence from the cache below
  // means the tag was not looked up.
  ASSERT_NE(world.Find("Late"), nullptr);
  EXPECT_FALSE(CachedUniqueTagObjectMap::cachedObjects().contains("Late"));
}

// The template gets no tag and so bears the default one, which Bystander bears too. A lookup by
// that tag could hand Bystander to the controller as its manager.
TEST_F(InitialisationControllerTest, AUniqueEntryWhoseTemplateIsUntaggedAdoptsNoUnrelatedObject) {
  GameObject* plain = world.CreateAssetObject("PlainManager");
  // Has to exist before the load, because the warning is logged while the entries run.
  engine::LogCapture log;
  LoadFirst({.entries = {{.templ = plain}}, .tagged = {{"Bystander", "Untagged"}}});
  GameObject* bystander = world.Find("Bystander");
  ASSERT_NE(bystander, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "InitialisationParameters.Instance(): the template PlainManager bears the default tag "
                           "\"Untagged\", which is not unique; no existing object is looked up"));
  EXPECT_EQ(bystander->transform()->parent(), nullptr);
  EXPECT_NE(world.Find("InitialisationController")->transform()->FindDeep("PlainManager(Clone)"), nullptr);
}

// The same spec is loaded twice. The untagged template gives 1 + 1 = 2 copies, while the tagged
// one is found again and stays single.
TEST_F(InitialisationControllerTest, AUniqueEntryWhoseTemplateIsUntaggedStaysOutOfTheTagCacheAndIsMadeInEveryScene) {
  GameObject* plain = world.CreateAssetObject("PlainManager");
  const SceneSpec spec{.entries = {{.templ = plain}, {.templ = managers}}, .tagged = {{"Bystander", "Untagged"}}};
  LoadFirst(spec);
  LoadNext(spec);
  EXPECT_EQ(InitialisationController::instance()->cacheTagsList, std::vector<std::string>{"Managers"});
  EXPECT_FALSE(CachedUniqueTagObjectMap::cachedObjects().contains("Untagged"))
      << "every untagged object bears the tag: a lookup would answer any of them";
  // Like an entry that is not uniquely tagged, it cannot be found again, so each scene makes its own.
  const auto& children = InitialisationController::instance()->transform()->children();
  // Copies of both scenes hang under the first controller, so its children alone give the full
  // count. They are told apart by name, as their tag says nothing.
  EXPECT_EQ(std::count_if(children.begin(), children.end(),
                          [](const engine::Transform* c) { return c->gameObject()->name() == "PlainManager(Clone)"; }),
            2);
  EXPECT_EQ(Tagged("Managers").size(), 1u);
}

// Calls Instantiate directly, with no controller to move the result. Template and holder both
// stand away from the origin, so a position taken from either would show.
TEST_F(InitialisationControllerTest, InstantiateCopiesTheTemplateAtTheOriginWithoutParent) {
  managers->transform()->SetPosition({3, 4, 5});
  managers->transform()->SetRotation(engine::EulerToQuaternion({0, 90, 0}));
  GameObject* holder = world.CreateGameObject("Entry");
  holder->transform()->SetPosition({9, 9, 9});
  auto* entry = holder->AddComponent<InitialisationParameters>();
  entry->templateObject = engine::Ref<GameObject>(managers);
  entry->Instantiate();
  GameObject* made = entry->instance.Get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), nullptr);
  EXPECT_EQ(made->transform()->position(), Vector3(0.0f));
  EXPECT_LT(engine::Angle(made->transform()->rotation(), engine::Quaternion(1, 0, 0, 0)), 1e-3f);
  // Instance() answers the object already made and creates no second one.
  EXPECT_EQ(entry->Instance(), made);
}

// The message names the entry's own object, "Entry", as there is no template to name. The entry
// after it must still run.
TEST_F(InitialisationControllerTest, AnEntryWithoutTemplateIsLoggedAndSkipped) {
  engine::LogCapture log;
  LoadFirst({.entries = {{.templ = nullptr}, {.templ = managers}}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "InitialisationParameters.Instantiate(): the entry Entry has no template object, nothing "
                           "created"));
  EXPECT_EQ(Tagged("Managers").size(), 1u);
}

}  // namespace
