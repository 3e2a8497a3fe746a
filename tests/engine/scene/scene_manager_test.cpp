/*
 * Runs scene loads against a small world built from files in a temporary folder and compares the
 * order of lifecycle hooks with an expected list. The fixture writes a build list of three scenes
 * and loads it; the tests then ask SceneManager for a scene, step the world by whole frames and
 * read the shared HookEvents log. Asking and applying are separate: a request returns at once and
 * the swap happens at the end of the frame, so a test must call Step before looking for the new
 * objects. The parameterised cases at the end cover requests that are refused when made.
 */
#include "engine/scene/scene_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;
using engine::World;
using scene_test::HookEvents;
using Events = std::vector<std::string>;

// Passed to every Step here; the tests count frames, so the length of one has no bearing on their
// results.
constexpr float kFrame = 1.0f / 60.0f;

struct SceneManagerTest : testing::Test {
  SceneManagerTest() {
    // The component types must be registered before the content loads, as the scene files name
    // HookRecorder by its string. The event log is shared by the whole process, so entries left by
    // an earlier test are cleared too.
    scene_test::RegisterSceneTestTypes();
    HookEvents().Clear();
    content.Write("tags_layers.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
    // The list names scenes/third.json, but the file is never written. Scene 2 is therefore listed
    // yet cannot be loaded, which the additive and failure tests rely on.
    content.Write("build_list.json", R"({"scenes": [
      {"index": 0, "name": "First", "file": "scenes/first.json"},
      {"index": 1, "name": "Second", "file": "scenes/second.json"},
      {"index": 2, "name": "Third", "file": "scenes/third.json"}]})");
    content.Write("scenes/first.json", R"({"objects": [{"name": "FirstRoot", "components": [{"type": "HookRecorder"}]}]})");
    content.Write("scenes/second.json", R"({"objects": [{"name": "SecondRoot", "components": [{"type": "HookRecorder"}]}]})");
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(engine::ContentLoader::Load(world, content.Path()));
  }

  // The first scene, and its first frame, so that later frames record only what a load does.
  void StartFirstScene() {
    ASSERT_NE(SceneManager::LoadFirstScene(), nullptr);
    // This frame lets FirstRoot get its Start. Clearing afterwards drops its Awake, OnEnable and
    // Start entries, so the next entry belongs to the load under test.
    world.Step(kFrame);
    HookEvents().Clear();
  }

  // Members are destroyed in reverse order, so the folder outlives the world. The log capture
  // already exists when the constructor body runs, so lines logged while the content loads count
  // in the tests' log checks.
  scene_test::ContentFolder content;
  World world;
  LogCapture log;
};

