/*
 * Picks at most one entry by walking the weighted list with a single roll, then spawns its copies
 * through the base class. The air-strike button is looked up after loading and only decides
 * whether that entry may be chosen. For coins, the wallet's mint value scales the count and the
 * flag set by the base class's triggers decides whether they collect themselves.
 */
#include "hero/drops/drop_power_up.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "store/wallet/wallet.h"

namespace game {
namespace {

const engine::Name kAutoPickup("AutoPickup");

}  // namespace

void DropPowerUp::Awake() { InitialisationController::RegisterPostLoadMessageObject(this, &DropPowerUp::OnPostLoad); }

void DropPowerUp::OnDestroy() {
  // Pairs with Awake, so that no post-load call reaches a destroyed drop.
  InitialisationController::UnregisterPostLoadMessageObject(this, &DropPowerUp::OnPostLoad);
}

void DropPowerUp::OnPostLoad() { hudButton = TaggedComponent<ConsumableItemHUDButton>(airStrikeTag); }

void DropPowerUp::Drop() {
  const float r = engine::Random::value();
  float s = 0.0f;
  // While no button is found, the air strike counts as usable.
  const ConsumableItemHUDButton* button = Live(hudButton);
  for (const PowerUpDropChance& entry : powerUps) {
    const float next = s + entry.chance;
    // s is the start of the entry's window. With chances 0.5 and 0.3, a roll of 0.6 passes the
    // first (0.5) and takes the second (0.8); a roll of 0.9 drops nothing.
    if (r > next) {
      s = next;
      continue;
    }
    // An unusable air strike gives its window to the entries after it.
    if (airStrike.IsSet() && entry.powerUp == airStrike && button && !button->CanUseAirStrike()) continue;

    // The IsSet test keeps an entry without a template from matching an unset coin.
    const bool isCoin = coin.IsSet() && entry.powerUp == coin;
    // A quantity of 2 with a mint value of 3 gives 6 coins.
    const std::int32_t copies = isCoin && useCoinMint ? entry.quantity * Wallet::GetCoinMintValue() : entry.quantity;
    const bool collectThemselves = isCoin && (autoPickupCoins || autoPickupCoinsOverride);
    for (std::int32_t k = 0; k < copies; ++k) {
      engine::GameObject* dropped = DropItem::Drop(Live(entry.powerUp));
      // The copy's index goes along with the message, so each coin can tell its place in the row.
      if (dropped && collectThemselves)
        dropped->SendMessage(kAutoPickup, engine::Value(k), engine::SendMessageOptions::DontRequireReceiver);
    }
    return;
  }
}

void RegisterDropPowerUpClass() {
  using C = DropPowerUp::PowerUpDropChance;
  engine::ClassDB::Record<C>("DropPowerUp.PowerUpDropChance")
      .Field("powerUp", &C::powerUp)
      .Field("chance", &C::chance)
      .Field("quantity", &C::quantity);
  using D = DropPowerUp;
  engine::ClassDB::Class<D, DropItem>("DropPowerUp")
      .Field("airStrikeTag", &D::airStrikeTag)
      .Field("hudButton", &D::hudButton)
      .Field("airStrike", &D::airStrike)
      .Field("powerUps", &D::powerUps)
      .Field("coin", &D::coin)
      .Field("useCoinMint", &D::useCoinMint);
}

}  // namespace game
