/*
 * Runs the mission control against small scene files in a temporary folder, with a level table,
 * menus and a banner around it, and checks which scene a launch loads, when it loads, and what is
 * told to the table's object. A launch by index starts a load that may wait for the banner, and
 * sends a retain message; a load by name without a delay is requested inside the call. A recorder
 * on the table's object notes the messages, and the tests step the world until the scene arrives.
 * The shared objects persist, so one test can go through several loads.
 */
#include "progression/missions/mission_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "store/analytics/analytics_game_phase.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/levels/level_table_fixture.h"
#include "tests/ui/hud/slide_fixture.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

using engine::LogLevel;
using game::GameModes;
using game::MissionControl;
using hud_testing::kFrame;
using hud_testing::kSlideOnLength;

// Records the retain commands that reach the level table's object, and whether the banner was
// already up when each came.
class RetainRecorder final : public engine::Behaviour {
 public:
  // The two lists grow together, one entry per message, so equal indices belong to the same
  // message. They are static and outlive a test, which is why the fixture clears them first.
  static inline std::vector<std::string> heard;
  static inline std::vector<bool> bannerUp;
  // May be null, as in the creation test, which has no banner; the message is then noted with the
  // banner down.
  static inline const game::InfoMessage* banner = nullptr;
  void Heard(const char* what) {
    heard.emplace_back(what);
    const engine::TextMesh* shown = banner ? banner->currentTextMesh.Get() : nullptr;
    bannerUp.push_back(shown && !shown->text.empty());
  }
  void RetainData() { Heard("RetainData"); }
  void RetainPowerupsOnlyData() { Heard("RetainPowerupsOnlyData"); }
  void DoNotRetainData() { Heard("DoNotRetainData"); }
  static void Register() {
    // The class table outlasts a single test, so the class is registered only on the first call.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<RetainRecorder, engine::Behaviour>("RetainRecorder")
        .Method("RetainData", &RetainRecorder::RetainData)
        .Method("RetainPowerupsOnlyData", &RetainRecorder::RetainPowerupsOnlyData)
        .Method("DoNotRetainData", &RetainRecorder::DoNotRetainData);
  }
};

