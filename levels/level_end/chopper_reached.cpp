/*
 * Ends a level once something enters the chopper's trigger. The trigger sends a named message; its
 * handler performs the immediate steps, from attaching hero and camera to reporting achievements,
 * and schedules EndLevel for the length of the take-off clip. EndLevel then either opens a tally
 * and stops there, or saves and starts the transition to the next level. Awake gathers the
 * collaborators and Start takes the score baseline, so both belong before the trigger fires.
 * Collaborators are checked before use: a missing one drops the steps that need it while the
 * others still run.
 */
#include "levels/level_end/chopper_reached.h"

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/services/providers.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/animation/player_animation.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/movement/player_movement.h"
#include "hero/player/player_armour_controller.h"
#include "hero/weapons/player_shooting.h"
#include "levels/awards/chicken_awards.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_data.h"
#include "levels/level_messages.h"
#include "levels/level_objects/blend_position.h"
#include "levels/persistant_level_data_manager.h"
#include "levels/time_control/slow_time_controller.h"
#include "levels/timers/timer.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "progression/end_screens/end_screen_scene_transition.h"
#include "progression/missions/mission_events.h"
#include "progression/scene_transfer/persistant_data_singleton.h"
#include "store/analytics/analytics_game_phase.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

// One flag for the whole game, not one per chopper: it is set when the hero is picked up and
// cleared both by Start and by the world reset below.
bool g_levelEnded = false;
engine::StaticEvent<> g_onEndMission;
engine::ResetOnWorld reset([] { g_levelEnded = false; });

// The chapters' survival reports, by chapter index.
constexpr std::array<const char*, 3> kSurviveChapter = {"survive_tropics", "survive_metropolis", "survive_desert"};

// Reports made through here carry an amount of 1; the score gain is a real quantity and goes to
// the manager directly.
void Report(const char* id) { InGameAchievementManager::ReportAchievement(id, 1); }

}  // namespace

bool ChopperReached::levelEnded() { return g_levelEnded; }
void ChopperReached::SetLevelEnded(bool ended) { g_levelEnded = ended; }
engine::StaticEvent<>& ChopperReached::onEndMission() { return g_onEndMission; }

// --- ChopperTrigger ---

void ChopperTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  const engine::Name message(level_messages::kOnChopperTriggerEnter);
  // The collider may already be gone; the chopper is still told by the second send, which climbs
  // from the trigger's own object. Neither send insists on a receiver.
  if (engine::Collider* collider = Live(other))
    collider->gameObject()->SendMessageUpwards(message, engine::SendMessageOptions::DontRequireReceiver);
  gameObject()->SendMessageUpwards(message, engine::SendMessageOptions::DontRequireReceiver);
  gameObject()->SetActive(false);
}

// --- ChopperReached ---

