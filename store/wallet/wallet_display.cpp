/*
 * Redraws the balance through a dirty flag. Coin events, enabling and scene loads only set
 * displayDirty; Update then calls SetValues, which clears it and reads the balance afresh. Several
 * changes before one Update therefore cost one redraw.
 */
#include "store/wallet/wallet_display.h"

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/live.h"
#include "store/wallet/wallet.h"
#include "ui/hud/fast_digits.h"
#include "ui/hud/slide_on_off.h"

namespace game {

void WalletDisplay::Awake() { engine::World::sceneLoaded().Add(this, &WalletDisplay::OnSceneLoaded); }

void WalletDisplay::Start() {
  Wallet::onCoinsAdded().Add(this, &WalletDisplay::CoinsAdded);
  Wallet::onCoinsSpent().Add(this, &WalletDisplay::CoinsChanged);
  Wallet::onCoinsSet().Add(this, &WalletDisplay::CoinsChanged);
  // Coin events raised before this point were missed, so the next Update draws the balance as it
  // stands.
  displayDirty = true;
}

void WalletDisplay::OnEnable() { displayDirty = true; }

void WalletDisplay::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) { displayDirty = true; }

void WalletDisplay::CoinsAdded(std::int32_t /*coins*/) {
  if (SlideOnOff* slide = Live(slideOnOff)) slide->SlideOn();
  displayDirty = true;
}

void WalletDisplay::CoinsChanged(std::int32_t /*coins*/) { displayDirty = true; }

void WalletDisplay::Update() {
  if (displayDirty) SetValues();
}

void WalletDisplay::SetValues() {
  displayDirty = false;
  // Read here rather than taken from an event, whose argument may be the earned total: with 120
  // earned and 50 spent, the counter shows 70 and the text "r70".
  const std::int32_t balance = Wallet::GetCoins();
  if (FastDigits* digits = Live(fastDigits)) digits->SetDigits(balance);
  if (engine::TextMesh* mesh = Live(text)) mesh->text = "r" + std::to_string(balance);
}

void WalletDisplay::OnDestroy() {
  // The events are static and outlive this component, so each subscription made in Awake and Start
  // must be removed here.
  engine::World::sceneLoaded().RemoveAll(this);
  Wallet::onCoinsAdded().RemoveAll(this);
  Wallet::onCoinsSpent().RemoveAll(this);
  Wallet::onCoinsSet().RemoveAll(this);
}

void RegisterWalletDisplayClass() {
  using W = WalletDisplay;
  engine::ClassDB::Class<W, engine::Behaviour>("WalletDisplay")
      .Field("slideOnOff", &W::slideOnOff)
      .Field("fastDigits", &W::fastDigits)
      .Field("text", &W::text)
      .Field("displayDirty", &W::displayDirty)
      .Method("CoinsAdded", &W::CoinsAdded)
      .Method("CoinsChanged", &W::CoinsChanged)
      .Method("SetValues", &W::SetValues);
}

}  // namespace game
