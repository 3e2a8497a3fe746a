/*
 * Runs the flight of a collected coin and pays it out at the end. Start works out both ends of the
 * flight in world space and calls Collect, at once or after startDelay; from then on Update raises
 * blend and places collectNode between the two points. Arrival reports the achievement, credits
 * the wallet, raises the static event and gives the object back to the pool.
 */
#include "hero/pickups/coin_picked_up.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/wallet/wallet.h"

namespace game {
namespace {

const engine::Name kCollect("Collect");
engine::StaticEvent<CoinPickedUp*> g_onCoinCollected;

}  // namespace

engine::StaticEvent<CoinPickedUp*>& CoinPickedUp::onCoinCollected() { return g_onCoinCollected; }

void CoinPickedUp::ShowCoin(bool shown) const {
  if (const engine::Transform* node = Live(collectNode))
    if (auto* renderer = node->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
}

void CoinPickedUp::Start() {
  engine::GameObject* camera = gameObject()->world().FindWithTag(cameraTag);
  cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
  ShowCoin(true);
  pickedUp = false;
  blend = 0.0f;
  engine::Transform* node = Live(collectNode);
  // An earlier flight leaves the node at the counter, so it goes back to its parent's origin
  // before its position is read as the start point.
  if (node) node->SetLocalPosition(engine::Vector3(0.0f));
  pickedUpPosition = node ? node->position() : transform()->position();
  worldSpaceCoinCounterPosition = pickedUpPosition;
  // Without a live camera both ends are equal: the coin stays in place, but blend still runs and
  // the coins are still paid.
  if (const engine::Camera* c = Live(cam)) {
    // The third component is the coin's offset from the camera along world z: a coin at z 4 and a
    // camera at z -10 give 14.
    const engine::Vector3 viewport(viewPortCoinCounterPostion.x, viewPortCoinCounterPostion.y,
                                   pickedUpPosition.z - c->transform()->position().z);
    worldSpaceCoinCounterPosition = c->ViewportToWorldPoint(viewport);
  }
  if (startDelay > 0.0f) {
    Invoke(kCollect, startDelay);
  } else {
    Collect();
  }
}

void CoinPickedUp::Collect() { pickedUp = true; }

void CoinPickedUp::Update() {
  if (pickedUp) {
    // With blendSpeed 3 the flight takes about a third of a second.
    blend += DeltaRealtime::deltaRealtimeCapped() * blendSpeed;
    if (blend >= 1.0f) {
      InGameAchievementManager::ReportAchievement("gold_farmer", coinsValue);
      Wallet::AddCoins(coinsValue, false);
      ShowCoin(false);
      // Cleared before the event and the pool call, so a later Update cannot pay the same coins
      // twice.
      pickedUp = false;
      g_onCoinCollected.Invoke(this);
      ObjectPoolManager::DestroyPooled(gameObject());
    }
  }
  if (engine::Transform* node = Live(collectNode)) {
    // The last step can pass the end, for example 0.95 + 0.1 = 1.05; the clamp stops the coin at
    // the counter.
    const float t = std::clamp(blend, 0.0f, 1.0f);
    node->SetPosition(pickedUpPosition + (worldSpaceCoinCounterPosition - pickedUpPosition) * t);
  }
}

void RegisterCoinPickedUpClass() {
  using C = CoinPickedUp;
  engine::ClassDB::Class<C, engine::Behaviour>("CoinPickedUp")
      .Field("blendSpeed", &C::blendSpeed)
      .Field("startDelay", &C::startDelay)
      .Field("collectNode", &C::collectNode)
      .Field("coinsValue", &C::coinsValue)
      .Field("cameraTag", &C::cameraTag)
      .Field("blend", &C::blend)
      .Field("viewPortCoinCounterPostion", &C::viewPortCoinCounterPostion)
      .Field("worldSpaceCoinCounterPosition", &C::worldSpaceCoinCounterPosition)
      .Field("pickedUpPosition", &C::pickedUpPosition)
      .Field("cam", &C::cam)
      .Field("pickedUp", &C::pickedUp)
      .Method("Collect", &C::Collect);
}

}  // namespace game
