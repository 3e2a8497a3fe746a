/*
 * Holds a worn helmet still and later lets it go, either by swapping it for an effect or by
 * dropping it as a physics body. Awake caches the references that FlyOff uses, and both ways out
 * can report an achievement.
 */
#include "hero/equipment/helmet.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/scene_behaviours/initial_velocity.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {

void Helmet::Awake() {
  blinkerParameters = GetComponent<BlinkerParameters>();
  initialVelocity = GetComponent<InitialVelocity>();
  // Without a bin instance dynamicBin stays unset, and FlyOff then passes a null parent.
  if (DynamicBin* bin = DynamicBin::GetInstance()) dynamicBin = bin->gameObject()->transform();
}

void Helmet::PutOn() {
  // Gravity and forces do not move a kinematic body, so the helmet stays where it was attached
  // until FlyOff.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void Helmet::FlyOff() {
  engine::Transform* own = gameObject()->transform();
  engine::Transform* bin = Live(dynamicBin);
  if (const engine::GameObject* effect = Live(overrideFlyOffEffect)) {
    gameObject()->world().Instantiate(*effect, own->position(), own->rotation(), bin);
    gameObject()->world().Destroy(gameObject());
  } else {
    own->SetParent(bin);
    // Undoes PutOn before the start velocity is applied, because a kinematic body is not driven by
    // its velocity.
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    if (BlinkerParameters* blinker = Live(blinkerParameters)) blinker->StartBlink();
    if (InitialVelocity* velocity = Live(initialVelocity)) velocity->SetVelocity();
  }
  if (!flyOffAchievementID.empty()) InGameAchievementManager::ReportAchievement(flyOffAchievementID, 1.0f);
}

void RegisterHelmetClass() {
  // The references cached by Awake are not registered.
  engine::ClassDB::Class<Helmet, engine::Behaviour>("Helmet")
      .Field("attachNodeName", &Helmet::attachNodeName)
      .Field("overrideFlyOffEffect", &Helmet::overrideFlyOffEffect)
      .Field("flyOffAchievementID", &Helmet::flyOffAchievementID)
      .Method("PutOn", &Helmet::PutOn)
      .Method("FlyOff", &Helmet::FlyOff);
}

}  // namespace game