void ChopperReached::Awake() {
  // The two attach nodes and the slow-time controller are looked up unconditionally, replacing
  // whatever scene data held. The references after them are only filled when they are not live.
  heroAttachNode = TransformExtensions::FindChildRecursive(transform(), heroModelAttachNodeName);
  cameraAttachNode = TransformExtensions::FindChildRecursive(transform(), cameraAttachNodeName);
  slowTimeController = SlowTimeController::GetInstance();
  if (!Live(heroNode))
    if (engine::GameObject* model = CachedUniqueTagObjectMap::GetObject("HeroModel")) heroNode = model->transform();
  // The animation reference stands for all four hero components: when it is live the other three
  // are left as they are, and when it is not, all four are taken from the tagged hero.
  if (!Live(heroAnimation)) {
    if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player")) {
      heroAnimation = hero->GetComponent<PlayerAnimation>();
      heroShooting = hero->GetComponent<PlayerShooting>();
      playerMovement = hero->GetComponent<PlayerMovement>();
      playerArmourController = hero->GetComponent<PlayerArmourController>();
    }
  }
  // The camera's parent is taken rather than the camera itself, so moving this node carries the
  // camera along with its own local offset intact.
  if (!Live(cameraNode))
    if (engine::GameObject* camera = CachedUniqueTagObjectMap::GetObject("MainCamera"))
      cameraNode = camera->transform()->parent();
  if (!Live(levelTimer)) levelTimer = TaggedComponent<Timer>("Timer");
  if (!Live(comboCounter)) comboCounter = TaggedComponent<ComboCounter>("ComboCounter");
  if (!Live(menuManager)) menuManager = UIMenuManager::GetInstance();
  if (!Live(musicController)) musicController = AudioControllerSingleton::FindInHierarchy<QzMusicController>();
  if (!Live(levelData)) levelData = PersistantLevelDataManager::GetInstance();
  if (!Live(persistantData)) persistantData = PersistantDataSingleton::GetInstance();
  // This has to follow the menu manager's lookup, because the transition is sought on that
  // manager's object.
  if (!Live(sceneTransition))
    if (UIMenuManager* manager = Live(menuManager))
      sceneTransition = manager->GetComponent<EndScreenSceneTransition>();
  if (!Live(scoreCounter)) scoreCounter = TaggedComponent<ScoreCounter>("ScoreCounter");
}

void ChopperReached::Start() {
  // Remembers the total at the start so that the end report covers this level only: starting at
  // 12000 and finishing at 15500 reports 3500. The inner counter must be live as well before the
  // total is read.
  if (ScoreCounter* score = Live(scoreCounter); score && Live(score->scoreCounter))
    missionStartScore = score->GetTotalScore();
  g_levelEnded = false;
}

int ChopperReached::BuildIndex() const { return gameObject()->world().activeScene().buildIndex; }

// A missing table or a level without a record counts as an ordinary level, not a briefing.
bool ChopperReached::IsBriefing() const {
  const PersistantLevelDataManager* table = Live(levelData);
  const LevelData* level = table ? table->GetLevelData(BuildIndex()) : nullptr;
  return level && level->isBriefing;
}

void ChopperReached::Attach(const engine::Ref<engine::Transform>& node, const engine::Ref<engine::Transform>& parent) {
  engine::Transform* subject = Live(node);
  engine::Transform* target = Live(parent);
  if (!subject || !target) return;
  // Reparenting comes before the blend so that the start pose is read in the new parent's space.
  // The target is that parent's origin with no rotation, which lets the node keep following the
  // chopper while it is still blending.
  subject->SetParent(target);
  StartCoroutine(BlendPosition::BlendNodeToTargetLocal(node, engine::Vector3(0.0f), glm::identity<engine::Quaternion>(),
                                                       blendToAttachPointTime));
}

