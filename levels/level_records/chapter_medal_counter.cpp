/*
 * Writes a chapter's name once and its medal count as a fraction that is rewritten on enable and
 * when level data loads. Awake fetches the table before reading it and then subscribes Refresh;
 * OnDestroy removes that subscription.
 */
#include "levels/level_records/chapter_medal_counter.h"

#include <string>

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_records/level_record_text.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

using namespace level_record_text;

void ChapterMedalCounter::Refresh() {
  PersistantLevelDataManager* table = Live(levelData);
  if (!table) return;
  // The mode is read anew on each refresh, so a change of mode shows only after the next enable or
  // load.
  const GameModes mode = GameModeManager::GetGameMode();
  Write(medalCounter, Fraction(table->GetChapterMedalEarnedCount(chapterNumber, mode),
                               table->GetChapterMaxMedals(chapterNumber, mode)));
}

void ChapterMedalCounter::Awake() {
  levelData = Table();
  // The name is written only here; without a table the mesh keeps its text.
  if (const PersistantLevelDataManager* table = Live(levelData))
    Write(chapterName, table->GetChapterName(chapterNumber));
  Refresh();
  Listen(this);
}

void ChapterMedalCounter::OnEnable() { Refresh(); }
void ChapterMedalCounter::OnDestroy() { StopListening(this); }

void RegisterChapterMedalCounterClass() {
  engine::ClassDB::Class<ChapterMedalCounter, engine::Behaviour>("ChapterMedalCounter")
      .Field("chapterName", &ChapterMedalCounter::chapterName)
      .Field("medalCounter", &ChapterMedalCounter::medalCounter)
      .Field("chapterNumber", &ChapterMedalCounter::chapterNumber)
      .Field("levelData", &ChapterMedalCounter::levelData);
}

}  // namespace game
