/*
 * Hands the hero over from the chopper to the player. Awake registers OnPostLoad, which collects
 * the links and disables movement and shooting; Start then resets the level's state and either
 * parks the hero's model and the camera on the chopper or goes straight to InstantDropOff. On the
 * flight path OnChopperDropOff starts the DropOff coroutine, which returns both nodes to their
 * parents. Both paths go through EnableHero, and until one gets there the hero stays locked. A
 * missing link skips the step that needs it and lets the others go on.
 */
#include "levels/level_start/chopper_drop_off.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/counters/combo_counter.h"
#include "hero/movement/player_movement.h"
#include "hero/weapons/player_shooting.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/level_messages.h"
#include "levels/level_objects/blend_position.h"
#include "levels/level_objects/ui_element_enabler.h"
#include "levels/persistant_level_data_manager.h"
#include "levels/time_control/slow_time_controller.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "progression/missions/mission_control.h"
#include "progression/missions/mission_events.h"
#include "store/analytics/analytics_game_phase.h"
#include "store/leaderboards/leaderboard_manager.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

// The blend time is kept below the hand-over wait, so that the model and the camera have left the
// chopper before it starts to fly away.
constexpr float kBlendTime = 0.2f;
constexpr float kHandOverWait = 0.5f;

engine::StaticEvent<> g_onStartMission;

engine::Transform* TaggedTransform(std::string_view tag) {
  engine::GameObject* object = CachedUniqueTagObjectMap::GetObject(tag);
  return object ? object->transform() : nullptr;
}

// A reference the steps need that post-load could not fill: said once, and the steps that use it
// are skipped.
template <typename T>
void WarnIfMissing(const engine::Ref<T>& ref, const char* field) {
  if (!Live(ref)) engine::Log::Warning("ChopperDropOff.OnPostLoad(): no {}, the steps that use it are skipped", field);
}

// Local position and rotation count from the parent, so the node is re-parented before they are
// cleared; the other way round it would be zeroed against its old parent. With either end missing
// the node stays where it is.
void AttachAtOrigin(const engine::Ref<engine::Transform>& node, const engine::Ref<engine::Transform>& parent) {
  engine::Transform* subject = Live(node);
  engine::Transform* target = Live(parent);
  if (!subject || !target) return;
  subject->SetParent(target);
  subject->SetLocalPosition(engine::Vector3(0.0f));
  subject->SetLocalRotation(glm::identity<engine::Quaternion>());
}

// Accepts null, so callers can pass the result of Live() straight in.
void SetBehaviourEnabled(engine::Behaviour* behaviour, bool enabled) {
  if (IsLive(behaviour)) behaviour->SetEnabled(enabled);
}

}  // namespace

engine::StaticEvent<>& ChopperDropOff::onStartMission() { return g_onStartMission; }

void ChopperDropOff::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &ChopperDropOff::OnPostLoad);
}

void ChopperDropOff::OnDestroy() {
  // Pairs with the registration in Awake, so that the controller holds no callback into a
  // destroyed chopper.
  InitialisationController::UnregisterPostLoadMessageObject(this, &ChopperDropOff::OnPostLoad);
}

