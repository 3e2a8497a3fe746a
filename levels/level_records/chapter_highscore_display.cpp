/*
 * Keeps one text mesh showing a chapter's best score in a fixed mode. Awake subscribes Refresh to
 * the level-data-loaded event, Start fetches the table and writes the text, and OnDestroy ends the
 * subscription.
 */
#include "levels/level_records/chapter_highscore_display.h"

#include <string>

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"
#include "levels/level_records/level_record_text.h"
#include "levels/persistant_level_data_manager.h"

namespace game {

using namespace level_record_text;

void ChapterHighscoreDisplay::Refresh() {
  if (PersistantLevelDataManager* table = Live(levelData))
    Write(scoreDisplay, "Best: " + std::to_string(table->GetChapterScoreChapterIndex(chapterIndex, modeType)));
}

void ChapterHighscoreDisplay::Awake() { Listen(this); }

// A Refresh from OnEnable or the event before this point writes nothing while levelData is unset;
// the call here makes up for it.
void ChapterHighscoreDisplay::Start() {
  levelData = Table();
  Refresh();
}

void ChapterHighscoreDisplay::OnEnable() { Refresh(); }
void ChapterHighscoreDisplay::OnDestroy() { StopListening(this); }

void RegisterChapterHighscoreDisplayClass() {
  engine::ClassDB::Class<ChapterHighscoreDisplay, engine::Behaviour>("ChapterHighscoreDisplay")
      .Field("scoreDisplay", &ChapterHighscoreDisplay::scoreDisplay)
      .Field("modeType", &ChapterHighscoreDisplay::modeType)
      .Field("chapterIndex", &ChapterHighscoreDisplay::chapterIndex)
      .Field("levelData", &ChapterHighscoreDisplay::levelData);
}

}  // namespace game
