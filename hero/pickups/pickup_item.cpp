/*
 * Carries a pickup from its hand-out to its collection. Awake gathers the colliders and registers
 * for post-load, where the hero's health and the camera are found; Start undoes the traces of an
 * earlier use. A shot, the screen edge and the drop countdown all end in the two-effect PickedUp,
 * which spawns effects, hides the pickup, runs the subclass's part and announces the result. The
 * pickedUp flag ties these together: it blocks a second collection until the next Start.
 */
#include "hero/pickups/pickup_item.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/scene_behaviours/look_at_xyz.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"
#include "framework/time/pause_game_control.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "hero/pickups/first_frame.h"
#include "levels/level_end/chopper_reached.h"
#include "ui/hud/info_message.h"

namespace game {
namespace {

const engine::Name kPickedUp("PickedUp");
const engine::Name kOnPickedUp("OnPickedUp");
// Viewport margins beyond which a pickup counts as at the screen edge.
constexpr float kEdgeLow = 0.05f;
constexpr float kEdgeHigh = 0.95f;

}  // namespace

void PickupItem::Awake() {
  infoMessage = InfoMessage::GetInstance();
  colliders.clear();
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    colliders.emplace_back(collider);
  // Filled in once here, so effects appear at the pickup itself unless the scene names another
  // place.
  if (!effectSpawn.IsSet()) effectSpawn = engine::Ref<engine::Transform>(transform());
  // OnDestroy unregisters the same object and method pair, so that no post-load call reaches a
  // destroyed pickup.
  InitialisationController::RegisterPostLoadMessageObject(this, &PickupItem::OnPostLoad);
}

void PickupItem::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &PickupItem::OnPostLoad);
}

void PickupItem::OnPostLoad() { OnPostLoadSpecific(); }

void PickupItem::OnPostLoadSpecific() {
  playerHealth = TaggedComponent<Health>("Player");
  // The camera is looked up only when the option is on at this moment. Without it AtScreenEdge
  // answers false.
  if (autoScreenEdgePickup) cam = TaggedComponent<engine::Camera>("MainCamera");
}

// Restores what PickedUp switched off: the renderers' objects, the colliders and the blink-over
// effect.
void PickupItem::Start() {
  pickedUp = false;
  // A pickup handed out again starts without the countdown of its last use; a drop that wants
  // one arms it again after the hand-out.
  autoPickupActive = false;
  pickupTime = 0.0f;
  // Turned first, because ApplyFakeScale moves the layers along the forward axis that results.
  if (LookAtXYZ* look = Live(lookAt)) look->LookAt();
  ApplyFakeScale();
  for (const auto& renderer : renderers)
    if (engine::Renderer* r = Live(renderer)) r->gameObject()->SetActive(true);
  SetCollidersEnabled(true);
  if (BlinkerParameters* blink = Live(blinkerParameters)) blink->spawnBlinkOverEffect = true;
}

void PickupItem::ApplyFakeScale() {
  const LookAtXYZ* look = Live(lookAt);
  if (!look || fakeScaleLayers.empty()) return;
  // Half the depth beyond scaleFrom, against the axis: z 30 with scaleFrom 10 gives 20 * -0.5 =
  // -10. At or before scaleFrom it is zero and the layers sit on their parent's position.
  const float d = std::max(transform()->position().z - scaleFrom, 0.0f) * -0.5f;
  const engine::Vector3 axis = look->transform()->forward();
  for (const auto& layer : fakeScaleLayers) {
    engine::Transform* t = Live(layer);
    if (!t) continue;
    // Placing it in world space under its own parent is the same as detaching, moving and
    // attaching it back with its world position kept.
    const engine::Transform* parent = t->parent();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3(0.0f);
    // Set from the parent's position and not added to the layer's own, so repeated starts do not
    // push it further out.
    t->SetPosition(origin + d * axis);
  }
}

void PickupItem::SetCollidersEnabled(bool enabled) {
  for (const auto& collider : colliders)
    if (engine::Collider* c = Live(collider)) c->SetEnabled(enabled);
}

void PickupItem::OnShot() { PickedUp(); }

void PickupItem::AutoPickup(std::int32_t dropIndex) {
  if (pickedUp || !autoPickup) return;
  // A new instance's first frame would otherwise come after this and switch the colliders on
  // and the countdown off again.
  RunFirstFrameNowIfDue(*this);
  // The colliders stay off during the countdown; the next Start switches them on again.
  SetCollidersEnabled(false);
  autoPickupActive = true;
  // With the default delays, index 0 waits 0.2 seconds and index 3 waits 0.2 + 0.1 * 3 = 0.5, so a
  // group of drops is collected one after another.
  pickupTime = autoPickupDelay + additionalAutoPickupDelay * static_cast<float>(dropIndex);
}

void PickupItem::PickedUp() { PickedUp(Live(pickupEffect), Live(pickupEffect2)); }