void ChopperDropOff::OnPostLoad() {
  // These three are looked up afresh and replace whatever the scene data held; the links below are
  // only filled when they are not live.
  cameraAttachNode = TransformExtensions::FindChildRecursive(transform(), cameraAttachNodeName);
  heroModelAttachNode = TransformExtensions::FindChildRecursive(transform(), heroModelAttachNodeName);
  levelData = PersistantLevelDataManager::GetInstance();

  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  if (!Live(heroMovement) && hero) heroMovement = hero->GetComponent<PlayerMovement>();
  if (!Live(heroShooting) && hero) heroShooting = hero->GetComponent<PlayerShooting>();
  // Whoever filled them, the hero may neither run nor shoot while he is on board.
  SetBehaviourEnabled(Live(heroMovement), false);
  SetBehaviourEnabled(Live(heroShooting), false);
  if (!Live(heroNode)) heroNode = TaggedTransform("Player");
  if (!Live(heroModelNode)) heroModelNode = TaggedTransform("HeroModel");
  // The home parent is read off the model's present parent, so this has to run after heroModelNode
  // is filled and before Start moves the model on board. Read any later, it would be the chopper's
  // own attach node, and DropOff would put the hero back on the chopper.
  if (!Live(heroModelDefaultParent))
    if (engine::Transform* model = Live(heroModelNode)) heroModelDefaultParent = model->parent();
  if (!Live(cameraNode)) cameraNode = TaggedTransform("CameraContainer");
  if (!Live(cameraParentNode)) cameraParentNode = TaggedTransform("CameraParent");
  // The mission control and both menus are looked up only together with the manager. Scene data
  // that sets uiMenuManager therefore has to set those three as well.
  if (!Live(uiMenuManager)) {
    uiMenuManager = UIMenuManager::GetInstance();
    missionControl = MissionControl::GetInstance();
    if (UIMenuManager* manager = Live(uiMenuManager)) {
      hudMenu = manager->GetMenu(hudMenuName);
      hudPauseOnlyMenu = manager->GetMenu(hudPauseOnlyMenuName);
    }
  }
  if (!Live(comboCounter)) comboCounter = TaggedComponent<ComboCounter>("ComboCounter");

  // The checks come after all the lookups, so a warning means that neither the scene data nor the
  // search supplied the link.
  WarnIfMissing(cameraAttachNode, "cameraAttachNode");
  WarnIfMissing(heroModelAttachNode, "heroModelAttachNode");
  WarnIfMissing(levelData, "levelData");
  WarnIfMissing(heroMovement, "heroMovement");
  WarnIfMissing(heroShooting, "heroShooting");
  WarnIfMissing(heroNode, "heroNode");
  WarnIfMissing(heroModelNode, "heroModelNode");
  WarnIfMissing(heroModelDefaultParent, "heroModelDefaultParent");
  WarnIfMissing(cameraNode, "cameraNode");
  WarnIfMissing(cameraParentNode, "cameraParentNode");
  WarnIfMissing(uiMenuManager, "uiMenuManager");
  WarnIfMissing(missionControl, "missionControl");
  WarnIfMissing(hudMenu, "hudMenu");
  WarnIfMissing(hudPauseOnlyMenu, "hudPauseOnlyMenu");
  WarnIfMissing(comboCounter, "comboCounter");
}

int ChopperDropOff::BuildIndex() const { return gameObject()->world().activeScene().buildIndex; }

// Without a level table or an entry for this scene the level counts as a mission, not as a
// briefing.
bool ChopperDropOff::IsBriefing() const {
  const PersistantLevelDataManager* table = Live(levelData);
  const LevelData* level = table ? table->GetLevelData(BuildIndex()) : nullptr;
  return level && level->isBriefing;
}

void ChopperDropOff::ChangeMenu(const engine::Ref<UIMenu>& menu, TransitionType type) {
  UIMenuManager* manager = Live(uiMenuManager);
  UIMenu* target = Live(menu);
  if (manager && target) manager->TransitionToMenu(target, type, StackOptions::Pop, TransitionOptions::TransitionBoth);
}

