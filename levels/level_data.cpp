#include "levels/level_data.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterLevelDataClass() {
  engine::ClassDB::Class<LevelData, engine::Behaviour>("LevelData")
      .Field("sceneIndex", &LevelData::sceneIndex)
      .Field("themeMusicLoop", &LevelData::themeMusicLoop)
      .Field("ambientSound", &LevelData::ambientSound)
      .Field("musicPlayTime", &LevelData::musicPlayTime)
      .Field("fadeOnStartIfDefaultTrackPlaying", &LevelData::fadeOnStartIfDefaultTrackPlaying);
}

}  // namespace game