std::string Upper(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Two chapters of three levels from scene 2, each opening with a briefing (2 and 5); scene 1 is
// the base camp and scene 8 a timebomb level. Every scene is listed and has a file (an empty
// scene); the table, the menus, the banner and the mission control persist across loads.
struct MissionControlTest : hud_testing::SlideFixture {
  static constexpr int kScenes = 9;

  MissionControlTest() {
    RetainRecorder::Register();
    RetainRecorder::heard.clear();
    RetainRecorder::bannerUp.clear();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
    // The storage is pointed at a folder of this test's own before the level table is built.
    game::CloudFile::Initialise(data.Path(), data.Path(), false, false);
    WriteContent(kScenes);
    const level_testing::LevelTableObjects made =
        level_testing::BuildLevelTable(world, kScenes, [](game::PersistantLevelDataManager& t) {
          t.chapterLevelCount = 3;
          t.chapterCount = 2;
        });
    holder = made.holder;
    modes = made.modes;
    table = made.table;
    for (int briefing : {2, 5}) table->GetLevelData(briefing)->isBriefing = true;
    // Moving scene 8 from arcade to timebomb leaves scenes 2 to 7 for the arcade bag and 8 as the
    // one timebomb level, which the launch and retry tests count on.
    table->GetLevelData(8)->isInArcadeMode = false;
    table->GetLevelData(8)->isInTimebombMode = true;
    holder->AddComponent<RetainRecorder>();
    world.DontDestroyOnLoad(holder);
    MakeBanner();
    MakeMenusAndMissionControl();
    RetainRecorder::banner = banner;
    // The mission control fills its bags of random levels in its first frame, so a test must not
    // draw from them before this step.
    Frames(1);
  }
  // The recorder's pointer is static and would otherwise point to a banner that goes away with
  // this fixture's world.
  ~MissionControlTest() override { RetainRecorder::banner = nullptr; }

  // A build list of `count` empty scenes named "Scene<i>", scene 1 "StartScreen".
  void WriteContent(int count) {
    std::string list = R"({"scenes": [)";
    for (int i = 0; i < count; ++i) {
      const std::string name = i == 1 ? "StartScreen" : fmt::format("Scene{}", i);
      const std::string file = fmt::format("scenes/{}.json", i);
      // The comma goes before every entry but the first, which keeps the list valid JSON for any
      // count.
      list += fmt::format(R"({}{{"index": {}, "name": "{}", "file": "{}"}})", i ? ", " : "", i, name, file);
      std::filesystem::create_directories(content.Path() / "scenes");
      std::ofstream(content.Path() / file) << R"({"objects": []})";
    }
    list += "]}";
    // Replaces the list in use, so a test can call this again with a smaller count to drop the
    // last scenes. Their files stay in the folder; only the listing decides.
    engine::SceneManager::SetBuildList(world, content.Path(), engine::BuildList::Read(list, "test build list"));
  }

  void MakeBanner() {
    game::SlideOnOff* slide = MakePresenter({}, "Banner");
    // Components made between BeginBuild and EndBuild are created at EndBuild, so the references
    // filled in below are there when that happens.
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject("InfoMessage");
    banner = object->AddComponent<game::InfoMessage>();
    const auto text = [&](const char* name) {
      engine::GameObject* g = world.CreateGameObject(name);
      g->transform()->SetParent(object->transform());
      return engine::Ref<engine::TextMesh>(g->AddComponent<engine::TextMesh>());
    };
    banner->textObject = text("Main");
    banner->secondaryTextObject1 = text("Secondary1");
    banner->secondaryTextObject2 = text("Secondary2");
    banner->slideOnOff = slide;
    world.EndBuild();
    world.DontDestroyOnLoad(object);
    // The slide belongs to an object outside the banner's own, so it has to be kept separately.
    world.DontDestroyOnLoad(slide->gameObject());
  }

  void MakeMenusAndMissionControl() {
    world.BeginBuild();
    engine::GameObject* managerObject = world.CreateGameObject("MenuManager");
    // The order matters: tests and the code below use index 0 as the base camp menu and index 1 as
    // the level select.
    for (const char* name : {"BaseCamp", "LevelSelect", "Loading"}) {
      engine::GameObject* menuObject = world.CreateGameObject(name);
      menuObject->transform()->SetParent(managerObject->transform());
      menus.emplace_back(menuObject->AddComponent<game::UIMenu>());
    }
    menuManager = managerObject->AddComponent<game::UIMenuManager>();
    for (game::UIMenu* menu : menus) menuManager->menus.emplace_back(menu);
    engine::GameObject* missionObject = world.CreateGameObject("MissionControl");
    ownMenu = missionObject->AddComponent<game::UIMenu>();
    mission = missionObject->AddComponent<MissionControl>();
    mission->uiManager = menuManager;
    mission->baseCampMenu = menus[0];
    mission->levelSelect = menus[1];
    mission->baseCamp = "StartScreen";
    mission->infoMessage = banner;
    world.EndBuild();
    // This menu sits on the mission control's object and is not in the manager's list, so it is
    // given its manager by hand.
    ownMenu->SetCurrentMenuManager(menuManager);
    // The three menus are children of this object and persist with it.
    world.DontDestroyOnLoad(managerObject);
    world.DontDestroyOnLoad(missionObject);
  }

  // Loads scene `index` and lets it have its first frame.
  void Enter(int index) {
    engine::SceneManager::LoadScene(index);
    // One frame performs the load and the next is the scene's first. A failed ASSERT below leaves
    // only this helper; the calling test goes on.
    Frames(2);
    ASSERT_EQ(ActiveScene(), index);
  }
  [[nodiscard]] static int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
  [[nodiscard]] static std::string ActiveName() { return engine::SceneManager::GetActiveScene().name; }
  // The frames until the requested scene is the active one, up to `limit`.
  int FramesUntilLoaded(int index, int limit = 200, float dt = kFrame) {
    // Counts from 1, so 1 means the very next step, and answers -1 when the limit passes first.
    // Call it while another scene is active: for the one already active it would answer 1 at once.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step(dt);
      if (ActiveScene() == index) return frame;
    }
    return -1;
  }
  [[nodiscard]] std::string BannerLine(const engine::Ref<engine::TextMesh>& mesh) const {
    const engine::TextMesh* m = mesh.Get();
    return m ? Upper(m->text) : "";
  }

  engine::test_support::TempFolder data;
  engine::test_support::TempFolder content;
  engine::GameObject* holder = nullptr;
  game::GameModeManager* modes = nullptr;
  game::PersistantLevelDataManager* table = nullptr;
  game::InfoMessage* banner = nullptr;
  std::vector<game::UIMenu*> menus;
  game::UIMenu* ownMenu = nullptr;
  game::UIMenuManager* menuManager = nullptr;
  MissionControl* mission = nullptr;
  // As a member it exists before the constructor body runs, so messages logged while the fixture
  // is built are captured too.
  engine::LogCapture log;
};

