/*
 * Turns level events into a delayed popup. The message handlers and Start compare the event with
 * showWhen and call ShowMe, which checks the cool-down and the registry and then schedules Spawn
 * by name. Spawn creates the popup through the SpawnObject and marks it in the registry under the
 * template's name, so templates with the same name share one record. Awake has to run before
 * Start, because it finds the registry and hands the template to the SpawnObject.
 */
#include "ui/popups/show_once_popup_spawner.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/time/time.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"
#include "levels/level_objects/spawn_object.h"
#include "ui/popups/persistent_show_once_popup_data.h"

namespace game {

float ShowOncePopupSpawner::sharedSpawnLastTime = 0.0f;

namespace {

constexpr std::string_view kType = "ShowOncePopupSpawner";
// Must stay equal to the name registered for the Spawn method below, since Invoke receives only
// this name.
const engine::Name kSpawn("Spawn");
engine::ResetOnWorld reset([] { ShowOncePopupSpawner::sharedSpawnLastTime = 0.0f; });

// Returns a reference, so the fallback is a static string that outlives the call; a missing
// spawner and a missing template both give it.
const std::string& TemplateName(const SpawnObject* spawner) {
  static const std::string none;
  const engine::GameObject* templ = spawner ? spawner->spawnObject.Get() : nullptr;
  return templ ? templ->name() : none;
}

}  // namespace

void ShowOncePopupSpawner::Awake() {
  playerMovement = GetComponent<PlayerMovement>();
  showOncePopupData = PersistentShowOncePopupData::Find();
  // Without the registry (a level run on its own) every popup counts as not shown yet.
  if (!showOncePopupData.Get())
    engine::Log::Warning("{}.Awake(): {} finds no show-once registry; its popup is shown every time", kType,
                         gameObject()->name());
  // The registry name is read from the SpawnObject's template, not from popupTemplate, so the two
  // are set together; a null popupTemplate also clears what the SpawnObject held.
  SetPopupTemplate(popupTemplate.Get());
}

void ShowOncePopupSpawner::Start() {
  if (!parentTransformName.empty()) SetSpawnTransform(parentTransformName);
  // The own transform is only a fallback, so it comes after the tag lookup and leaves a spawn
  // point set earlier alone.
  if (SpawnObject* spawner = Live(spawnObject); spawner && !spawner->spawnTransform.Get())
    spawner->spawnTransform = transform();
  if (showWhen == ShowEvent::OnStart) ShowMe();
}

void ShowOncePopupSpawner::SetSpawnTransform(const std::string& parentNodeName) {
  parentTransformName = parentNodeName;
  engine::GameObject* node = CachedUniqueTagObjectMap::GetObject(parentNodeName);
  SpawnObject* spawner = Live(spawnObject);
  if (node && spawner) spawner->spawnTransform = node->transform();
}

void ShowOncePopupSpawner::SetPopupTemplate(engine::GameObject* templ) {
  popupTemplate = templ;
  if (SpawnObject* spawner = Live(spawnObject)) spawner->spawnObject = templ;
}

engine::GameObject* ShowOncePopupSpawner::Spawn() {
  // Drops requests still waiting, so several ShowMe calls made during the delay end in one popup.
  CancelInvoke();
  SpawnObject* spawner = Live(spawnObject);
  if (!spawner) {
    engine::Log::Warning("{}.Spawn(): {} has no level-object spawner", kType, gameObject()->name());
    return nullptr;
  }
  const bool spawnOnce = spawner->spawnOnce;
  // The SpawnObject's own once-only switch is off during this call and put back afterwards, which
  // leaves repeats to showOnce and the registry.
  spawner->spawnOnce = false;
  engine::GameObject* instance = spawner->Spawn();
  if (PersistentShowOncePopupData* registry = Live(showOncePopupData)) registry->MarkPopupAsShown(TemplateName(spawner));
  spawner->spawnOnce = spawnOnce;
  return instance;
}

void ShowOncePopupSpawner::ShowMe() {
  if (!enabled()) return;
  const float now = engine::Time::time();
  if (sharedSpawn && sharedSpawnLastTime > now) return;
  if (showOnce) {
    const PersistentShowOncePopupData* registry = Live(showOncePopupData);
    if (registry && registry->HasShownPopup(TemplateName(Live(spawnObject)))) return;
  }
  // The quiet time starts with the request, so a second one during the delay is held too: at time
  // 10 with delay 1 and time-out 5 the limit is 16, five seconds after the popup is due.
  if (sharedSpawn) sharedSpawnLastTime = now + delay + sharedSpawnTimeOut;
  Invoke(kSpawn, delay);
}

// A spawner set to All accepts every hit, but one set to a specific type does not accept a hit
// whose own type is All.
bool ShowOncePopupSpawner::Matches(const OnDamagedParameters& parameters) const {
  return damageType == DamageType::All || damageType == parameters.damageType;
}

void ShowOncePopupSpawner::OnDamaged(OnDamagedParameters& parameters) {
  const bool match = Matches(parameters);
  if (!parameters.killed && match && showWhen == ShowEvent::OnShot) {
    ShowMe();
    return;
  }
  // OnShot is settled above without a PlayerMovement; the remaining hit events need one to know
  // the state.
  const PlayerMovement* movement = Live(playerMovement);
  if (!movement || parameters.killed || !match) return;
  const PlayerMovement::MovementState state = movement->State();
  const bool cover = state == PlayerMovement::MovementState::Cover;
  const bool run = state == PlayerMovement::MovementState::Run;
  // An exact comparison: 1.5 or 0.5 health left does not count as the last point.
  const bool lastHealth = parameters.healthLeft == 1.0f;
  switch (showWhen) {
    case ShowEvent::OnShotInCover:
      if (cover) ShowMe();
      break;
    case ShowEvent::OnShotRunning:
      if (run) ShowMe();
      break;
    case ShowEvent::LastHealthCover:
      if (cover && lastHealth) ShowMe();
      break;
    case ShowEvent::LastHealthRunning:
      if (run && lastHealth) ShowMe();
      break;
    default:
      break;
  }
}

void ShowOncePopupSpawner::OnPickedUp() {
  if (showWhen == ShowEvent::PickedUp) ShowMe();
}

void RegisterShowOncePopupSpawnerClass() {
  using S = ShowOncePopupSpawner;
  using E = S::ShowEvent;
  engine::ClassDB::Enum<E>("ShowOncePopupSpawner.ShowEvent",
                           {{"OnShot", E::OnShot},
                            {"OnShotInCover", E::OnShotInCover},
                            {"OnShotRunning", E::OnShotRunning},
                            {"PickedUp", E::PickedUp},
                            {"LastHealthCover", E::LastHealthCover},
                            {"LastHealthRunning", E::LastHealthRunning},
                            {"OnStart", E::OnStart}});
  engine::ClassDB::Class<S, engine::Behaviour>("ShowOncePopupSpawner")
      .Field("popupTemplate", &S::popupTemplate)
      .Field("spawnObject", &S::spawnObject)
      .Field("showWhen", &S::showWhen)
      .Field("parentTransformName", &S::parentTransformName)
      .Field("damageType", &S::damageType)
      .Field("delay", &S::delay)
      .Field("showOnce", &S::showOnce)
      .Field("sharedSpawn", &S::sharedSpawn)
      .Field("sharedSpawnTimeOut", &S::sharedSpawnTimeOut)
      .Field("showOncePopupData", &S::showOncePopupData)
      .Field("playerMovement", &S::playerMovement)
      .Method("Spawn", &S::Spawn)
      .Method("ShowMe", &S::ShowMe)
      .Method("SetSpawnTransform", &S::SetSpawnTransform)
      .Method("OnDamaged", &S::OnDamaged)
      .Method("OnPickedUp", &S::OnPickedUp);
}

}  // namespace game