TEST_F(SceneManagerTest, ASingleLoadReplacesTheSceneAndKeepsPersistentRoots) {
  StartFirstScene();
  GameObject* keeper = world.CreateGameObject("Keeper");
  keeper->AddComponent<scene_test::HookRecorder>();
  world.DontDestroyOnLoad(keeper);
  // Uses up Keeper's own first hooks before the log is cleared. From here any Keeper entry would
  // mean that the load had touched it.
  world.Step(kFrame);
  HookEvents().Clear();

  SceneManager::LoadScene(1);
  EXPECT_NE(world.Find("FirstRoot"), nullptr) << "applied at the end of a frame, not in the call";
  world.Step(kFrame);
  EXPECT_EQ(world.Find("FirstRoot"), nullptr);
  EXPECT_NE(world.Find("SecondRoot"), nullptr);
  EXPECT_EQ(world.Find("Keeper"), keeper);
  // The old scene is torn down completely before the new one wakes. There is no SecondRoot Start
  // yet, since that belongs to the following frame, and no Keeper entry, since it was neither
  // disabled nor destroyed.
  EXPECT_EQ(HookEvents().entries,
            (Events{"FirstRoot OnDisable", "FirstRoot OnDestroy", "SecondRoot Awake", "SecondRoot OnEnable"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().path, "scenes/second.json");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneManagerTest, AnAdditiveLoadKeepsTheEarlierSceneActive) {
  StartFirstScene();
  const engine::AsyncOperationPtr op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone());
  world.Step(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(world.Find("FirstRoot"), nullptr);
  EXPECT_NE(world.Find("SecondRoot"), nullptr);
  // No FirstRoot entry appears, so the earlier scene was not even disabled and enabled again.
  EXPECT_EQ(HookEvents().entries, (Events{"SecondRoot Awake", "SecondRoot OnEnable"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1).name, "Second");
  EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(1).IsValid());
  // A listed scene that is not loaded still comes back with its name filled in, so IsValid is what
  // tells the two states apart.
  const engine::Scene third = SceneManager::GetSceneByBuildIndex(2);
  EXPECT_FALSE(third.IsValid()) << "listed, not loaded";
  EXPECT_EQ(third.name, "Third");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

// Asks for a load in its first Update and records what it sees until the frame ends.
class Asker : public engine::Behaviour {
 public:
  void Update() override {
    // Update runs every frame; without this guard each later frame would ask for the load again.
    if (asked_) return;
    asked_ = true;
    SceneManager::LoadScene("Second");
    HookEvents().Add(gameObject()->world().Find("SecondRoot") ? "loaded inside the call" : "the caller runs on");
  }
  void LateUpdate() override {
    // Both flags limit this to one entry, in the first LateUpdate after the request. It still
    // finds FirstRoot, which shows that the swap waits until after that phase.
    if (asked_ && !lateSeen_) {
      lateSeen_ = true;
      HookEvents().Add(gameObject()->world().Find("FirstRoot") ? "late update sees the old scene" : "late update sees none");
    }
  }

 private:
  bool asked_ = false;
  bool lateSeen_ = false;
};

TEST_F(SceneManagerTest, ALoadAskedForMidFrameAppliesAtTheEndOfThatFrame) {
  StartFirstScene();
  world.CreateGameObject("Asker")->AddComponent<Asker>();
  world.Step(kFrame);
  EXPECT_EQ(HookEvents().entries, (Events{"the caller runs on", "late update sees the old scene", "FirstRoot OnDisable",
                                          "FirstRoot OnDestroy", "SecondRoot Awake", "SecondRoot OnEnable"}));
}

// The coroutine holds the operation while suspended and keeps only a reference to the world, so
// the world must outlive it. The phase is recorded with the frame number to show where in the
// frame it resumes.
engine::Routine AwaitSecondScene(World& world) {
  const engine::AsyncOperationPtr op = SceneManager::LoadSceneAsync(1);
  HookEvents().Add("asked");
  co_await engine::WaitForOperation(op);
  HookEvents().Add(fmt::format("resumed in frame {} at {}", world.clock().frameCount,
                               world.phase() == FramePhase::Routines ? "the routine step" : "another step"));
}

TEST_F(SceneManagerTest, ARoutineAwaitingABackgroundLoadResumesAtTheNextFramesRoutineStep) {
  StartFirstScene();
  GameObject* keeper = world.CreateGameObject("Keeper");
  // The load replaces the first scene, so the object that hosts the coroutine has to be persistent
  // to survive until the resume.
  world.DontDestroyOnLoad(keeper);
  keeper->AddComponent<scene_test::Marker>()->StartCoroutine(AwaitSecondScene(world));
  const std::uint64_t frame = world.clock().frameCount;
  world.Step(kFrame);
  world.Step(kFrame);
  world.Step(kFrame);
  // The load applies at the end of one frame and the routine goes on in the next, after
  // SecondRoot's Start. With frame = 1 the last entry is "resumed in frame 3 at the routine step".
  // The third Step shows that nothing more is recorded.
  EXPECT_EQ(HookEvents().entries,
            (Events{"asked", "FirstRoot OnDisable", "FirstRoot OnDestroy", "SecondRoot Awake", "SecondRoot OnEnable",
                    "SecondRoot Start", fmt::format("resumed in frame {} at the routine step", frame + 2)}));
}

TEST_F(SceneManagerTest, TheSceneLoadedNotificationComesAfterCreationAndBeforeFirstFrames) {
  World::sceneLoaded().Add([](engine::Scene scene, LoadSceneMode mode) {
    HookEvents().Add(fmt::format("loaded {} {}", scene.name, mode == LoadSceneMode::Single ? "single" : "additive"));
  });
  // Calls LoadFirstScene directly, because StartFirstScene would clear the very entries this test
  // compares.
  ASSERT_NE(SceneManager::LoadFirstScene(), nullptr);
  world.Step(kFrame);
  SceneManager::LoadScene(1, LoadSceneMode::Additive);
  world.Step(kFrame);
  // The second scene appears at the end of the previous step, so it takes one more for its Start
  // to be recorded.
  world.Step(kFrame);
  EXPECT_EQ(HookEvents().entries,
            (Events{"FirstRoot Awake", "FirstRoot OnEnable", "loaded First single", "FirstRoot Start", "SecondRoot Awake",
                    "SecondRoot OnEnable", "loaded Second additive", "SecondRoot Start"}));
}

// One refused request: name becomes the suffix of the test's name, so it must be unique and made
// of letters, digits or underscores; ask makes the call; line is the full text expected in the
// log.
struct FailedLoad {
  const char* name;
  std::function<void()> ask;
  std::string line;
};

// Valid indices run from 0 to 2, so 7 and -1 fall outside on either side, while 2 passes the
// lookup and fails on its missing file. The asynchronous cases also check for a null operation
// inside the lambda.
const std::vector<FailedLoad> kFailedLoads = {
    {"UnknownIndex", [] { SceneManager::LoadScene(7); },
     "SceneManager.LoadScene(): no scene has build index 7; nothing was loaded"},
    {"NegativeIndex", [] { EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr); },
     "SceneManager.LoadSceneAsync(): no scene has build index -1; nothing was loaded"},
    {"UnknownName", [] { SceneManager::LoadScene("Nope", LoadSceneMode::Additive); },
     "SceneManager.LoadScene(): no scene is named \"Nope\" in the build list; nothing was loaded"},
    {"ListedSceneWithoutItsFile", [] { EXPECT_EQ(SceneManager::LoadSceneAsync(2), nullptr); },
     "SceneManager.LoadSceneAsync(): the file \"scenes/third.json\" of scene 2 \"Third\" is missing from the content; "
     "nothing was loaded"},
};

// SceneManagerTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct SceneManagerFailureTest : SceneManagerTest, testing::WithParamInterface<FailedLoad> {};

TEST_P(SceneManagerFailureTest, IsLoggedAndLoadsNothing) {
  StartFirstScene();
  GetParam().ask();
  // Checked before the step: a refused request must leave nothing queued for the end of the frame.
  EXPECT_FALSE(world.HasPendingSceneLoad());
  world.Step(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  EXPECT_NE(world.Find("FirstRoot"), nullptr);
  // Exactly one line also means that loading the content and the first scene logged nothing. The
  // ASSERT stops the test before Lines()[0] is read from an empty list.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneManagerFailureTest, testing::ValuesIn(kFailedLoads),
                         [](const testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

}  // namespace
