/*
 * Checks that a popup is shown once per player, from the stored text up to the spawner that
 * decides whether to show it. Text cases exercise the writer and the parser directly. The other
 * tests build a registry and a save manager, let spawners react to starts, hits and pick-ups, and
 * count the copies that appear in the world. A restart is played by building a second world on the
 * same preference folder, so what was shown survives only through the stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/services/platform.h"
#include "framework/persistence/save_game_manager.h"
#include "hero/movement/player_movement.h"
#include "levels/level_objects/spawn_object.h"
#include "progression/scene_transfer/persistant_data_singleton.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/persistent_show_once_popup_data.h"
#include "ui/popups/show_once_popup_spawner.h"

namespace {

using game::PersistentShowOncePopupData;
using game::ShowOncePopupSpawner;
using Event = ShowOncePopupSpawner::ShowEvent;
using State = game::MovementState;
constexpr std::string_view kKey = "SHOW_ONCE";

TEST(ShowOnceText, IsTheTagTheCountAndTheNamesEachFollowedByAComma) {
  EXPECT_EQ(PersistentShowOncePopupData::Serialise({"A", "B"}), "ID_POPUPS_SHOWN,2,A,B,");
  EXPECT_EQ(PersistentShowOncePopupData::Serialise({}), "ID_POPUPS_SHOWN,0,");
}

// One input text with the expected result. Parse appends to the caller's list, so a failed parse
// can still leave names behind.
struct ParseCase {
  // Also becomes the test's name suffix, so gtest needs it to be unique within the list and free
  // of spaces and punctuation.
  const char* name;
  const char* text;
  bool ok;
  std::vector<std::string> names;  // appended, also those read before a fault
};

// gtest finds this overload by argument type and prints the case's name in a failure instead of
// the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

struct ShowOnceParse : testing::TestWithParam<ParseCase> {};

TEST_P(ShowOnceParse, ReadsTheNamesOrReportsTheFault) {
  const ParseCase& c = GetParam();
  std::vector<std::string> names;
  EXPECT_EQ(PersistentShowOncePopupData::Parse(c.text, names), c.ok);
  EXPECT_EQ(names, c.names);
}

// Empty text counts as nothing stored, not as a fault, and pieces outside a list are skipped. The
// count must be a whole non-negative number in range: 2x, -1 and 99999999999 are refused before a
// name is read. A count of 3 followed by two names fails later, so A and B are already in the
// list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowOnceParse,
    testing::Values(ParseCase{"TwoNames", "ID_POPUPS_SHOWN,2,A,B,", true, {"A", "B"}},
                    ParseCase{"Empty", "ID_POPUPS_SHOWN,0,", true, {}},
                    ParseCase{"NothingStored", "", true, {}},
                    ParseCase{"OtherPiecesSkipped", "junk,,ID_POPUPS_SHOWN,1,C,tail,", true, {"C"}},
                    ParseCase{"TwoLists", "ID_POPUPS_SHOWN,1,A,ID_POPUPS_SHOWN,1,B,", true, {"A", "B"}},
                    ParseCase{"CountNotANumber", "ID_POPUPS_SHOWN,x,A,", false, {}},
                    ParseCase{"CountWithTail", "ID_POPUPS_SHOWN,2x,A,B,", false, {}},
                    ParseCase{"NegativeCount", "ID_POPUPS_SHOWN,-1,A,", false, {}},
                    ParseCase{"CountBeyond32Bits", "ID_POPUPS_SHOWN,99999999999,A,", false, {}},
                    ParseCase{"NoCount", "ID_POPUPS_SHOWN,", false, {}},
                    ParseCase{"FewerNamesThanTheCount", "ID_POPUPS_SHOWN,3,A,B,", false, {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The persistent object with the relay, the registry and the save manager, then spawners.
struct ShowOnceTest : popup_testing::PopupWorld {
  ShowOnceTest() { MakePersistent(); }

  // Called again after a restart, so it also points registry and popupTemplate at the objects of
  // the new world.
  void MakePersistent() {
    world->BeginBuild();
    engine::GameObject* saves = world->CreateGameObject("SaveGameManager");
    saves->AddComponent<game::SaveGameManager>();
    engine::GameObject* persistent = world->CreateGameObject("SceneTransferData");
    persistent->AddComponent<game::PersistantDataSingleton>();
    registry = persistent->AddComponent<PersistentShowOncePopupData>();
    world->EndBuild();
    popupTemplate = world->CreateAssetObject("HintA");
    Frames(1);
  }

  // A new world on the same preference folder, as a restart of the game would make.
  void Restart() {
    // Writes the current values to the folder while the old store is still open, for the next
    // store to read.
    preferences.store().Save();
    world.reset();
    preferences.Open();
    MakeWorld();
    MakePersistent();
  }

  ShowOncePopupSpawner* MakeSpawner(Event when, const std::string& name = "Spawner",
                                    game::DamageType type = game::DamageType::All, bool hero = false) {
    world->BeginBuild();
    engine::GameObject* object = world->CreateGameObject(name);
    // Set only for a hero; in the other tests movement stays null.
    if (hero) movement = object->AddComponent<game::PlayerMovement>();
    auto* spawnObject = object->AddComponent<game::SpawnObject>();
    // The spawn object waits to be told, so a copy appears only when the show-once spawner decides
    // on it.
    spawnObject->spawnOn = game::SpawnObject::SpawnOn::CustomEvent;
    auto* spawner = object->AddComponent<ShowOncePopupSpawner>();
    spawner->popupTemplate = popupTemplate;
    spawner->spawnObject = spawnObject;
    spawner->showWhen = when;
    spawner->damageType = type;
    world->EndBuild();
    return spawner;
  }

  // Copies of the hint alive in the scene (the pool's own object is named after it too).
  int HintsShown() {
    // Walks the transforms because each game object has one, which makes them a way to reach
    // objects by name.
    std::vector<engine::Transform*> live;
    world->FindObjectsOfType(live);
    int count = 0;
    for (const engine::Transform* t : live)
      if (t->gameObject()->name().rfind("HintA(Clone)", 0) == 0) ++count;
    return count;
  }

  // Fills just the three fields the event cases vary; the rest keep their defaults.
  static game::OnDamagedParameters Hit(game::DamageType type, bool killed, float healthLeft) {
    game::OnDamagedParameters p;
    p.damageType = type;
    p.killed = killed;
    p.healthLeft = healthLeft;
    return p;
  }

  PersistentShowOncePopupData* registry = nullptr;
  engine::GameObject* popupTemplate = nullptr;
  game::PlayerMovement* movement = nullptr;
};

TEST_F(ShowOnceTest, AHintShowsOncePerPlayerAcrossARestart) {
  MakeSpawner(Event::OnStart);
  Frames(2);
  EXPECT_EQ(HintsShown(), 1);
  EXPECT_TRUE(registry->HasShownPopup("HintA"));
  // The new world knows only what is in the store, so the level's end has to write the name before
  // Restart.
  game::SaveGameManager::Trigger(game::SaveGameManager::onLevelEndedEvent(), true);
  EXPECT_EQ(preferences.store().GetString(kKey), "ID_POPUPS_SHOWN,1,HintA,");

  Restart();
  EXPECT_TRUE(registry->HasShownPopup("HintA"));
  MakeSpawner(Event::OnStart);
  Frames(2);
  EXPECT_EQ(HintsShown(), 0);
}

TEST_F(ShowOnceTest, AStoredTextIsLoadedAndASecondLoadRepeatsTheNames) {
  preferences.store().SetString(kKey, "ID_POPUPS_SHOWN,2,A,B,");
  registry->Load("", "", false);
  EXPECT_EQ(registry->popupsShown, (std::vector<std::string>{"A", "B"}));
  // Reaches the registry's load through the event filed under its key. Loading appends without
  // looking for duplicates, so saving afterwards writes four names.
  game::SaveGameManager::onCloudSyncKeyValueEvent().at("SHOW_ONCE").Invoke("", "", true);
  EXPECT_TRUE(registry->HasShownPopup("A"));
  registry->Save("", "", false);
  EXPECT_EQ(preferences.store().GetString(kKey), "ID_POPUPS_SHOWN,4,A,B,A,B,");
}

TEST_F(ShowOnceTest, ADamagedStoredTextIsDeletedWithItsErrorAndKeepsWhatWasRead) {
  for (const char* text : {"ID_POPUPS_SHOWN,x,A,", "ID_POPUPS_SHOWN,3,A,B,"}) {
    // Cleared for each text, so the final check sees only what the second one left: its count of 3
    // fails after A and B were read.
    registry->popupsShown.clear();
    preferences.store().SetString(kKey, text);
    // Lives for one pass of the loop, so an error from the first text cannot satisfy the check for
    // the second.
    engine::LogCapture log;
    registry->Load("", "", false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, PersistentShowOncePopupData::kLoadFailed)) << text;
    EXPECT_FALSE(preferences.store().HasKey(kKey)) << text;
  }
  EXPECT_EQ(registry->popupsShown, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ShowOnceTest, ANameThatCouldNotBeReadBackIsRefused) {
  engine::LogCapture log;
  // The comma is the separator, so this one name would come back as three pieces.
  registry->MarkPopupAsShown("Hint,With,Commas");
  registry->MarkPopupAsShown("");
  registry->MarkPopupAsShown("Fine");
  registry->MarkPopupAsShown("Fine");
  EXPECT_EQ(registry->popupsShown, (std::vector<std::string>{"Fine"}));
  // One error each for the two refused names; marking Fine a second time is ignored without one.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(ShowOnceTest, ResetTutorialsClearsTheRegistryAndSavesAtOnce) {
  registry->MarkPopupAsShown("A");
  world->BeginBuild();
  auto* reset = world->CreateGameObject("Settings")->AddComponent<game::ResetTutorials>();
  world->EndBuild();
  reset->ResetSaveData();
  EXPECT_TRUE(registry->popupsShown.empty());
  // No level end is triggered here, so the empty list can only have been written by the reset
  // itself.
  EXPECT_EQ(preferences.store().GetString(kKey), "ID_POPUPS_SHOWN,0,");
}

TEST_F(ShowOnceTest, AlwaysShowOnlyInADebugBuild) {
  registry->MarkPopupAsShown("HintA");
  registry->alwaysShow = true;
  engine::Platform::SetDebugBuild(false);
  EXPECT_TRUE(registry->HasShownPopup("HintA"));
  engine::Platform::SetDebugBuild(true);
  EXPECT_FALSE(registry->HasShownPopup("HintA"));
  // The setting is static and would carry over into later tests. The checks above use EXPECT,
  // which does not return on failure, so this line is still reached.
  engine::Platform::SetDebugBuild(false);
}

// Each row: the spawner's event and damage filter, the hero's state, the hit; whether a popup
// follows.
struct EventCase {
  const char* name;
  Event when;
  game::DamageType filter;
  State state;
  game::DamageType hit;
  bool killed;
  float healthLeft;
  bool shows;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because ShowOnceTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
struct ShowOnceEvents : ShowOnceTest, testing::WithParamInterface<EventCase> {};

TEST_P(ShowOnceEvents, TheSituationDecidesTheRequest) {
  const EventCase& c = GetParam();
  ShowOncePopupSpawner* spawner = MakeSpawner(c.when, "Hero", c.filter, true);
  // Set before the hit, since the spawner's decision depends on the movement state at that moment.
  movement->state = c.state;
  Frames(1);
  game::OnDamagedParameters hit = Hit(c.hit, c.killed, c.healthLeft);
  spawner->OnDamaged(hit);
  Frames(2);
  EXPECT_EQ(HintsShown(), c.shows ? 1 : 0);
}

using DT = game::DamageType;
// Several rows differ from a neighbour in one respect, to pin down a single condition. With
// LastHealthCover, one health left shows the hint and two left does not; with OnShotInCover, the
// same hit counts in cover but not while running. A hit that kills shows nothing even when the
// damage filter accepts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowOnceEvents,
    testing::Values(EventCase{"ShotByABullet", Event::OnShot, DT::Bullet, State::Run, DT::Bullet, false, 3, true},
                    EventCase{"ShotFilterIgnoresExplosion", Event::OnShot, DT::Bullet, State::Run, DT::Explosion,
                              false, 3, false},
                    EventCase{"ShotKillShowsNothing", Event::OnShot, DT::All, State::Run, DT::Bullet, true, 0, false},
                    EventCase{"InCover", Event::OnShotInCover, DT::All, State::Cover, DT::Bullet, false, 3, true},
                    EventCase{"InCoverWhileRunning", Event::OnShotInCover, DT::All, State::Run, DT::Bullet, false, 3,
                              false},
                    EventCase{"Running", Event::OnShotRunning, DT::All, State::Run, DT::Bullet, false, 3, true},
                    EventCase{"StaticNever", Event::OnShotRunning, DT::All, State::Static, DT::Bullet, false, 3,
                              false},
                    EventCase{"LastHealthInCover", Event::LastHealthCover, DT::All, State::Cover, DT::Bullet, false, 1,
                              true},
                    EventCase{"TwoLeftInCover", Event::LastHealthCover, DT::All, State::Cover, DT::Bullet, false, 2,
                              false},
                    EventCase{"LastHealthRunning", Event::LastHealthRunning, DT::All, State::Run, DT::Explosion,
                              false, 1, true},
                    EventCase{"LastHealthRunningInCover", Event::LastHealthRunning, DT::All, State::Cover, DT::Bullet,
                              false, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowOnceTest, SharedSpawnersKeepEachOtherQuietForTheCoolDown) {
  ShowOncePopupSpawner* first = MakeSpawner(Event::PickedUp, "First");
  ShowOncePopupSpawner* second = MakeSpawner(Event::PickedUp, "Second");
  for (ShowOncePopupSpawner* s : {first, second}) {
    s->sharedSpawn = true;
    s->delay = 0.5f;
    // With showing once switched off, the registry cannot block the second hint, so only the
    // shared cool-down can.
    s->showOnce = false;
  }
  Frames(1);
  first->OnPickedUp();
  Seconds(0.25f);
  EXPECT_EQ(HintsShown(), 0) << "the delay has not passed";
  // Brings the time since the first request to 0.625 s, past the 0.5 s delay.
  Seconds(0.375f);
  EXPECT_EQ(HintsShown(), 1);
  second->OnPickedUp();  // a second after the first request
  Seconds(1.0f);
  EXPECT_EQ(HintsShown(), 1) << "inside the cool-down";
  Seconds(4.0f);
  second->OnPickedUp();  // six seconds after the first
  // The second spawner has its own 0.5 s delay, so its hint also needs time after the request is
  // accepted.
  Seconds(0.625f);
  EXPECT_EQ(HintsShown(), 2);
}

TEST_F(ShowOnceTest, WithoutARegistryEveryRequestShowsAndNothingIsRecorded) {
  world->Destroy(registry);
  // Lets the removal take effect before the spawner is made. The registry pointer must not be used
  // from here on.
  Frames(1);
  // Has to exist before MakeSpawner, because the warning is logged while the spawner is being
  // built.
  engine::LogCapture log;
  ShowOncePopupSpawner* spawner = MakeSpawner(Event::PickedUp);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "no show-once registry"));
  Frames(1);
  spawner->OnPickedUp();
  Frames(2);
  // The same spawner asks again for the same popup. With a registry the first showing would have
  // been recorded; here both requests produce a copy.
  spawner->OnPickedUp();
  Frames(2);
  EXPECT_EQ(HintsShown(), 2);
}

}  // namespace