void PickupItem::PickedUp(engine::GameObject* effect1, engine::GameObject* effect2) {
  // With infinitePickups the flag stays false, so the same pickup can be collected again.
  if (pickedUp) return;
  // Without a live health component the hero counts as able to collect.
  if (const Health* health = Live(playerHealth); health && PickupOnlyIfAlive && !health->Alive()) return;
  // Once a collection goes ahead, a delayed PickedUp call that is still pending is dropped.
  CancelInvoke(kPickedUp);

  const engine::Transform* spawn = Live(effectSpawn);
  const engine::Vector3 at = spawn ? spawn->position() : transform()->position();
  const engine::Quaternion none = glm::identity<engine::Quaternion>();
  engine::GameObject* effect1Instance = effect1 ? ObjectPoolManager::InstantiatePooled(effect1, at, none) : nullptr;
  engine::GameObject* effect2Instance = effect2 ? ObjectPoolManager::InstantiatePooled(effect2, at, none) : nullptr;

  if (!infinitePickups) {
    for (const auto& renderer : renderers)
      if (engine::Renderer* r = Live(renderer)) r->gameObject()->SetActive(false);
    // Set before the subclass and the other components are told, so a collection triggered from
    // their code returns at the top.
    pickedUp = true;
    SetCollidersEnabled(false);
    // A collected pickup leaves no vanish effect behind.
    if (BlinkerParameters* blink = Live(blinkerParameters)) blink->spawnBlinkOverEffect = false;
  }

  // Runs after the effects are spawned, since subclasses configure those instances, and before the
  // banner, since they may change pickupMessage.
  PickedUpSpecific(effect1Instance, effect2Instance);

  if (InfoMessage* banner = Live(infoMessage); banner && !pickupMessage.empty())
    banner->Display(pickupMessage, true, false);
  gameObject()->SendMessage(kOnPickedUp, engine::SendMessageOptions::DontRequireReceiver);
}

void PickupItem::PickedUpSpecific(engine::GameObject* /*effect1Instance*/, engine::GameObject* /*effect2Instance*/) {}

void PickupItem::Disable() {
  // An event that arrives after the pickup was restarted does nothing, as Start has cleared the
  // flag.
  if (pickedUp) gameObject()->SetActive(false);
}

bool PickupItem::AtScreenEdge() const {
  const engine::Camera* camera = Live(cam);
  if (!camera) return false;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
  // The margins are inclusive and positions off the screen count as well: (0.5, 0.96) and (-0.2,
  // 0.5) are both at the edge.
  return viewport.y >= kEdgeHigh || viewport.y <= kEdgeLow || viewport.x <= kEdgeLow || viewport.x >= kEdgeHigh;
}

void PickupItem::Update() {
  if (autoScreenEdgePickup && !ChopperReached::levelEnded() && AtScreenEdge()) {
    // The collection itself, so that a subclass's own conditions for a shot do not apply.
    engine::GameObject* edgeEffect = Live(auoPickupEffect);
    // This repeats on each frame spent at the edge; after a normal collection the pickedUp check
    // turns the later calls away.
    PickedUp(edgeEffect ? edgeEffect : Live(pickupEffect), Live(pickupEffect2));
  }
  // The countdown uses real time, so a pause has to be checked for explicitly.
  if (autoPickupActive && !PauseGameControl::Paused()) {
    pickupTime -= DeltaRealtime::deltaRealtime();
    // The countdown is not disarmed here, so a collection refused by a condition is tried again on
    // the next unpaused frame.
    if (pickupTime < 0.0f) PickedUp();
  }
}

void RegisterPickupItemClass() {
  using P = PickupItem;
  // PickedUp is overloaded, so the cast selects the form without arguments, under the name that
  // CancelInvoke uses.
  engine::ClassDB::Class<P, engine::Behaviour>("PickupItem")
      .Field("pickupEffect", &P::pickupEffect)
      .Field("pickupEffect2", &P::pickupEffect2)
      .Field("auoPickupEffect", &P::auoPickupEffect)
      .Field("infinitePickups", &P::infinitePickups)
      .Field("pickupMessage", &P::pickupMessage)
      .Field("fakeScaleLayers", &P::fakeScaleLayers)
      .Field("scaleFrom", &P::scaleFrom)
      .Field("infoMessage", &P::infoMessage)
      .Field("playerHealth", &P::playerHealth)
      .Field("pickedUp", &P::pickedUp)
      .Field("renderers", &P::renderers)
      .Field("lookAt", &P::lookAt)
      .Field("PickupOnlyIfAlive", &P::PickupOnlyIfAlive)
      .Field("autoScreenEdgePickup", &P::autoScreenEdgePickup)
      .Field("autoPickup", &P::autoPickup)
      .Field("effectSpawn", &P::effectSpawn)
      .Field("blinkerParameters", &P::blinkerParameters)
      .Field("cam", &P::cam)
      .Field("colliders", &P::colliders)
      .Field("pickupTime", &P::pickupTime)
      .Field("autoPickupDelay", &P::autoPickupDelay)
      .Field("additionalAutoPickupDelay", &P::additionalAutoPickupDelay)
      .Field("autoPickupActive", &P::autoPickupActive)
      .Method("OnShot", &P::OnShot)
      .Method("AutoPickup", &P::AutoPickup)
      .Method("PickedUp", static_cast<void (P::*)()>(&P::PickedUp))
      .Method("Disable", &P::Disable);
}

}  // namespace game
