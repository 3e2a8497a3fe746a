/*
 * Settles at creation whether the enemy has a hat, shows or hides the hat object to match, and
 * raises the enemy's danger-shot chance if he has one. On death it starts the hat blinking and may
 * let it fall through CharlieHatShot. hasHat links the two steps: ActivateHat may redraw it and
 * OnKill relies on the result.
 */
#include "levels/enemies/charlie_hat_activator.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/utilities/live.h"
#include "levels/enemies/charlie_hat_shot.h"
#include "levels/enemies/charlie_shooting.h"
#include "levels/game_modes/game_mode_manager.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

// In the Timebomb mode a hat is worn when a uniform draw exceeds this: a 55 % chance.
constexpr float kTimebombHatDraw = 0.45f;

}  // namespace

void CharlieHatActivator::ActivateHat() {
  // In other modes hasHat keeps its value from the scene data. Here a draw of 0.45 gives no hat
  // and 0.46 gives one.
  if (GameModeManager::GetGameMode() == GameModes::Timebomb) hasHat = engine::Random::value() > kTimebombHatDraw;
  if (engine::GameObject* hat = Live(hatNode)) hat->SetActive(hasHat);
  if (!hasHat || !addExtraDanger) return;
  // The bonus is added to the present value, so a base of 0.2 becomes 0.7 with a bonus of 0.5, and
  // each further call would add it again.
  if (CharlieShooting* shooting = GetComponent<CharlieShooting>())
    shooting->dangerShotPercentage += extraHatDangerShotPercentage;
}

void CharlieHatActivator::OnKill(bool /*killed*/) {
  engine::GameObject* hat = Live(hatNode);
  if (!hat) return;
  if (BlinkerParameters* blink = hat->GetComponent<BlinkerParameters>()) blink->StartBlink();
  CharlieHatShot* shot = hat->GetComponent<CharlieHatShot>();
  if (!shot) return;
  // A hatless enemy has nothing to drop or to report.
  if (shot->dropOnDeath && !shot->Dropped() && hasHat) {
    if (!notRemovedOnKilLAchievementID.empty())
      InGameAchievementManager::ReportAchievement(notRemovedOnKilLAchievementID, 1);
    // This must follow the Dropped() test, since the rigid body added here is what makes Dropped()
    // true.
    shot->Drop();
  }
  // KnockOff reads this flag. It matters for a hat still in place on the dead enemy, because a hat
  // that fell just above already counts as dropped and Shot will not knock it off again.
  if (Live(shot->hatShotAwardMessage)) shot->awardGraveRobberOnShot = true;
}

void RegisterCharlieHatActivatorClass() {
  using C = CharlieHatActivator;
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieHatActivator")
      .Field("hasHat", &C::hasHat)
      .Field("hatNode", &C::hatNode)
      .Field("extraHatDangerShotPercentage", &C::extraHatDangerShotPercentage)
      .Field("addExtraDanger", &C::addExtraDanger)
      .Field("notRemovedOnKilLAchievementID", &C::notRemovedOnKilLAchievementID)
      .Method("ActivateHat", &C::ActivateHat)
      .Method("OnKill", &C::OnKill);
}

}  // namespace game
