/*
 * Runs a set of independent scene props from engine callbacks: checkpoint, climbable ledge,
 * carried-over background, bending bamboo, boulder chase, missile layer switch and collision
 * relay. The ones that must finish something later queue a method by name with Invoke, and the
 * same names are registered at the bottom. Scene objects may vanish at any time, so stored
 * references go through Live before use and a missing one usually just skips its step. The
 * boulder's two classes work as a pair: the set piece puts the rock in its resting state, and
 * BoulderRoll drives it while an animated switch is on.
 */
#include "levels/props/level_props.h"

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/layer_mask_utility.h"
#include "framework/utilities/live.h"
#include "hero/animation/player_animation.h"
#include "hero/movement/player_movement.h"
#include "levels/level_objects/blend_position.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/cut_scene_hud_controller.h"
#include "ui/hud/info_message.h"

namespace game {

// Shared by all backgrounds: it names the one that started last, which the next to start takes
// over from and destroys.
engine::Ref<BackgroundLevelTransition> BackgroundLevelTransition::backgroundInstance;

namespace {

// Delayed calls find their method by name, so each of these must match the string of its Method
// entry in RegisterLevelPropClasses; renaming one side alone breaks the link.
const engine::Name kShowCheckpointMessage("ShowCheckpointMessage");
const engine::Name kFinishClimb("FinishClimb");
const engine::Name kStopFlex("StopFlex");
const engine::Name kChangeLayer("ChangeLayer");
constexpr std::string_view kPlayerTag = "Player";

// The static outlives any single world, so it is emptied on reset; otherwise the next background
// could look for its predecessor in a world that is gone.
engine::ResetOnWorld reset([] { BackgroundLevelTransition::backgroundInstance = nullptr; });

// Needs a non-null object, unlike StopSound below; an object without an audio source is simply
// silent.
void PlaySound(engine::GameObject* object) {
  if (auto* source = object->GetComponent<engine::AudioSource>()) source->Play();
}

void StopSound(engine::GameObject* object) {
  if (auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr) source->Stop();
}

}  // namespace

// ---- Checkpoint ----

void Checkpoint::Awake() { infoMessage = InfoMessage::infoMessageInstance; }

// The collider is not examined, so each entry reported by the engine replays the sound and queues
// the banner.
void Checkpoint::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) {
  engine::Animation* animation = Live(animationNode);
  const engine::AnimationClip* clip = spawnAnimation.Get();
  // Only the speed of the clip's state is set; nothing here plays or rewinds it. A clip held at
  // speed 0 would go on from where it stands.
  if (animation && clip)
    if (engine::AnimationState* state = animation->GetState(clip->name())) state->SetSpeed(1.0f);
  PlaySound(gameObject());
  Invoke(kShowCheckpointMessage, messageDelay);
}

void Checkpoint::ShowCheckpointMessage() {
  // Looks the banner up again if the one taken in Awake is gone or was not there yet, for instance
  // when this object woke before the banner did.
  if (!Live(infoMessage)) infoMessage = InfoMessage::infoMessageInstance;
  if (InfoMessage* banner = Live(infoMessage)) banner->Display(checkpointMessage, true, true);
}

// ---- ClimbTrigger ----

void ClimbTrigger::Awake() {
  // The hero is looked up once. If he is absent the references stay empty, and OnTriggerEnter then
  // warns and leaves without starting a climb.
  heroObject = CachedUniqueTagObjectMap::GetObject(kPlayerTag);
  engine::GameObject* hero = Live(heroObject);
  if (!hero) return;
  playerAnimation = hero->GetComponent<PlayerAnimation>();
  playerMovement = hero->GetComponent<PlayerMovement>();
  playerRollLanding = hero->GetComponent<PlayerRollLanding>();
}

