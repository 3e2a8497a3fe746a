/*
 * One call here puts the progression classes into the class table, by running each class's own
 * register function in a fixed order.
 */
#include "progression/register_progression_types.h"

#include "progression/achievements/in_game_achievement.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "progression/achievements/notification_manager.h"
#include "progression/end_screens/end_screen_scene_transition.h"
#include "progression/level_start/start_game.h"
#include "progression/missions/mission_control.h"
#include "progression/missions/mission_events.h"
#include "progression/scene_transfer/persistant_data_singleton.h"
#include "progression/scene_transfer/persistant_hero_data.h"

namespace game {

void RegisterProgressionTypes() {
  // The flag lasts for the whole run and is set before the first registration, so a second call,
  // even one made from inside a register function, returns at once and registers nothing twice.
  static bool done = false;
  if (done) return;
  done = true;
  // Achievements: the records before their manager.
  RegisterInGameAchievementClass();
  RegisterInGameAchievementManagerClass();
  RegisterNotificationManagerClass();
  // Scene transfer data.
  RegisterPersistantDataSingletonClass();
  RegisterPersistantHeroDataClass();
  // Level start.
  RegisterStartGameClass();
  // Missions and the end screens' way on.
  RegisterMissionEventsClass();
  RegisterMissionControlClass();
  RegisterEndScreenSceneTransitionClass();
}

}  // namespace game
