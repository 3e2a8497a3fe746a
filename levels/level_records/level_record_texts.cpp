/*
 * Fills menu and HUD texts from the level data table and passes menu choices to GameModeManager.
 * Four displays share one pattern: a reference to the table, a Refresh that rewrites the text, and
 * a subscription to the level-data-loaded event that lasts until OnDestroy. TargetScoreDisplay
 * instead reads the table once, in Start, into a counter. The helpers at the top do the shared
 * work, and the function at the end registers the classes with the engine.
 */
#include "levels/level_records/level_record_texts.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/persistant_level_data_manager.h"

namespace game {
namespace {

void Write(const engine::Ref<engine::TextMesh>& mesh, std::string text) {
  // A display whose mesh is unset or gone is skipped, so callers need no check of their own.
  if (engine::TextMesh* target = Live(mesh)) target->text = std::move(text);
}

engine::Ref<PersistantLevelDataManager> Table() {
  return engine::Ref<PersistantLevelDataManager>(PersistantLevelDataManager::GetInstance());
}

// Fraction(3, 12) gives "3/12"; the numbers are not reduced, and nothing is divided, so 0
// available gives "0/0".
std::string Fraction(std::int32_t earned, std::int32_t available) { return fmt::format("{}/{}", earned, available); }

// T is the display's own type, so &T::Refresh names that class's method; StopListening passes the
// same object and method to undo this.
template <typename T>
void Listen(T* display) {
  PersistantLevelDataManager::onLevelDataLoaded().Add(display, &T::Refresh);
}

template <typename T>
void StopListening(T* display) {
  PersistantLevelDataManager::onLevelDataLoaded().Remove(display, &T::Refresh);
}

}  // namespace

// ---- ChapterHighscoreDisplay ----

void ChapterHighscoreDisplay::Refresh() {
  if (PersistantLevelDataManager* table = Live(levelData))
    Write(scoreDisplay, "Best: " + std::to_string(table->GetChapterScoreChapterIndex(chapterIndex, modeType)));
}

// Listening starts before the table is fetched. A load that falls between Awake and Start is not
// lost, because Start refreshes again.
void ChapterHighscoreDisplay::Awake() { Listen(this); }

void ChapterHighscoreDisplay::Start() {
  levelData = Table();
  Refresh();
}

void ChapterHighscoreDisplay::OnEnable() { Refresh(); }
void ChapterHighscoreDisplay::OnDestroy() { StopListening(this); }

// ---- ChapterMedalCounter ----

void ChapterMedalCounter::Refresh() {
  PersistantLevelDataManager* table = Live(levelData);
  if (!table) return;
  // This display has no mode of its own: it asks for the current one at each refresh and uses it
  // for both counts.
  const GameModes mode = GameModeManager::GetGameMode();
  Write(medalCounter,
        Fraction(table->GetChapterMedalEarnedCount(chapterNumber, mode), table->GetChapterMaxMedals(chapterNumber, mode)));
}

void ChapterMedalCounter::Awake() {
  levelData = Table();
  // Refresh never touches the name, so it is written only in this one place.
  if (const PersistantLevelDataManager* table = Live(levelData)) Write(chapterName, table->GetChapterName(chapterNumber));
  // Refreshing here shows what the table already holds; the subscription after it covers a save
  // file that loads later.
  Refresh();
  Listen(this);
}

void ChapterMedalCounter::OnEnable() { Refresh(); }
void ChapterMedalCounter::OnDestroy() { StopListening(this); }

// ---- GameModeHighscoreDisplay ----

void GameModeHighscoreDisplay::Refresh() {
  if (PersistantLevelDataManager* table = Live(levelData))
    Write(scoreDisplay, "Best: " + std::to_string(table->GetModeScore(modeType)));
}

void GameModeHighscoreDisplay::Awake() {
  levelData = Table();
  // The name does not depend on the table, so it stands outside Refresh and its table check.
  Write(modeName, GameModeManager::GetModeName(modeType));
  Refresh();
  Listen(this);
}

void GameModeHighscoreDisplay::OnEnable() { Refresh(); }
void GameModeHighscoreDisplay::OnDestroy() { StopListening(this); }

// ---- GameModeMedalCounter ----

void GameModeMedalCounter::Refresh() {
  PersistantLevelDataManager* table = Live(levelData);
  // Returning here keeps the last fraction on screen when the table is gone.
  if (!table) return;
  Write(medalCounter, Fraction(table->GetModeMedalEarnedCount(modeType), table->GetModeMaxMedals(modeType)));
}

void GameModeMedalCounter::Awake() {
  levelData = Table();
  Write(modeName, GameModeManager::GetModeName(modeType));
  Refresh();
  Listen(this);
}

void GameModeMedalCounter::OnEnable() { Refresh(); }
void GameModeMedalCounter::OnDestroy() { StopListening(this); }

// ---- TargetScoreDisplay ----

void TargetScoreDisplay::Awake() {
  // Awake only gathers the two references; Start does the reading and writing.
  targetScore = engine::Ref<StatCounter>(GetComponent<StatCounter>());
  leveldata = Table();
}

void TargetScoreDisplay::Start() {
  StatCounter* counter = Live(targetScore);
  PersistantLevelDataManager* table = Live(leveldata);
  // If either is missing, the counter keeps the count it had.
  if (!counter || !table) return;
  // The record is looked up by the active scene's build index and the current mode. There is no
  // subscription, so a save file loaded after this does not change the target.
  counter->SetCount(
      table->GetHighscore(engine::SceneManager::GetActiveScene().buildIndex, GameModeManager::GetGameMode()));
}

// ---- GameModeSelector ----

void GameModeSelector::SetMode(std::int32_t mode) { GameModeManager::SetGameMode(static_cast<GameModes>(mode)); }

void GameModeSelector::SetInitialLevel(std::int32_t level) { GameModeManager::SetInitialLevel(level); }

// Only GameModeSelector registers methods; the displays expose just their fields and are driven by
// engine callbacks and the load event.
void RegisterLevelRecordTextClasses() {
  engine::ClassDB::Class<ChapterHighscoreDisplay, engine::Behaviour>("ChapterHighscoreDisplay")
      .Field("scoreDisplay", &ChapterHighscoreDisplay::scoreDisplay)
      .Field("modeType", &ChapterHighscoreDisplay::modeType)
      .Field("chapterIndex", &ChapterHighscoreDisplay::chapterIndex)
      .Field("levelData", &ChapterHighscoreDisplay::levelData);
  engine::ClassDB::Class<ChapterMedalCounter, engine::Behaviour>("ChapterMedalCounter")
      .Field("chapterName", &ChapterMedalCounter::chapterName)
      .Field("medalCounter", &ChapterMedalCounter::medalCounter)
      .Field("chapterNumber", &ChapterMedalCounter::chapterNumber)
      .Field("levelData", &ChapterMedalCounter::levelData);
  engine::ClassDB::Class<GameModeHighscoreDisplay, engine::Behaviour>("GameModeHighscoreDisplay")
      .Field("scoreDisplay", &GameModeHighscoreDisplay::scoreDisplay)
      .Field("modeType", &GameModeHighscoreDisplay::modeType)
      .Field("modeName", &GameModeHighscoreDisplay::modeName)
      .Field("levelData", &GameModeHighscoreDisplay::levelData);
  engine::ClassDB::Class<GameModeMedalCounter, engine::Behaviour>("GameModeMedalCounter")
      .Field("medalCounter", &GameModeMedalCounter::medalCounter)
      .Field("modeType", &GameModeMedalCounter::modeType)
      .Field("modeName", &GameModeMedalCounter::modeName)
      .Field("levelData", &GameModeMedalCounter::levelData);
  engine::ClassDB::Class<TargetScoreDisplay, engine::Behaviour>("TargetScoreDisplay")
      .Field("targetScore", &TargetScoreDisplay::targetScore)
      .Field("leveldata", &TargetScoreDisplay::leveldata);
  engine::ClassDB::Class<GameModeSelector, engine::Behaviour>("GameModeSelector")
      .Method("SetMode", &GameModeSelector::SetMode)
      .Method("SetInitialLevel", &GameModeSelector::SetInitialLevel);
}

}  // namespace game