// Starts a climb in one go: checks first, then locks the hero's movement state, plays the clip,
// blends him to the ledge and books FinishClimb for the clip's end.
void ClimbTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  const engine::Collider* collider = other.Get();
  engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  // The tag is read from the object that owns the rigidbody, so a collider on a child of the hero
  // counts as him too.
  if (!body || !body->gameObject()->CompareTag(kPlayerTag) || !activated) return;
  PlayerMovement* movement = Live(playerMovement);
  PlayerAnimation* animation = Live(playerAnimation);
  // Both are required before anything is changed, so leaving here never strands the hero half way
  // into a climb.
  if (!movement || !animation) {
    engine::Log::Warning("ClimbTrigger.OnTriggerEnter(): {} finds no hero movement or animation", gameObject()->name());
    return;
  }
  // The flag lives on the hero's movement, not on this trigger, so a climb begun at one ledge also
  // blocks every other ledge.
  if (movement->IsClimbing()) return;
  movement->SetClimbing(true);
  if (PlayerRollLanding* roll = Live(playerRollLanding)) roll->SetEnabled(false);
  // Drops the speed he arrived with, which would otherwise work against the blend to the attach
  // point.
  body->SetVelocity(engine::Vector3(0.0f));
  const float climbTime = animation->CrossFadeAnimation(PlayerAnimationType::Climb, false);
  engine::Transform* hero = body->transform();
  // Only x and y come from the attach point; he keeps his own depth. A hero at (3, 1, 0.4) with a
  // point at (5, 4, 2) blends to (5, 4, 0.4). Without a point the target is where he already
  // stands.
  engine::Vector3 target = hero->position();
  if (const engine::Transform* point = Live(attachPoint)) {
    target.x = point->position().x;
    target.y = point->position().y;
  }
  StartCoroutine(BlendPosition::BlendNodeToTargetWorld(engine::Ref<engine::Transform>(hero), target, hero->rotation(),
                                                       blendToAttachPointTime));
  InGameAchievementManager::ReportAchievement("climber", 1);
  // A finish left over from an earlier climb would end this one too soon, so it is withdrawn
  // before the new one is booked.
  CancelInvoke(kFinishClimb);
  Invoke(kFinishClimb, climbTime);
}

// Undoes what OnTriggerEnter set. Each part is checked by itself, as the hero may have been
// destroyed during the climb.
void ClimbTrigger::FinishClimb() {
  if (PlayerMovement* movement = Live(playerMovement)) movement->SetClimbing(false);
  if (PlayerRollLanding* roll = Live(playerRollLanding)) roll->SetEnabled(true);
}

// ---- BackgroundLevelTransition ----

void BackgroundLevelTransition::Start() {
  if (!Live(cameraFollow)) cameraFollow = GetComponent<FollowXYZ>();
  BackgroundLevelTransition* earlier = Live(backgroundInstance);
  // Start may find this very object already recorded; without the second test it would destroy
  // itself.
  if (earlier && earlier != this) {
    FollowXYZ* mine = Live(cameraFollow);
    const FollowXYZ* theirs = Live(earlier->cameraFollow);
    // The offset is copied before the earlier object is destroyed, so the new background continues
    // from the same camera offset.
    if (mine && theirs) mine->offset = theirs->offset;
    gameObject()->world().Destroy(earlier->gameObject());
  }
  backgroundInstance = this;
  gameObject()->world().DontDestroyOnLoad(gameObject());
}

// ---- BambooFlex ----

float BambooFlex::EnterLength() const {
  // With no enter clip the length is 0, so a stop booked with it has no delay.
  const engine::AnimationClip* clip = collisionEnterAnimation.Get();
  return clip ? clip->length() : 0.0f;
}

// The flexing flag is set even when there is no clip to play, so the start and stop logic does not
// depend on the animation. Cancelling keeps a stop still pending from an earlier contact from
// cutting the new bend short.
void BambooFlex::Flex() {
  if (engine::Animation* animation = Live(animationNode); animation && collisionEnterAnimation.Get())
    animation->CrossFade(collisionEnterAnimation->name());
  flexing = true;
  CancelInvoke(kStopFlex);
}

namespace {

// The hero's speed through the bamboo, or a negative value for anything else.
float HeroSpeed(const engine::Collision& collision) {
  // The negative value keeps "not the hero" apart from a hero at rest, who gives 0. Speed is the
  // length of the whole velocity, so falling counts as much as running.
  const engine::GameObject* other = collision.gameObject.Get();
  if (!other || !other->CompareTag(kPlayerTag)) return -1.0f;
  const engine::Rigidbody* body = collision.rigidbody.Get();
  return body ? glm::length(body->velocity()) : 0.0f;
}

}  // namespace

void BambooFlex::OnCollisionEnter(const engine::Collision& collision) {
  const float speed = HeroSpeed(collision);
  if (speed < 0.0f || flexing) return;
  // Exactly the threshold is enough on entry, but not in OnCollisionStay. With a threshold of 1,
  // entering at 1.0 bends the bamboo, while staying at 1.0 neither starts a bend nor ends one.
  if (flexThreshold <= speed) Flex();
}