void ChopperDropOff::Start() {
  const int buildIndex = BuildIndex();
  if (onMission) AnalyticsGamePhase::SetNewPhaseStatic(AnalyticsGamePhase::GamePhase::On_Mission);
  for (const auto* enabler : {&actionEnabler, &runEnabler, &timebombTimerEnabler, &skipEnabler})
    if (UIElementEnabler* button = Live(*enabler)) button->Disable(true);
  // Delayed by name, which is why the method is also registered with the class below. This one is
  // set for every chopper; a mission flight adds a second call at 0.5 s.
  Invoke(engine::Name("DismissLevelMessage"), 0.1f);
  infoMessage = InfoMessage::GetInstance();
  if (LeaderboardManager* leaderboards = LeaderboardManager::GetInstance())
    leaderboards->RetrieveOnlineScoresForPlayer(buildIndex, static_cast<std::int32_t>(GameModeManager::GetGameMode()));
  if (ComboCounter* combo = Live(comboCounter)) combo->Reset();
  if (SlowTimeController* slowTime = SlowTimeController::GetInstance()) slowTime->ReturnToDefaultTimeScale(0.0f, true);
  InGameAchievementManager::ResetType(InGameAchievement::CompletionType::LevelCounter);
  InGameAchievementManager::ResetType(InGameAchievement::CompletionType::LevelCollectionUnique);
  // The resets above apply to both kinds of start. From here on the code is for the flight alone:
  // an instant start must not attach the hero's model and the camera to a chopper that is about to
  // be switched off.
  if (instantDropOff) {
    InstantDropOff();
    return;
  }
  if (MissionControl* mission = Live(missionControl)) mission->ShowInfoMessage(buildIndex);
  AttachAtOrigin(heroModelNode, heroModelAttachNode);
  AttachAtOrigin(cameraNode, cameraAttachNode);
  // A chopper that is not on a mission still carries the model and the camera, but leaves the HUD
  // and the mission event alone.
  if (!onMission) return;
  ChangeMenu(hudPauseOnlyMenu, TransitionType::Forward);
  Invoke(engine::Name("DismissLevelMessage"), 0.5f);
  if (!IsBriefing()) MissionEvents::OnMissionStart();
}

void ChopperDropOff::OnChopperDropOff() { StartCoroutine(DropOff()); }

// Undoes the lock that OnPostLoad put on the hero.
void ChopperDropOff::EnableHero() {
  SetBehaviourEnabled(Live(heroMovement), true);
  SetBehaviourEnabled(Live(heroShooting), true);
}

engine::Routine ChopperDropOff::DropOff() {
  // The blend runs towards local zero and identity, the home parent's own origin, so each node is
  // put under that parent first. The blends are started and not awaited, so the model and the
  // camera move at the same time; a pair with a missing link is passed over without holding up the
  // other.
  for (auto [node, parent] : {std::pair{heroModelNode, heroModelDefaultParent}, std::pair{cameraNode, cameraParentNode}}) {
    engine::Transform* subject = Live(node);
    engine::Transform* home = Live(parent);
    if (!subject || !home) continue;
    subject->SetParent(home);
    StartCoroutine(BlendPosition::BlendNodeToTargetLocal(node, engine::Vector3(0.0f),
                                                         glm::identity<engine::Quaternion>(), kBlendTime));
  }
  // The hero gets control while the blends are still running, not after them.
  EnableHero();
  if (PlayerMovement* movement = Live(heroMovement)) movement->ChangeState(MovementState::Run);
  co_await engine::WaitForSeconds(kHandOverWait);

  engine::AnimationClip* flyAway = Live(chopperFlyAwayAnimation);
  engine::Animation* animation = GetComponent<engine::Animation>();
  if (flyAway && animation) animation->CrossFade(flyAway->name());
  InGameAchievementManager::ReportAchievement("drop_off", 1);
  const PersistantLevelDataManager* table = Live(levelData);
  // The value reported is the chapter's index, or 0 without a level table.
  InGameAchievementManager::ReportAchievement("around_the_world", table ? table->GetChapterIndex(BuildIndex()) : 0);
  InGameAchievementManager::ActivateAchievement("ace");
  // A briefing keeps the pause-only HUD that Start gave it; a mission gets the full one.
  if (onMission && !IsBriefing()) ChangeMenu(hudMenu, TransitionType::ForwardAlternative);
  co_await engine::NextFrame();

  UpdateSkipEnabler();
  // Waits for as long as the fly-away clip lasts, so the chopper vanishes only once it has been
  // played. With a 4 s clip that is about 4.5 s after the drop point, the hand-over wait included;
  // without a clip there is nothing to wait for.
  co_await engine::WaitForSeconds(flyAway ? flyAway->length() : 0.0f);
  gameObject()->SetActive(false);
}

