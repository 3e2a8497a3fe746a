/*
 * Shows a pooled hint under a parent transform and takes it back, each on the event chosen by
 * showWhen and hideWhen. Start and the spawn, kill and damage handlers compare their event with
 * these settings and call DisplayHelp or HideHelp, directly or after a timeout. DisplayHelp may
 * postpone itself, and HideHelp may schedule the next showing. The time of the last damage is
 * static, so all instances share it.
 */
#include "ui/hud/help_tap_me.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"

namespace game {

// Damage to one object therefore also postpones the timed hints of others that hide on damage.
float HelpTapMe::lastTimeEvent = 0.0f;

namespace {

const engine::Name kDisplayHelp("DisplayHelp");
const engine::Name kHideHelp("HideHelp");
engine::ResetOnWorld reset([] { HelpTapMe::lastTimeEvent = 0.0f; });

}  // namespace

void HelpTapMe::Start() {
  // Without a live parent from the scene, the hint hangs on this object.
  if (!Live(parentTransform)) parentTransform = transform();
  if (showWhen == DisplayEvents::Start) {
    DisplayHelp();
  } else if (showWhen == DisplayEvents::Timeout) {
    Invoke(kDisplayHelp, showTimeout);
  }
  if (hideWhen == DisplayEvents::Start) {
    HideHelp();
  } else if (hideWhen == DisplayEvents::Timeout) {
    Invoke(kHideHelp, hideTimeout);
  }
}

void HelpTapMe::DisplayHelp() {
  // A delayed call that comes due after OnKill ends here.
  if (!activated) return;
  // A direct call replaces the one still waiting, so the timer does not ask for the hint again.
  CancelInvoke(kDisplayHelp);
  const bool timedShow = showWhen == DisplayEvents::OnSpawnTimeout || showWhen == DisplayEvents::Timeout;
  const float now = engine::Time::time();
  // A timed hint that hides on damage needs showTimeout without damage. With a timeout of 5,
  // damage at 10 and a call at 12, only 2 have passed, so the next try comes in 3, at 15. Further
  // damage meanwhile postpones it again.
  if (hideWhen == DisplayEvents::OnDamage && timedShow && now - lastTimeEvent < showTimeout) {
    Invoke(kDisplayHelp, lastTimeEvent + showTimeout - now);
    return;
  }
  // A second hint would stay on screen, forgotten, after the next hide.
  if (const engine::GameObject* shown = Live(helpInstance); shown && shown->activeSelf()) return;
  engine::Transform* parent = Live(parentTransform);
  const engine::GameObject* templ = helpAssetTemplate.Get();
  if (!parent || !templ) return;
  engine::GameObject* hint = ObjectPoolManager::InstantiatePooled(templ, parent->position(), engine::Quaternion(1, 0, 0, 0));
  if (!hint) return;
  hint->transform()->SetParent(parent);
  // The offset is relative to the parent, so it is set after parenting.
  hint->transform()->SetLocalPosition(offset);
  helpInstance = hint;
}

void HelpTapMe::HideHelp() {
  CancelInvoke(kDisplayHelp);
  if (engine::GameObject* hint = Live(helpInstance)) {
    // Detached first, so that the hint returns to the pool without belonging to this object's
    // hierarchy.
    hint->transform()->SetParent(nullptr);
    ObjectPoolManager::DestroyPooled(hint);
  }
  // This runs even when no hint was on screen, so each hide restarts the wait from the full
  // timeout.
  if (restartTimerOnHide) Invoke(kDisplayHelp, showTimeout);
  helpInstance = nullptr;
}

void HelpTapMe::OnSpawn() {
  if (showWhen == DisplayEvents::OnSpawnTimeout) Invoke(kDisplayHelp, showTimeout);
}

void HelpTapMe::OnKill(bool /*gameOver*/) {
  // Cleared before HideHelp, which would otherwise schedule another showing for a killed object.
  restartTimerOnHide = false;
  activated = false;
  if (hideWhen == DisplayEvents::OnKill) HideHelp();
}

void HelpTapMe::OnDamaged(OnDamagedParameters& /*parameters*/) {
  if (hideWhen == DisplayEvents::OnDamage) HideHelp();
  // Recorded whatever hideWhen says, because other instances read it as well.
  lastTimeEvent = engine::Time::time();
}

void RegisterHelpTapMeClass() {
  using H = HelpTapMe;
  using E = H::DisplayEvents;
  engine::ClassDB::Enum<E>("HelpTapMe.DisplayEvents", {{"Start", E::Start},
                                                        {"Timeout", E::Timeout},
                                                        {"OnKill", E::OnKill},
                                                        {"OnDamage", E::OnDamage},
                                                        {"OnSpawnTimeout", E::OnSpawnTimeout},
                                                        {"CustomEvent", E::CustomEvent}});
  engine::ClassDB::Class<H, engine::Behaviour>("HelpTapMe")
      .Field("parentTransform", &H::parentTransform)
      .Field("helpAssetTemplate", &H::helpAssetTemplate)
      .Field("showTimeout", &H::showTimeout)
      .Field("hideTimeout", &H::hideTimeout)
      .Field("helpInstance", &H::helpInstance)
      .Field("restartTimerOnHide", &H::restartTimerOnHide)
      .Field("activated", &H::activated)
      .Field("offset", &H::offset)
      .Field("showWhen", &H::showWhen)
      .Field("hideWhen", &H::hideWhen)
      .Method("DisplayHelp", &H::DisplayHelp)
      .Method("HideHelp", &H::HideHelp)
      .Method("OnSpawn", &H::OnSpawn)
      .Method("OnKill", &H::OnKill)
      .Method("OnDamaged", &H::OnDamaged);
}

}  // namespace game