void ChopperReached::OnChopperTriggerEnter() {
  // Set before everything else, so code reached from the steps below already sees the level as
  // ended.
  g_levelEnded = true;
  Attach(heroNode, heroAttachNode);
  Attach(cameraNode, cameraAttachNode);
  if (PlayerAnimation* animation = Live(heroAnimation)) animation->CrossFadeAnimation(PlayerAnimationType::Special, false);
  engine::AnimationClip* takeOff = Live(chopperTakeOffAnimation);
  if (engine::Animation* chopper = GetComponent<engine::Animation>(); chopper && takeOff)
    chopper->CrossFade(takeOff->name());
  if (const PlayerMovement* movement = Live(playerMovement); movement && movement->Jumped()) Report("chopper_jump");
  if (Timer* timer = Live(levelTimer)) timer->StopTimer();
  // The combo is finished before the total is read, so any points this adds are part of the
  // reported gain.
  if (ComboCounter* combo = Live(comboCounter)) combo->FinishCombo();
  if (ScoreCounter* score = Live(scoreCounter); score && Live(score->scoreCounter))
    InGameAchievementManager::ReportAchievement("brakka_1", score->GetTotalScore() - missionStartScore);
  if (UIMenuManager* manager = Live(menuManager))
    manager->TransitionToMenu(std::string(), TransitionType::Forward, StackOptions::Clear,
                              TransitionOptions::TransitionBoth);
  QzMusicController* music = Live(musicController);
  if (engine::AudioClip* tune = Live(endLevelTune); music && tune) music->StopAndPlayOneShot(tune, 2.0f);
  const PersistantLevelDataManager* table = Live(levelData);
  const bool lastOfChapter = table && table->IsLastLevelOfChapter(BuildIndex());
  // The chapter track needs a live music controller, an assigned clip and the chapter's last
  // level; without a level table no level counts as last.
  if (engine::AudioClip* track = Live(endChapterMusic); music && track && lastOfChapter) {
    music->CutToNewTrackEndOfLoop(track, true);
    music->autoStartDefaultTrack = false;
  }
  ReportEndOfLevel();
  if (SlowTimeController* slowTime = Live(slowTimeController)) slowTime->ReturnToDefaultTimeScale(0.2f, true);
  if (!takeOff)
    engine::Log::Warning("ChopperReached.OnChopperTriggerEnter(): no take-off clip, the level ends at the next frame");
  // The delay is the clip's length, so a 3.5 second take-off puts the level end 3.5 seconds away,
  // and a missing clip gives 0. The name must match the method registered at the end of this file.
  Invoke(engine::Name("EndLevel"), takeOff ? takeOff->length() : 0.0f);
  MissionEvents::OnMissionComplete();
}

// The level's end reports; the hero's shooting stops, the banner goes and the chicken awards close
// their level between them, in that order.
void ChopperReached::ReportEndOfLevel() {
  if (!IsBriefing()) Report("ace");
  if (PlayerShooting* shooting = Live(heroShooting)) {
    // Disabling the component and cancelling its scheduled calls are separate steps, and both are
    // taken here.
    shooting->SetEnabled(false);
    shooting->CancelInvoke();
  }
  if (InfoMessage* banner = InfoMessage::GetInstance()) banner->ForceHideMessage();
  // Only a hurt count of exactly zero qualifies, and without an armour controller nothing is
  // reported.
  if (const PlayerArmourController* armour = Live(playerArmourController); armour && armour->levelHurtCount == 0.0f)
    Report("unhurt");
  ChickenAwards::OnLevelFinished();
  Report("get_to_the_chopper");
  const PersistantLevelDataManager* table = Live(levelData);
  // The reports above do not need the level table; those below depend on the level's place in its
  // chapter or in the game.
  if (!table) return;
  const GameModes mode = GameModeManager::GetGameMode();
  if ((mode == GameModes::Story || mode == GameModes::Survival) && table->IsLastLevelOfGame(BuildIndex()))
    Report("bed_time");
  const std::int32_t chapter = table->GetChapterIndex(BuildIndex());
  // The chapter index is checked against the list before it is used: chapter 0 reports
  // "survive_tropics", while a negative index or 3 and above reports nothing.
  if (table->IsLastLevelOfChapter(BuildIndex()) && chapter >= 0 && chapter < static_cast<std::int32_t>(kSurviveChapter.size()))
    Report(kSurviveChapter[static_cast<std::size_t>(chapter)]);
}