struct LaunchCase {
  const char* name;
  int level;
  bool retainData;
  // Three meanings: no value opens the level select, an empty string goes on by index, and any
  // other text is the name of the scene to load.
  std::optional<std::string> nextLevel;
  // The value LaunchNextLevel returns: the index of the level it launches, or -1 when it loads by
  // name or loads nothing.
  int result;
  std::vector<std::string> heard;
  // The scene loaded in the end, by name; "" when nothing loads.
  std::string loaded;
};

std::ostream& operator<<(std::ostream& out, const LaunchCase& c) { return out << c.name; }

// The chapters are scenes 2 to 4 and 5 to 7. After 4 the next index, 5, is already the next
// briefing. After 7 the next index would be the timebomb scene 8, so the launch goes to the base
// camp instead and retains nothing.
const std::vector<LaunchCase> kLaunchCases = {
    {"MidChapterKeepingEverything", 3, true, "", 4, {"RetainData"}, "Scene4"},
    {"MidChapterKeepingThePowerUpsOnly", 3, false, "", 4, {"RetainPowerupsOnlyData"}, "Scene4"},
    {"MidTheLastChapter", 6, true, "", 7, {"RetainData"}, "Scene7"},
    {"TheLastLevelOfAChapterLeadsToTheNextBriefing", 4, true, "", 5, {"RetainData"}, "Scene5"},
    {"TheLastLevelOfTheLastChapterReturnsToTheBaseCamp", 7, true, "", -1, {"DoNotRetainData"}, "StartScreen"},
    {"ANamedSceneKeepsNothingAndAnswersNoIndex", 3, true, "Scene6", -1, {}, "Scene6"},
    {"AnAbsentNextLevelOpensTheLevelSelect", 3, true, std::nullopt, -1, {}, ""},
};

struct MissionControlLaunchTest : MissionControlTest, testing::WithParamInterface<LaunchCase> {};

TEST_P(MissionControlLaunchTest, TheNextLevelIsTheNextSceneTheNamedOneTheBaseCampOrTheLevelSelect) {
  const LaunchCase& c = GetParam();
  Enter(c.level);
  mission->nextLevel = c.nextLevel;
  EXPECT_EQ(mission->LaunchNextLevel(c.retainData, 0.0f), c.result);
  EXPECT_EQ(RetainRecorder::heard, c.heard);
  if (c.result > 0) {
    // The load routine's first step (reclaim and banner) ran before the retain message.
    EXPECT_EQ(RetainRecorder::bannerUp, std::vector<bool>{!table->GetLevelData(c.result)->isBriefing});
  }
  const bool toBaseCamp = c.loaded == "StartScreen";
  EXPECT_EQ(game::AnalyticsGamePhase::GetGamePhaseAnalyticsString() == "Main Menu Screens", toBaseCamp);
  // Loads by name with no delay are asked for inside the call, the base camp with its menu.
  EXPECT_EQ(world.HasPendingSceneLoad(), c.result < 0 && !c.loaded.empty());
  // The base camp's menu is left with the manager to open after the load. The other launches must
  // not leave a menu behind, or it would come up in a level.
  EXPECT_EQ(menuManager->postLoadMenuSet, toBaseCamp);
  EXPECT_EQ(menuManager->postLoadMenu.Get(), toBaseCamp ? menus[0] : nullptr);
  // The level select opens at once in the scene being played, as no load follows it.
  EXPECT_EQ(menuManager->GetCurrentMenu() == menus[1], !c.nextLevel.has_value());
  Frames(40);  // past the banner's slide-on
  EXPECT_EQ(ActiveName(), c.loaded.empty() ? fmt::format("Scene{}", c.level) : c.loaded);
}