void BambooFlex::OnCollisionStay(const engine::Collision& collision) {
  const float speed = HeroSpeed(collision);
  if (speed < 0.0f) return;
  if (!flexing) {
    if (speed > flexThreshold) Flex();
    return;
  }
  // Stay callbacks keep coming during contact, so a pending stop is left to run rather than booked
  // again. With a 0.5 second enter clip, the bamboo straightens 0.5 seconds after the first slow
  // contact.
  if (speed < flexThreshold && !IsInvoking(kStopFlex)) Invoke(kStopFlex, EnterLength());
}

// The delay counts from the moment of leaving, not from the start of the bend, which gives the
// enter clip time to play out.
void BambooFlex::OnCollisionExit(const engine::Collision& /*collision*/) { Invoke(kStopFlex, EnterLength()); }

void BambooFlex::StopFlex() {
  flexing = false;
  if (engine::Animation* animation = Live(animationNode); animation && CollisionExitAnimation.Get())
    animation->CrossFade(CollisionExitAnimation->name());
}

// ---- The boulder chase ----

void BoulderChaseSetPiece::Start() {
  // Puts the rock at its parent's origin and makes it kinematic; BoulderRoll::Update leaves the
  // velocity alone until that flag is cleared.
  if (engine::GameObject* rock = Live(boulder)) {
    rock->transform()->SetLocalPosition(engine::Vector3(0.0f));
    if (auto* body = rock->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* roll = rock->GetComponent<BoulderRoll>()) roll->rolling = false;
    StopSound(rock);
  } else {
    engine::Log::Warning("BoulderChaseSetPiece.Start(): {} has no boulder", gameObject()->name());
  }
  if (auto* hud = GetComponent<CutSceneHudController>()) hud->ActivateCutSceneHUD();
  if (auto* animation = GetComponent<engine::Animation>()) {
    // Stopping first makes a chase that is already playing begin anew.
    animation->Stop();
    animation->Play();
  }
}

void BoulderRoll::Update() {
  const engine::Transform* hack = Live(BoulderActivatorHack);
  // The flag is worked out afresh each frame from the switch, so a value written elsewhere lasts
  // only until the next Update. A local x of 0.5 is still off; 0.6 is on.
  rolling = hack && hack->localPosition().x > kAnimatedSwitchOn;
  auto* body = GetComponent<engine::Rigidbody>();
  if (!rolling || !body || body->isKinematic) return;
  if (auto* source = GetComponent<engine::AudioSource>(); source && !source->isPlaying()) source->Play();
  engine::Vector3 velocity = body->velocity();
  // Only x is overridden, so gravity and bounces keep their say in the other axes.
  velocity.x = boulderSpeed;
  body->SetVelocity(velocity);
}

void BoulderRoll::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  const engine::Collider* collider = other.Get();
  if (!collider) return;
  if (collider->gameObject()->layer() != gameObject()->world().NameToLayer(Constants::Layers::CharlieTrigger)) return;
  rolling = false;
  // Clearing the flag alone would not last, as Update reads the switch again; moving the switch
  // back to 0 keeps it off unless the animation moves it once more.
  if (engine::Transform* hack = Live(BoulderActivatorHack)) hack->SetLocalPosition(engine::Vector3(0.0f));
  StopSound(gameObject());
}

// ---- MissileLayerChanger ----

void MissileLayerChanger::Awake() {
  const std::vector<int> layers = LayerMaskUtility::MaskToIndcies(changeToLayer.value);
  if (layers.empty()) {
    engine::Log::Warning("MissileLayerChanger.Awake(): {} names no layer to change to; it keeps its own",
                         gameObject()->name());
    // With an empty mask the target equals the object's own layer: a missile on layer 9 is
    // "changed" to 9.
    changeToLayerIndex = gameObject()->layer();
  } else {
    changeToLayerIndex = layers.front();
  }
  // Recorded in Awake, before any delayed change can run, so Start and OnDisable have the original
  // layer to return to.
  defaultLayer = gameObject()->layer();
  if (!layerChangeObject.Get()) layerChangeObject = gameObject();
}

void MissileLayerChanger::Start() {
  Invoke(kChangeLayer, changeAfterTime);
  if (engine::GameObject* target = Live(layerChangeObject)) target->SetLayer(defaultLayer);
}

void MissileLayerChanger::ChangeLayer() {
  if (engine::GameObject* target = Live(layerChangeObject)) target->SetLayer(changeToLayerIndex);
}

void MissileLayerChanger::OnDisable() {
  // A missile given back within the delay must not change its layer while it waits in the pool.
  CancelInvoke(kChangeLayer);
  if (engine::GameObject* target = Live(layerChangeObject)) target->SetLayer(defaultLayer);
}