void ChopperDropOff::UpdateSkipEnabler() {
  UIElementEnabler* skip = Live(skipEnabler);
  if (!skip) return;
  PersistantLevelDataManager* table = Live(levelData);
  // The next level is the next build index: a briefing at 7 asks whether 8 is unlocked. Without a
  // level table the button is disabled.
  if (IsBriefing() && table && table->LevelUnlocked(BuildIndex() + 1))
    skip->Enable();
  else
    skip->Disable();
}

void ChopperDropOff::DismissLevelMessage() {
  // The banner is taken in Start, so a call before that does nothing.
  if (InfoMessage* banner = Live(infoMessage)) banner->ForceHideMessage();
}

void ChopperDropOff::InstantDropOff() {
  DismissLevelMessage();
  // A drop-off clip left running could still reach its event and start the DropOff hand-over as
  // well.
  if (engine::Animation* animation = GetComponent<engine::Animation>()) animation->Stop();
  // The chopper is switched off first, yet the rest still runs, because this is a plain call and
  // not a coroutine. Steps added below must not wait for a later frame of this object.
  gameObject()->SetActive(false);
  EnableHero();
  if (engine::Transform* hero = Live(heroNode)) {
    // The hero is enabled before the messages go out, and the late one follows the first, so its
    // handlers can build on what the first ones did.
    hero->gameObject()->SendMessage(engine::Name(level_messages::kOnRespawn), engine::Value(false));
    hero->gameObject()->SendMessage(engine::Name(level_messages::kOnRespawnLate), engine::Value(false));
  }
  // With no flight to sit through, the final HUD is chosen at once instead of passing through the
  // pause-only form.
  if (onMission) ChangeMenu(IsBriefing() ? hudPauseOnlyMenu : hudMenu, TransitionType::Forward);
  UpdateSkipEnabler();
}

// The names given here are the ones that scene data, animation events and delayed calls use, so
// renaming a member means keeping its string or changing those users too.
void RegisterChopperDropOffClass() {
  using C = ChopperDropOff;
  engine::ClassDB::Class<C, engine::Behaviour>("ChopperDropOff")
      .Field("cameraAttachNodeName", &C::cameraAttachNodeName)
      .Field("heroModelAttachNodeName", &C::heroModelAttachNodeName)
      .Field("hudMenuName", &C::hudMenuName)
      .Field("hudPauseOnlyMenuName", &C::hudPauseOnlyMenuName)
      .Field("heroModelAttachNode", &C::heroModelAttachNode)
      .Field("heroModelNode", &C::heroModelNode)
      .Field("heroModelDefaultParent", &C::heroModelDefaultParent)
      .Field("heroNode", &C::heroNode)
      .Field("cameraAttachNode", &C::cameraAttachNode)
      .Field("cameraNode", &C::cameraNode)
      .Field("cameraParentNode", &C::cameraParentNode)
      .Field("heroMovement", &C::heroMovement)
      .Field("heroShooting", &C::heroShooting)
      .Field("uiMenuManager", &C::uiMenuManager)
      .Field("hudMenu", &C::hudMenu)
      .Field("hudPauseOnlyMenu", &C::hudPauseOnlyMenu)
      .Field("comboCounter", &C::comboCounter)
      .Field("missionControl", &C::missionControl)
      .Field("chopperFlyAwayAnimation", &C::chopperFlyAwayAnimation)
      .Field("instantDropOff", &C::instantDropOff)
      .Field("timebombTimerEnabler", &C::timebombTimerEnabler)
      .Field("runEnabler", &C::runEnabler)
      .Field("actionEnabler", &C::actionEnabler)
      .Field("skipEnabler", &C::skipEnabler)
      .Field("levelData", &C::levelData)
      .Field("onMission", &C::onMission)
      .Field("infoMessage", &C::infoMessage)
      .Method("OnChopperDropOff", &C::OnChopperDropOff)
      .Method("TakeOffAnimationEvent", &C::TakeOffAnimationEvent)
      .Method("DismissLevelMessage", &C::DismissLevelMessage)
      .Method("InstantDropOff", &C::InstantDropOff);
}

}  // namespace game
