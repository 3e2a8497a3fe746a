/*
 * Receives the relay's notifications and moves the hero's armour state through four flags. A
 * retain call fills the flags and sets persist; the persist call reads them, dresses the hero of
 * the new scene and clears persist. The refusal clears persist and resets three power-up buttons
 * instead. Since the flags live on this component, its object has to survive the load between the
 * two steps.
 */
#include "progression/scene_transfer/persistant_hero_data.h"

#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "hero/combat/health.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/air_strike.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/hero_time.h"
#include "hero/powerups/robo_invicibility.h"

namespace game {
namespace {

// Looks the hero up on every call instead of holding him, so after a load the answer is the hero
// registered then. Null without a tagged object or without the armour component.
PlayerArmourController* HeroArmour() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  return hero ? hero->GetComponent<PlayerArmourController>() : nullptr;
}

// The power-up `P` on the button tagged `tag`, and the button, are reset when both are there.
template <typename P>
void ResetPowerUpButton(std::string_view tag) {
  // The power-up and the button are checked separately, so either is reset even when the other is
  // missing.
  engine::GameObject* object = CachedUniqueTagObjectMap::GetObject(tag);
  if (!object) return;
  if (P* powerUp = object->GetComponent<P>()) powerUp->ResetPowerUp();
  if (ConsumableItemHUDButton* button = object->GetComponent<ConsumableItemHUDButton>()) button->ResetButton();
}

}  // namespace

void PersistantHeroData::OnRetainData() {
  if (const PlayerArmourController* armour = HeroArmour()) {
    hasHelmet = armour->HasHelmet();
    hasKelar = armour->hasKevlarOn;
    roboKevlarActive = armour->roboKevlarActive;
  }
  persist = true;
}

// Helmet and vest are set whatever the hero wears: one who ends a level bare still starts the next
// with both.
void PersistantHeroData::OnRetainPowerupsOnlyData() {
  hasHelmet = true;
  hasKelar = true;
  if (const PlayerArmourController* armour = HeroArmour()) roboKevlarActive = armour->roboKevlarActive;
  persist = true;
}

// The armour flags keep their values, but with persist false OnPersistData doesn't look at them.
void PersistantHeroData::OnDoNotRetainData() {
  persist = false;
  ResetPowerUpButton<HeroTime>("HeroTimeButton");
  ResetPowerUpButton<AirStrike>("AirStrikeButton");
  ResetPowerUpButton<RoboInvicibility>("RoboBrakkaButton");
}

// A second call for the same load finds persist false and changes nothing, which keeps the health
// from being raised twice.
void PersistantHeroData::OnPersistData() {
  if (persist) {
    if (PlayerArmourController* armour = HeroArmour()) {
      Health* health = armour->GetComponent<Health>();
      // Initialise comes before any piece is put on.
      armour->Initialise();
      if (hasHelmet) {
        armour->PutOnHelmet();
        // Each kept piece adds one point: with helmet and vest a starting health of 3 becomes 5,
        // with one of them 4. The robot armour adds none here.
        if (health) health->startingHealth += 1.0f;
      }
      if (hasKelar) {
        armour->PutOnKevlar();
        if (health) health->startingHealth += 1.0f;
      }
      if (roboKevlarActive) armour->ActivateRoboKevlar();
      armour->useStartingArmour = false;
    }
  }
  // Applied once per load.
  persist = false;
}

void RegisterPersistantHeroDataClass() {
  using P = PersistantHeroData;
  engine::ClassDB::Class<P, engine::Behaviour>("PersistantHeroData")
      .Field("persist", &P::persist)
      .Field("hasHelmet", &P::hasHelmet)
      .Field("hasKelar", &P::hasKelar)
      .Field("roboKevlarActive", &P::roboKevlarActive)
      .Method("OnRetainData", &P::OnRetainData)
      .Method("OnRetainPowerupsOnlyData", &P::OnRetainPowerupsOnlyData)
      .Method("OnDoNotRetainData", &P::OnDoNotRetainData)
      .Method("OnPersistData", &P::OnPersistData);
}

}  // namespace game