// ---- PassOnCollisionMessage ----

void PassOnCollisionMessage::OnCollisionEnter(const engine::Collision& collision) {
  std::vector<engine::Behaviour*> receivers;
  for (const auto& ref : listeners) {
    engine::GameObject* listener = Live(ref);
    if (!listener || !listener->activeInHierarchy()) continue;
    listener->GetComponents(receivers);
    // Held weakly: a handler may destroy the listener or its other components.
    std::vector<engine::Ref<engine::Behaviour>> held(receivers.begin(), receivers.end());
    // Liveness and activity are tested again before each call, because an earlier handler may have
    // destroyed or switched off the listener. The collision is passed on unchanged, so it
    // describes what hit this object.
    for (const auto& receiver : held)
      if (engine::Behaviour* b = Live(receiver); b && b->gameObject()->activeInHierarchy()) b->OnCollisionEnter(collision);
  }
}

// Binds each class and its members to text names. The strings keep the members' exact spelling,
// odd capitals included, and the only methods listed are the four that Invoke calls.
void RegisterLevelPropClasses() {
  using engine::ClassDB;
  ClassDB::Class<Checkpoint, engine::Behaviour>("Checkpoint")
      .Field("animationNode", &Checkpoint::animationNode)
      .Field("spawnAnimation", &Checkpoint::spawnAnimation)
      .Field("checkPointEffect", &Checkpoint::checkPointEffect)
      .Field("effectOffset", &Checkpoint::effectOffset)
      .Field("checkpointMessage", &Checkpoint::checkpointMessage)
      .Field("messageDelay", &Checkpoint::messageDelay)
      .Field("infoMessage", &Checkpoint::infoMessage)
      .Method("ShowCheckpointMessage", &Checkpoint::ShowCheckpointMessage);
  ClassDB::Class<ClimbTrigger, engine::Behaviour>("ClimbTrigger")
      .Field("blendToAttachPointTime", &ClimbTrigger::blendToAttachPointTime)
      .Field("attachPoint", &ClimbTrigger::attachPoint)
      .Field("activated", &ClimbTrigger::activated)
      .Field("heroObject", &ClimbTrigger::heroObject)
      .Field("playerAnimation", &ClimbTrigger::playerAnimation)
      .Field("playerMovement", &ClimbTrigger::playerMovement)
      .Field("playerRollLanding", &ClimbTrigger::playerRollLanding)
      .Method("FinishClimb", &ClimbTrigger::FinishClimb);
  ClassDB::Class<BackgroundLevelTransition, engine::Behaviour>("BackgroundLevelTransition")
      .Field("cameraFollow", &BackgroundLevelTransition::cameraFollow);
  ClassDB::Class<BambooFlex, engine::Behaviour>("BambooFlex")
      .Field("animationNode", &BambooFlex::animationNode)
      .Field("collisionEnterAnimation", &BambooFlex::collisionEnterAnimation)
      .Field("CollisionExitAnimation", &BambooFlex::CollisionExitAnimation)
      .Field("flexing", &BambooFlex::flexing)
      .Field("flexThreshold", &BambooFlex::flexThreshold)
      .Method("StopFlex", &BambooFlex::StopFlex);
  ClassDB::Class<BoulderChaseSetPiece, engine::Behaviour>("BoulderChaseSetPiece")
      .Field("boulder", &BoulderChaseSetPiece::boulder);
  ClassDB::Class<BoulderRoll, engine::Behaviour>("BoulderRoll")
      .Field("boulderSpeed", &BoulderRoll::boulderSpeed)
      .Field("rolling", &BoulderRoll::rolling)
      .Field("BoulderActivatorHack", &BoulderRoll::BoulderActivatorHack);
  ClassDB::Class<MissileLayerChanger, engine::Behaviour>("MissileLayerChanger")
      .Field("changeToLayer", &MissileLayerChanger::changeToLayer)
      .Field("changeAfterTime", &MissileLayerChanger::changeAfterTime)
      .Field("layerChangeObject", &MissileLayerChanger::layerChangeObject)
      .Field("defaultLayer", &MissileLayerChanger::defaultLayer)
      .Field("changeToLayerIndex", &MissileLayerChanger::changeToLayerIndex)
      .Method("ChangeLayer", &MissileLayerChanger::ChangeLayer);
  ClassDB::Class<PassOnCollisionMessage, engine::Behaviour>("PassOnCollisionMessage")
      .Field("listeners", &PassOnCollisionMessage::listeners);
}

}  // namespace game