INSTANTIATE_TEST_SUITE_P(Launches, MissionControlLaunchTest, testing::ValuesIn(kLaunchCases),
                         [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The level table's field `firstLevelSceneIndex` (2), not its zero-based property, places the
// chapter edges: with 0 the last level of chapter 0 would be scene 2.
TEST_F(MissionControlTest, TheChapterEdgesCountFromTheFirstLevelSceneField) {
  ASSERT_EQ(table->firstLevelSceneIndex, 2);
  ASSERT_EQ(table->FirstLevelSceneIndex(), 0);
  Enter(2);
  EXPECT_EQ(mission->LaunchNextLevel(true), 3);
}

// The engine refuses an unlisted index and a listed one without a file: past the last listed
// scene the launch logs and loads nothing.
TEST_F(MissionControlTest, PastTheLastListedSceneTheLaunchLogsAndLoadsNothing) {
  // With the fixture's two chapters scene 7 would end the last one and lead to the base camp. Four
  // chapters make it an inner edge, so the launch asks for scene 8.
  table->chapterCount = 4;
  WriteContent(kScenes);
  // The first launch meets a scene that is listed but has no file; the second, after the list is
  // cut to scenes 0 to 7, meets an index that is not listed.
  std::filesystem::remove(content.Path() / "scenes/8.json");
  Enter(7);
  // The returned index is the level that was chosen, not a sign that it loaded.
  EXPECT_EQ(mission->LaunchNextLevel(true), 8);
  Frames(40);  // past the banner's slide-on
  EXPECT_EQ(ActiveScene(), 7);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the file \"scenes/8.json\" of scene 8 \"Scene8\" is missing"));
  WriteContent(8);
  EXPECT_EQ(mission->LaunchNextLevel(true), 8);
  Frames(40);  // past the banner's slide-on
  EXPECT_EQ(ActiveScene(), 7);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneManager.LoadScene(): no scene has build index 8; nothing was loaded"));
}

struct RetryCase {
  const char* name;
  GameModes mode;
  bool retainData;
  std::vector<std::string> heard;
  // The scenes the retry may load.
  std::set<int> loads;
};

std::ostream& operator<<(std::ostream& out, const RetryCase& c) { return out << c.name; }

// Precision (a per-level mode) retries like Timebomb: no shipped screen offers it a retry.
const std::vector<RetryCase> kRetryCases = {
    {"StoryReplaysTheScene", GameModes::Story, true, {"RetainData"}, {3}},
    {"SurvivalRestartsTheChapterAfterItsBriefing", GameModes::Survival, false, {"RetainPowerupsOnlyData"}, {6}},
    {"ArcadeSendsTwiceAndDrawsFromTheBag", GameModes::Arcade, true, {"RetainData", "RetainData"}, {2, 3, 4, 5, 6, 7}},
    {"TimebombSendsOnce", GameModes::Timebomb, false, {"RetainPowerupsOnlyData"}, {8}},
    {"PrecisionLoadsATimebombLevel", GameModes::Precision, true, {"RetainData"}, {8}},
};

struct MissionControlRetryTest : MissionControlTest, testing::WithParamInterface<RetryCase> {};

TEST_P(MissionControlRetryTest, RetryReplaysByMode) {
  const RetryCase& c = GetParam();
  modes->gameMode = c.mode;
  Enter(3);
  // Differs from the scene being played, so the modes can be told apart: Survival goes from
  // briefing 5 to scene 6, while Story replays scene 3.
  game::GameModeManager::SetInitialLevel(5);
  std::vector<int> loaded;
  // Added after Enter, so that the list holds only what the retry loads. Its size also shows that
  // Arcade loads one scene although its retain message goes out twice.
  engine::World::sceneLoaded().Add([&loaded](engine::Scene scene, engine::LoadSceneMode) {
    loaded.push_back(scene.buildIndex);
  });
  mission->Retry(c.retainData, 0.0f);
  EXPECT_EQ(RetainRecorder::heard, c.heard);
  Frames(40);  // past the banner's slide-on
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(c.loads.contains(loaded[0])) << loaded[0];
}