void ChopperReached::EndLevel() {
  GameModeManager::LevelAccomplished();
  // Both the chopper's own switch and the mode's tally event have to agree.
  const bool tallyWanted =
      showTallyScreen && GameModeManager::GetTallyScreenEvent() == GameModeSettings::TallyScreenEvent::LevelEnd;
  g_onEndMission.Invoke();
  PersistantLevelDataManager* table = Live(levelData);
  const bool lastOfChapter = table && table->IsLastLevelOfChapter(BuildIndex());
  // Survival also shows the tally on a chapter's last level, even when the switch or the mode's
  // event says no. In other modes the chapter's end makes no difference.
  const bool showTally =
      GameModeManager::GetGameMode() == GameModes::Survival ? tallyWanted || lastOfChapter : tallyWanted;
  if (showTally) {
    AnalyticsGamePhase::SetNewPhaseStatic(AnalyticsGamePhase::GamePhase::End_Mission_Screens);
    const bool medal = GameModeManager::GetTallyScreenType() == GameModeSettings::TallyScreenType::Medal;
    if (UIMenuManager* manager = Live(menuManager))
      manager->TransitionToMenu(medal ? "ScoreTally" : "TimebombTally", TransitionType::Forward, StackOptions::Pop,
                                TransitionOptions::TransitionBoth);
    // With a tally open, this method does not retain data, unlock, save or start a transition.
    return;
  }
  if (PersistantDataSingleton* relay = Live(persistantData)) relay->RetainData();
  // Only the standard level set unlocks progress here. The unlock comes before the count is read,
  // so the analytics event sees the table as the unlock left it.
  if (table && GameModeManager::GetLevelsType() == GameModeSettings::LevelsType::Standard) {
    table->UnlockLevel(BuildIndex());
    engine::Services::Analytics().RecordEvent(
        "levelComplete", {{"totalCompleted", std::to_string(table->GetLevelsCompletedCount())}});
  }
  // Raised after the unlock and before the transition starts, so handlers see the updated level
  // table.
  SaveGameManager::Trigger(SaveGameManager::onLevelEndedEvent(), false);
  EndScreenSceneTransition* transition = Live(sceneTransition);
  if (!transition) {
    engine::Log::Warning("ChopperReached.EndLevel(): no end-screen transition, the next level is not launched");
  } else if (IsBriefing()) {
    transition->StartTransitionToNextLevel();
  } else {
    transition->StartTransitionToNextLevelWithMiniGoals();
  }
}

// Besides the fields, this registers the two methods that are called by name: one through the
// trigger's message, the other through the scheduled call. Renaming either means changing its name
// string too.
void RegisterChopperReachedClass() {
  engine::ClassDB::Class<ChopperTrigger, engine::Behaviour>("ChopperTrigger");
  using C = ChopperReached;
  engine::ClassDB::Class<C, engine::Behaviour>("ChopperReached")
      .Field("heroAttachNode", &C::heroAttachNode)
      .Field("heroNode", &C::heroNode)
      .Field("heroAnimation", &C::heroAnimation)
      .Field("heroShooting", &C::heroShooting)
      .Field("playerMovement", &C::playerMovement)
      .Field("playerArmourController", &C::playerArmourController)
      .Field("chopperTakeOffAnimation", &C::chopperTakeOffAnimation)
      .Field("cameraAttachNodeName", &C::cameraAttachNodeName)
      .Field("heroModelAttachNodeName", &C::heroModelAttachNodeName)
      .Field("blendToAttachPointTime", &C::blendToAttachPointTime)
      .Field("cameraAttachNode", &C::cameraAttachNode)
      .Field("cameraNode", &C::cameraNode)
      .Field("levelTimer", &C::levelTimer)
      .Field("comboCounter", &C::comboCounter)
      .Field("menuManager", &C::menuManager)
      .Field("musicController", &C::musicController)
      .Field("endLevelTune", &C::endLevelTune)
      .Field("endChapterMusic", &C::endChapterMusic)
      .Field("levelData", &C::levelData)
      .Field("persistantData", &C::persistantData)
      .Field("sceneTransition", &C::sceneTransition)
      .Field("scoreCounter", &C::scoreCounter)
      .Field("slowTimeController", &C::slowTimeController)
      .Field("showTallyScreen", &C::showTallyScreen)
      .Field("missionStartScore", &C::missionStartScore)
      .Method("OnChopperTriggerEnter", &C::OnChopperTriggerEnter)
      .Method("EndLevel", &C::EndLevel);
}

}  // namespace game
