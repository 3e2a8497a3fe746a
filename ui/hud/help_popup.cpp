/*
 * Runs a popup through its life by delayed calls: Start leads to SpawnSlideOnPopup, at once or
 * after the spawn delay, which schedules EnableButton and perhaps Dismiss; Dismiss slides the
 * popup off and schedules KillMe. The dismissable flag opens only between EnableButton and a
 * dismissal. Until a delayed popup spawns, and after an immediate dismissal, its objects are on
 * the disabled layer.
 */
#include "ui/hud/help_popup.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/layer_mask_utility.h"
#include "framework/utilities/live.h"
#include "ui/controls/ui_button.h"
#include "ui/hud/slide_on_off.h"

namespace game {

namespace {

constexpr std::string_view kType = "HelpPopup";
// Names for Invoke and CancelInvoke, spelt as the methods are registered at the end.
const engine::Name kSpawnSlideOnPopup("SpawnSlideOnPopup");
const engine::Name kEnableButton("EnableButton");
const engine::Name kDismiss("Dismiss");
const engine::Name kKillMe("KillMe");

}  // namespace

void HelpPopup::Awake() {
  // Remembered now because the object is moved to the disabled layer later, and SetActiveLayer
  // needs the way back.
  layer = gameObject()->layer();
  disabledLayer = gameObject()->world().NameToLayer(Constants::Layers::Disabled);
  const std::vector<int> layers = LayerMaskUtility::MaskToIndcies(collisionLayer.value);
  if (layers.empty()) {
    engine::Log::Warning("{}.Awake(): {} has no collision layer; its colliders keep their layers", kType,
                         gameObject()->name());
  } else {
    collisionLayerIndex = layers.front();
  }
  colliders.clear();
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    colliders.emplace_back(collider);
  engine::World::sceneLoaded().Add(this, &HelpPopup::OnSceneLoaded);
}

void HelpPopup::OnDestroy() { engine::World::sceneLoaded().RemoveAll(this); }

void HelpPopup::SetButtonOn(bool on) {
  if (UIButton* b = Live(button)) b->SetEnabled(on);
}

void HelpPopup::Start() {
  // A reused popup starts afresh: nothing of its earlier use is pending, and an old touch does
  // not dismiss it.
  CancelInvoke();
  dismiss = false;
  dismissable = false;
  SetButtonOn(false);
  if (SlideOnOff* presenter = Live(slideOnOff)) presenter->ResetAtStartOfOn();
  if (spawnDelay > kNoDelay) {
    // The popup waits out its delay on the disabled layer; SpawnSlideOnPopup restores the layers
    // when the time has come.
    GameObjectExtensions::SetLayerRecursively(gameObject(), disabledLayer);
    Invoke(kSpawnSlideOnPopup, spawnDelay);
    return;
  }
  SetActiveLayer();
  SpawnSlideOnPopup();
}

void HelpPopup::SetActiveLayer() {
  // The recursive call covers the colliders' objects too, so their own layer must be set after it
  // or it would be overwritten.
  GameObjectExtensions::SetLayerRecursively(gameObject(), layer);
  if (collisionLayerIndex < 0) return;
  for (const auto& ref : colliders)
    if (engine::Collider* collider = Live(ref)) collider->gameObject()->SetLayer(collisionLayerIndex);
}

void HelpPopup::SpawnSlideOnPopup() {
  SlideOnOff* presenter = Live(slideOnOff);
  const float slideOn = presenter ? presenter->SlideOn() : 0.0f;
  // Both delays count from now and include the slide. With a slide of 0.5, a read time of 1 and an
  // auto-dismiss time of 2, the button comes on at 1.5 and the popup goes at 3.5.
  Invoke(kEnableButton, slideOn + additionalReadTime);
  if (autoDismiss) Invoke(kDismiss, slideOn + additionalReadTime + autoDismissTime);
  // Without a delay, Start has set the layers already.
  if (spawnDelay > kNoDelay) SetActiveLayer();
}

void HelpPopup::EnableButton() {
  dismissable = true;
  SetButtonOn(true);
}

void HelpPopup::Update() {
  if (button.Get()) return;
  // A touch during the reading time is remembered, not lost: the popup then goes on the first
  // Update after EnableButton has run.
  if (!InputManager::inputData().empty()) dismiss = true;
  if (dismiss && dismissable) Dismiss();
}

void HelpPopup::Dismiss() {
  // A dismissal by hand must cancel the automatic one, which would otherwise start the slide off a
  // second time.
  CancelInvoke(kDismiss);
  SlideOnOff* presenter = Live(slideOnOff);
  const float slideOff = presenter ? presenter->SlideOff() : 0.0f;
  SetButtonOn(false);
  // The object stays active until the slide off has had its time.
  Invoke(kKillMe, slideOff);
  // The dismiss flag stays set, so without this Update would call Dismiss again every frame until
  // KillMe.
  dismissable = false;
}

void HelpPopup::DismissImediatly() {
  CancelInvoke(kDismiss);
  // The layer change and the reset to the end of the slide replace the animation; only the
  // deactivation is left to the short delay.
  GameObjectExtensions::SetLayerRecursively(gameObject(), disabledLayer);
  if (SlideOnOff* presenter = Live(slideOnOff)) presenter->ResetAtEndOfOff();
  SetButtonOn(false);
  Invoke(kKillMe, kKillAfterImmediateDismiss);
  dismissable = false;
}

void HelpPopup::KillMe() {
  gameObject()->SetActive(false);
  // Once detached, the popup no longer shares the fate of the parent it was shown under.
  transform()->SetParent(nullptr);
}

void HelpPopup::OnEndOfLevelAutoPool() {
  // Calls still pending, KillMe among them, must not reach the object after it has gone back to
  // the pool.
  CancelInvoke();
  ObjectPoolManager::DestroyPooled(gameObject());
}

void HelpPopup::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  // An idle popup waiting in its pool is not on screen: dismissing it would detach it from the
  // pool, or kill its next use.
  if (!gameObject()->activeInHierarchy()) return;
  DismissImediatly();
}

void RegisterHelpPopupClass() {
  using H = HelpPopup;
  engine::ClassDB::Class<H, engine::Behaviour>("HelpPopup")
      .Field("slideOnOff", &H::slideOnOff)
      .Field("button", &H::button)
      .Field("additionalReadTime", &H::additionalReadTime)
      .Field("spawnDelay", &H::spawnDelay)
      .Field("autoDismiss", &H::autoDismiss)
      .Field("autoDismissTime", &H::autoDismissTime)
      .Field("collisionLayer", &H::collisionLayer)
      .Field("dismissable", &H::dismissable)
      .Field("dismiss", &H::dismiss)
      .Method("SpawnSlideOnPopup", &H::SpawnSlideOnPopup)
      .Method("EnableButton", &H::EnableButton)
      .Method("Dismiss", &H::Dismiss)
      .Method("DismissImediatly", &H::DismissImediatly)
      .Method("KillMe", &H::KillMe)
      .Method("SetActiveLayer", &H::SetActiveLayer)
      .Method("OnEndOfLevelAutoPool", &H::OnEndOfLevelAutoPool);
}

}  // namespace game