INSTANTIATE_TEST_SUITE_P(Modes, MissionControlRetryTest, testing::ValuesIn(kRetryCases),
                         [](const testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(MissionControlTest, AnArcadePassPlaysEveryArcadeLevelOnceBeforeTheBagRefills) {
  // A fixed seed makes the draws repeatable; the checks themselves do not depend on the order
  // drawn.
  engine::Random::InitState(11);
  const std::vector<int> arcade = table->GetArcadeLevels();
  ASSERT_EQ(mission->randomArcadeLevelsList, arcade) << "the bag starts full in the first frame";
  std::set<int> played;
  for (std::size_t i = 0; i < arcade.size(); ++i) {
    EXPECT_EQ(mission->randomArcadeLevelsList.size(), arcade.size() - i);
    // The delay of 1 s and the absence of any step keep a scene from loading during the loop, so
    // the draws can be made back to back. The set reaches full size only if no level came twice.
    played.insert(mission->LaunchRandomArcadeLevel(false, 1.0f));
  }
  EXPECT_EQ(played, std::set<int>(arcade.begin(), arcade.end()));
  EXPECT_EQ(mission->randomArcadeLevelsList, arcade) << "refilled in table order when empty";
  EXPECT_EQ(RetainRecorder::heard, std::vector<std::string>(arcade.size(), "RetainPowerupsOnlyData"));
  EXPECT_EQ(mission->LaunchRandomTimebombLevel(1.0f), 8);
  EXPECT_EQ(mission->randomTimebombLevelsList, std::vector<int>{8}) << "timebomb levels may repeat";
}

TEST_F(MissionControlTest, EmptyListsWarnAndAnswerZeroWithoutALoad) {
  // Emptied by hand, because a draw that takes the last arcade level refills the bag straight
  // away.
  mission->randomArcadeLevelsList.clear();
  mission->randomTimebombLevelsList.clear();
  EXPECT_EQ(mission->LaunchRandomArcadeLevel(true), 0);
  EXPECT_EQ(mission->LaunchRandomTimebombLevel(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "MissionControl.LaunchRandomArcadeLevel(): no levels indicies in randomArcadeLevelsList"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "MissionControl.LaunchRandomTimebombLevel(): no levels indicies in randomTimebombLevelsList"));
  // No level was picked, so the table's object must not be told to retain anything either.
  EXPECT_TRUE(RetainRecorder::heard.empty());
  const int before = ActiveScene();
  Frames(2);
  EXPECT_FALSE(world.HasPendingSceneLoad());
  EXPECT_EQ(ActiveScene(), before) << "nothing was loaded";
}

// Real time on the stepped clock: a load by index waits for an end of frame even with no delay,
// the banner's slide-on lengthens the wait, and the capped real delta counts while paused.
TEST_F(MissionControlTest, LoadsByIndexWaitForTheEndOfFrameTheBannerAndTheCappedRealDelta) {
  Enter(3);
  mission->LoadLevelByIndex(5);  // a briefing: no banner
  EXPECT_FALSE(world.HasPendingSceneLoad());
  EXPECT_EQ(FramesUntilLoaded(5), 1) << "at the end of the first frame";

  // Scene 6 is an ordinary level, so its banner adds the slide-on time even though the delay is 0.
  mission->StartLoadLevel(6, 0.0f);
  // kSlideOnLength / kFrame subtractions still leave 0, which waits once more.
  EXPECT_EQ(FramesUntilLoaded(6), static_cast<int>(kSlideOnLength / kFrame) + 1);

  // With time stopped, only real time can bring the load about.
  engine::Time::SetTimeScale(0.0f);
  world.Step(0.1f);
  // Briefing 5 adds no banner time, so the wait is 0.25 s alone. At 0.0333 s a frame that is about
  // 7.5 frames, which makes 8 whole ones.
  mission->LoadLevelByIndex(5, 0.25f);
  // Frames of 0.1 s count as 0.0333 s each: 8 frames, not 3.
  EXPECT_EQ(FramesUntilLoaded(5, 200, 0.1f), 8);
  // The time scale is static, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(MissionControlTest, ALoadByNameWithNoDelayIsAskedForInsideTheCall) {
  Enter(3);
  mission->LoadLevelByName("Scene6");
  EXPECT_TRUE(world.HasPendingSceneLoad());
  EXPECT_FALSE(menuManager->postLoadMenuSet) << "no menu after a load by name";
  world.Step(kFrame);
  EXPECT_EQ(ActiveScene(), 6);
  Frames(2);
  mission->LoadLevelByName("Scene4", 0.1f);
  EXPECT_FALSE(world.HasPendingSceneLoad());
  EXPECT_EQ(FramesUntilLoaded(4), 4) << "the uncapped real delta counts down to 0";
}

struct BannerCase {
  const char* name;
  GameModes mode;
  int scene;
  // The three lines; "" for each when nothing is shown.
  std::vector<std::string> lines;
  // Kept apart from the lines because Precision has three empty ones and still does not count as a
  // hidden banner.
  bool shown;
};

std::ostream& operator<<(std::ostream& out, const BannerCase& c) { return out << c.name; }

const std::vector<BannerCase> kBannerCases = {
    {"Story", GameModes::Story, 3, {"<level>", "<chapter>", "STORY"}, true},
    {"Survival", GameModes::Survival, 6, {"<level>", "<chapter>", "SURVIVAL"}, true},
    {"Timebomb", GameModes::Timebomb, 8, {"TIMEBOMB", "", ""}, true},
    {"Arcade", GameModes::Arcade, 4, {"LEVEL 1", "", "ARCADE"}, true},
    {"Precision", GameModes::Precision, 4, {"", "", ""}, true},
    {"ABriefingShowsNothing", GameModes::Story, 5, {"", "", ""}, false},
    {"TheBaseCampShowsNothing", GameModes::Story, 1, {"", "", ""}, false},
};

struct MissionControlBannerTest : MissionControlTest, testing::WithParamInterface<BannerCase> {};

TEST_P(MissionControlBannerTest, TheBannerNamesTheLevelByMode) {
  const BannerCase& c = GetParam();
  modes->gameMode = c.mode;
  // Asked for directly, without entering the scene: the mode and the index given decide the text.
  // The result is the time in seconds that a load has to add for the banner.
  const float shown = mission->ShowInfoMessage(c.scene);
  std::vector<std::string> lines = c.lines;
  // The placeholders stand for names the table provides, so the case list does not repeat them.
  // BannerLine turns the shown text to upper case, and the expected names must match that.
  if (lines[0] == "<level>") lines[0] = Upper(table->GetFullLevelName(c.scene));
  if (lines[1] == "<chapter>") lines[1] = Upper(table->GetChapterNameByLevelIndex(c.scene));
  // An empty first line, as in Precision, leaves the returned time unchecked.
  if (c.shown && !lines[0].empty()) {
    EXPECT_FLOAT_EQ(shown, kSlideOnLength);
  }
  if (!c.shown) {
    EXPECT_EQ(shown, 0.0f) << "no banner adds no time";
    EXPECT_EQ(banner->currentTextMesh.Get(), nullptr);
    return;
  }
  EXPECT_EQ(BannerLine(banner->textObject), lines[0]);
  EXPECT_EQ(BannerLine(banner->secondaryTextObject1), lines[1]);
  EXPECT_EQ(BannerLine(banner->secondaryTextObject2), lines[2]);
}

INSTANTIATE_TEST_SUITE_P(Modes, MissionControlBannerTest, testing::ValuesIn(kBannerCases),
                         [](const testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

// The class table reads `nextLevel` null as absent and a missing entry as empty.
TEST_F(MissionControlTest, SceneDataTellsAnAbsentNextLevelFromAnEmptyOne) {
  const engine::ClassInfo* cls = engine::ClassDB::Find("MissionControl");
  ASSERT_NE(cls, nullptr);
  // Scene data refers to these fields by name, so a rename in the C++ class alone would compile
  // and yet break the files; this list catches it.
  for (const char* field : {"uiManager", "baseCampMenu", "baseCamp", "nextLevel", "levelSelect", "infoMessage"})
    EXPECT_NE(cls->FindField(field, nullptr, nullptr), nullptr) << field;
  for (const char* method : {"LaunchNextLevel", "Retry", "LaunchRandomLevel", "LaunchRandomArcadeLevel",
                             "LaunchRandomTimebombLevel", "ReturnToBaseCamp", "LoadLevelByIndex", "StartLoadLevel",
                             "LoadLevelByName", "ShowInfoMessage", "QuitGame"})
    EXPECT_TRUE(cls->HasMethod(method)) << method;
  EXPECT_EQ(mission->nextLevel, std::optional<std::string>(""));
  // Object A sets the field to null and B leaves it out. The two must not be mixed up: the first
  // would open the level select, the second go on to the next scene.
  const auto read = engine::SceneFile::Read(world, R"({"objects": [
    {"name": "A", "components": [{"type": "MissionControl", "fields": {"nextLevel": null}}]},
    {"name": "B", "components": [{"type": "MissionControl"}]}]})",
                                            "mission.json");
  ASSERT_EQ(read.roots.size(), 2u);
  EXPECT_EQ(read.roots[0]->GetComponent<MissionControl>()->nextLevel, std::nullopt);
  EXPECT_EQ(read.roots[1]->GetComponent<MissionControl>()->nextLevel, std::optional<std::string>(""));
}

// "SceneTransferData" comes after the start-up controller's templates, so the mission control
// finds it, when created, only through the level table's tag lookup; a table that comes later
// still is taken, with its object, in the mission control's first frame.
TEST(MissionControlCreationTest, TheTransferObjectIsFoundByTagOrTakenInTheFirstFrame) {
  game::RegisterGameTypes();
  RetainRecorder::Register();
  engine::World world;
  world.SetDefinedTags({"Untagged", "SceneTransferData"});
  engine::test_support::TempFolder data;
  game::CloudFile::Initialise(data.Path(), data.Path(), false, false);
  engine::LogCapture log;

  // Built in one pass: the mission control's creation comes before the table's.
  world.BeginBuild();
  // Created first at EndBuild, when the table's object already has its tag but the table has not
  // yet had its turn.
  auto* first = world.CreateGameObject("MissionControl")->AddComponent<MissionControl>();
  engine::GameObject* holder = world.CreateGameObject("SceneTransferData");
  holder->SetTag("SceneTransferData");
  holder->AddComponent<game::PersistantLevelDataManager>();
  world.EndBuild();
  EXPECT_EQ(first->persistantDataObject.Get(), holder) << "by the tag lookup";
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, "persistantDataObject is null"));
  // The object is removed, and a step run, before the second half, so that the next mission
  // control has nothing to find by tag.
  world.Destroy(holder);
  world.Step(kFrame);

  world.BeginBuild();
  auto* second = world.CreateGameObject("MissionControl")->AddComponent<MissionControl>();
  world.EndBuild();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "persistantDataObject is null, data will not be retained between levels."));
  EXPECT_EQ(MissionControl::GetInstance(), second) << "the newest wins";
  const level_testing::LevelTableObjects made = level_testing::BuildLevelTable(world, 9);
  // With the recorder on the late table's object, a message heard there proves that the mission
  // control sends to the object it took in its first frame.
  made.holder->AddComponent<RetainRecorder>();
  RetainRecorder::heard.clear();
  world.Step(kFrame);
  EXPECT_EQ(second->persistantDataObject.Get(), made.holder);
  // The delay keeps the load from starting, as no further step is run; this world was given no
  // build list, and only the message matters here.
  second->LaunchRandomArcadeLevel(true, 1.0f);
  EXPECT_EQ(RetainRecorder::heard, std::vector<std::string>{"RetainData"});
}

}  // namespace
