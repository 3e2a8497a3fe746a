/*
 * Drives the moving parts of level props: clip speed and phase, track speed and engine pitch taken
 * from a rigidbody, spinning nodes and a shadow laid on the ground. The behaviours do not call one
 * another; several share the lookup helpers below, which pass null on when a link is missing, so
 * callers test only the final result. References are mostly resolved in Awake, Start or the
 * post-load callback and checked again at use, because the objects behind them can go away.
 * OnSpawn and OnKill switch the vehicle behaviours, and the last function registers the classes
 * under string names.
 */
#include "levels/props/animated_props.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "framework/audio/animation_player.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "levels/props/level_props.h"

namespace game {

namespace {

// Null when the player or its animation node is not live, so the result can go straight into
// StateOf.
engine::Animation* AnimationOf(const engine::Ref<AnimationPlayer>& player) {
  const AnimationPlayer* p = Live(player);
  return p ? Live(p->animationNode) : nullptr;
}

// The state is looked up by the clip's name, so a clip matches only where the animation has a
// state of that name.
engine::AnimationState* StateOf(engine::Animation* animation, const engine::Ref<engine::AnimationClip>& clip) {
  const engine::AnimationClip* c = clip.Get();
  return animation && c ? animation->GetState(c->name()) : nullptr;
}

// Looks on the node itself only, not on its parents or children. The lookup runs on each call, so
// callers hold the node and not the body.
engine::Rigidbody* BodyOf(const engine::Ref<engine::Transform>& node) {
  const engine::Transform* t = Live(node);
  return t ? t->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

}  // namespace

// ---- SwingBlade ----

void SwingBlade::Start() {
  auto* player = GetComponent<AnimationPlayer>();
  // A player on this object decides alone: when its node is not live, the object's own Animation
  // is not tried instead.
  engine::Animation* animation = player ? Live(player->animationNode) : GetComponent<engine::Animation>();
  if (engine::AnimationState* state = animation ? StateOf(animation, animation->clip) : nullptr) {
    state->SetSpeed(animationSpeed);
    // The offset is a start time within the clip, so blades that share a clip but differ in offset
    // swing out of phase.
    state->SetTime(animationOffset);
  }
}

// ---- SyncAnimations ----

void SyncAnimations::Awake() { InitialisationController::RegisterPostLoadMessageObject(this, &SyncAnimations::OnPostLoad); }

// Takes back the same object and method pair that Awake registered, so no callback stays behind
// for a destroyed component.
void SyncAnimations::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &SyncAnimations::OnPostLoad);
}

void SyncAnimations::OnPostLoad() {
  // A live leader from the scene data wins; the tag is used only to fill a gap.
  if (Live(leaderAnimation) || leadAnimationTag.empty()) return;
  if (engine::GameObject* leader = CachedUniqueTagObjectMap::GetObject(leadAnimationTag))
    leaderAnimation = leader->GetComponent<AnimationPlayer>();
}

void SyncAnimations::Start() {
  if (!syncOnStart) return;
  SyncFollowerAnimations();
  // Sampling comes after the sync so that the pose is taken at the leader's time. This loop also
  // runs when the sync returned early for want of a leader.
  for (const FollowerAnimation& follower : followerAnimations)
    if (AnimationPlayer* player = Live(follower.animationNode)) player->Sample();
}

void SyncAnimations::LateUpdate() {
  if (synceOnUpdate) SyncFollowerAnimations();
}

void SyncAnimations::SyncFollowerAnimations() {
  // Without a live leader that has this clip, the followers keep their own time and speed.
  const engine::AnimationState* lead = StateOf(AnimationOf(leaderAnimation), leaderAnimationClip);
  if (!lead || followerAnimations.empty()) return;
  const bool normalised = syncTimeType == SyncTimeType::SyncNormalizedTime;
  // Normalised time is a fraction of the clip. With a leader at 1 of 2 seconds, x is 0.5 and puts
  // a 4 second follower at 2 seconds; in SyncTime mode x is 1 and puts it at 1 second.
  const float x = normalised ? lead->normalizedTime() : lead->time();
  for (const FollowerAnimation& follower : followerAnimations) {
    engine::Animation* animation = AnimationOf(follower.animationNode);
    if (!animation) continue;
    for (const auto& clip : follower.animationsToSync) {
      engine::AnimationState* state = StateOf(animation, clip);
      if (!state) continue;
      // With its speed at zero a follower moves only when a sync sets its time. Nothing in this
      // class restores the speed, so after a single sync it stays held at that time.
      state->SetNormalizedSpeed(0.0f);
      state->SetSpeed(0.0f);
      normalised ? state->SetNormalizedTime(x) : state->SetTime(x);
    }
  }
}

// ---- TankTracks ----

void TankTracks::Awake() {
  const engine::Transform* search = Live(searchTransform);
  tracksBody = TransformExtensions::FindChildRecursive(search ? search : transform(), tracksObjectName);
  // A list filled in the scene data is kept as it is; the player on this object is added only to
  // an empty one.
  if (animationNodes.empty())
    if (auto* player = GetComponent<AnimationPlayer>()) animationNodes.emplace_back(player);
}

// Undoes the disable in OnKill. The clip speed is not restored here, as the next FixedUpdate that
// gets past the switch sets it.
void TankTracks::OnSpawn() { SetEnabled(true); }

void TankTracks::OnKill(bool /*gameOver*/) {
  auto* player = GetComponent<AnimationPlayer>();
  // Disabling only ends the speed updates, so the clip on this object's player is set to zero
  // first or it would run on at its last speed.
  if (engine::AnimationState* state = player ? StateOf(Live(player->animationNode), tracksAnimation) : nullptr)
    state->SetSpeed(0.0f);
  SetEnabled(false);
}

float TankTracks::TrackSpeed() const {
  const engine::Rigidbody* body = BodyOf(tracksBody);
  if (!body) return 0.0f;
  // Only motion along the body's forward axis counts: sliding sideways adds nothing and reversing
  // gives a negative speed, which runs the clip backwards.
  const float forward = glm::dot(body->velocity(), body->transform()->forward());
  // Turning on the spot still moves the track. With factors 0.5 and 0.25, a forward speed of 4 and
  // a turn rate of 1, the result is 0.5 * 4 + 1 * 0.25 = 2.25.
  return animationSpeedFactor * forward + body->angularVelocity().y * animationRotateFactor;
}

void TankTracks::FixedUpdate() {
  // The node's local x serves as an on/off switch. Below the threshold the clips keep the speed
  // they last had; with no live node the switch counts as on.
  if (const engine::Transform* hack = Live(enabledHack); hack && hack->localPosition().x < kAnimatedSwitchOn) return;
  const float speed = TrackSpeed();
  for (const auto& node : animationNodes)
    if (engine::AnimationState* state = StateOf(AnimationOf(node), tracksAnimation)) state->SetSpeed(speed);
}

// ---- VehicalEngineSound ----

void VehicalEngineSound::Awake() {
  if (!Live(audioNode)) audioNode = GetComponent<engine::AudioSource>();
  // Keeps the source silent until OnSpawn calls Play.
  if (engine::AudioSource* source = Live(audioNode)) source->Stop();
  if (!Live(searchTansform)) searchTansform = transform();
  // This object's own name is tested first, so the component can sit on the body object itself;
  // otherwise the search starts at searchTansform.
  tracksBody = gameObject()->name() == tracksObjectName
                   ? transform()
                   : TransformExtensions::FindChildRecursive(Live(searchTansform), tracksObjectName);
}

void VehicalEngineSound::Start() {
  SetEnabled(enabledOnStart);
  // Update compares against this frame and does nothing while it lasts.
  startFrame = static_cast<std::int32_t>(engine::Time::frameCount());
}

void VehicalEngineSound::OnSpawn() {
  SetEnabled(true);
  if (engine::AudioSource* source = Live(audioNode)) source->Play();
}

void VehicalEngineSound::OnKill(bool /*gameOver*/) {
  // Without stopOnKill the engine sound plays on after the kill.
  if (!stopOnKill) return;
  if (engine::AudioSource* source = Live(audioNode)) source->Stop();
}

void VehicalEngineSound::OnEnable() {
  // Enabling and disabling only mute, leaving playback alone, so no new Play is needed to hear the
  // source again.
  if (engine::AudioSource* source = Live(audioNode)) source->mute = false;
}

void VehicalEngineSound::OnDisable() {
  if (engine::AudioSource* source = Live(audioNode)) source->mute = true;
}

float VehicalEngineSound::TargetPitch(float speed) const {
  // A top speed of 0 would divide by zero: every speed then counts as flat out.
  if (maxoutSpeed <= 0.0f) return maxEnginePitch;
  // Linear from 1 at rest to maxEnginePitch at maxoutSpeed, and flat beyond it. With a maximum
  // pitch of 2 and a top speed of 10, speed 5 gives 1 * 5 / 10 + 1 = 1.5 and speed 30 gives 2.
  return (maxEnginePitch - 1.0f) * std::min(speed, maxoutSpeed) / maxoutSpeed + 1.0f;
}

void VehicalEngineSound::Update() {
  engine::AudioSource* source = Live(audioNode);
  if (!source) {
    // The flag keeps the error to one line per component, even when OnSpawn enables it again.
    if (!reported_) engine::Log::Error("{}", kNoAudio);
    reported_ = true;
    SetEnabled(false);
    return;
  }
  if (static_cast<std::int32_t>(engine::Time::frameCount()) == startFrame) return;
  const engine::Rigidbody* body = BodyOf(tracksBody);
  // The full length of the velocity, so reversing and falling raise the pitch too. Without a body
  // the speed is 0, as for a vehicle at rest.
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  const float dt = engine::Time::deltaTime();
  if (const engine::Transform* hack = Live(volumeHack)) source->volume = hack->localPosition().x;
  // Closes the share dt * blendSpeed of the gap each frame: with 0.02 and 5, a pitch of 1 heading
  // for 2 becomes 1.1. The share must stay at or below 1, or the pitch overshoots its target.
  lastPitch -= dt * blendSpeed * (lastPitch - TargetPitch(speed));
  source->pitch = lastPitch;
  lastVolume -= (lastVolume - volume) * blendSpeed * dt;
  source->volume = lastVolume;
}

// ---- Rotate ----

void Rotate::Start() {
  if (!Live(rotationTransform)) rotationTransform = transform();
  initialRotation = rotationTransform->localRotation();
  // Marks initialRotation as captured; OnDisable must not write it back before that.
  started_ = true;
}

void Rotate::Update() {
  engine::Transform* target = Live(rotationTransform);
  if (!target) return;
  if (realTime) {
    // The angle comes from the clock alone, so it replaces the node's rotation, and objects with
    // equal speed and axis stay in step. At 90 per second it is 270 degrees after 3 seconds. The
    // product is formed in double and narrowed last.
    const auto degrees = static_cast<float>(anglePerSecond * engine::Time::realtimeSinceStartupAsDouble());
    target->SetLocalRotation(engine::AngleAxis(degrees, axis));
  } else {
    // Adds this frame's turn to the current rotation, so changes made by others are kept.
    // Multiplying on the right turns the node about its own axis, not its parent's.
    target->SetLocalRotation(target->localRotation() * engine::AngleAxis(anglePerSecond * engine::Time::deltaTime(), axis));
  }
}

void Rotate::OnDisable() {
  if (!started_) return;
  // After enabling again, the incremental mode goes on from this rotation, while realTime jumps to
  // the clock's angle.
  if (engine::Transform* target = Live(rotationTransform)) target->SetLocalRotation(initialRotation);
}

// ---- RayCastShadow ----

void RayCastShadow::Awake() {
  // The direction is set once, straight down; Update moves only the origin.
  ray.direction = engine::Vector3(0.0f, -1.0f, 0.0f);
  const engine::Transform* parent = transform()->parent();
  if (!parent) {
    engine::Log::Warning("RayCastShadow.Awake(): {} has no parent to search for '{}'; it casts no shadow",
                         gameObject()->name(), shadowRayOriginNodeName);
    return;
  }
  // Searching from the parent lets the origin node be a sibling of this object. When none is
  // found, rayOriginNode keeps its earlier value.
  if (engine::Transform* node = TransformExtensions::FindChildRecursive(parent, shadowRayOriginNodeName))
    rayOriginNode = node->gameObject();
}

void RayCastShadow::Update() {
  const engine::GameObject* origin = Live(rayOriginNode);
  if (!origin) return;
  engine::Renderer* renderer = Live(shadowRenderer);
  ray.origin = origin->transform()->position();
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(ray, kCastRadius, hit, maxDistance, shadowHitLayers)) {
    // Hides only the renderer. This component keeps casting, so the shadow returns with the next
    // hit.
    if (renderer) renderer->SetEnabled(false);
    return;
  }
  if (renderer) {
    renderer->SetEnabled(true);
    // Lifted along the surface normal so that the shadow does not lie in the ground's own plane:
    // on level ground at height 2 with a distance of 0.05 it sits at 2.05. Its forward axis points
    // away from the surface, so it tilts with slopes.
    renderer->transform()->SetPositionAndRotation(hit.point + hit.normal * distanceAboveGround,
                                                  engine::LookRotation(hit.normal));
  }
}

// ---- RenderLayer ----

void RenderLayer::Awake() {
  // Copied once, so changing sortingLayer after Awake has no effect on the renderer.
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->sortingOrder = sortingLayer;
}

// The strings are the names the classes and members are known by outside the code, so renaming a
// member must leave its string alone or change every user of it.
void RegisterAnimatedPropClasses() {
  using engine::ClassDB;
  ClassDB::Class<SwingBlade, engine::Behaviour>("SwingBlade")
      .Field("animationOffset", &SwingBlade::animationOffset)
      .Field("animationSpeed", &SwingBlade::animationSpeed);
  using S = SyncAnimations;
  // The enum and the record are registered ahead of SyncAnimations, whose fields use both types.
  ClassDB::Enum<S::SyncTimeType>("SyncAnimations.SyncTimeType", {{"SyncTime", S::SyncTimeType::SyncTime},
                                                                 {"SyncNormalizedTime", S::SyncTimeType::SyncNormalizedTime}});
  ClassDB::Record<S::FollowerAnimation>("SyncAnimations.FollowerAnimation")
      .Field("animationNode", &S::FollowerAnimation::animationNode)
      .Field("animationsToSync", &S::FollowerAnimation::animationsToSync);
  ClassDB::Class<S, engine::Behaviour>("SyncAnimations")
      .Field("leadAnimationTag", &S::leadAnimationTag)
      .Field("leaderAnimation", &S::leaderAnimation)
      .Field("leaderAnimationClip", &S::leaderAnimationClip)
      .Field("followerAnimations", &S::followerAnimations)
      .Field("syncOnStart", &S::syncOnStart)
      .Field("synceOnUpdate", &S::synceOnUpdate)
      .Field("syncTimeType", &S::syncTimeType)
      .Method("SyncFollowerAnimations", &S::SyncFollowerAnimations);
  ClassDB::Class<TankTracks, engine::Behaviour>("TankTracks")
      .Field("tracksObjectName", &TankTracks::tracksObjectName)
      .Field("tracksAnimation", &TankTracks::tracksAnimation)
      .Field("animationNodes", &TankTracks::animationNodes)
      .Field("animationSpeedFactor", &TankTracks::animationSpeedFactor)
      .Field("animationRotateFactor", &TankTracks::animationRotateFactor)
      .Field("searchTransform", &TankTracks::searchTransform)
      .Field("tracksBody", &TankTracks::tracksBody)
      .Field("enabledHack", &TankTracks::enabledHack)
      .Method("OnSpawn", &TankTracks::OnSpawn)
      .Method("OnKill", &TankTracks::OnKill);
  using V = VehicalEngineSound;
  // The running values lastPitch, lastVolume and startFrame are registered along with the
  // settings; reported_ is not.
  ClassDB::Class<V, engine::Behaviour>("VehicalEngineSound")
      .Field("tracksObjectName", &V::tracksObjectName)
      .Field("maxEnginePitch", &V::maxEnginePitch)
      .Field("maxoutSpeed", &V::maxoutSpeed)
      .Field("blendSpeed", &V::blendSpeed)
      .Field("volume", &V::volume)
      .Field("enabledOnStart", &V::enabledOnStart)
      .Field("stopOnKill", &V::stopOnKill)
      .Field("searchTansform", &V::searchTansform)
      .Field("audioNode", &V::audioNode)
      .Field("volumeHack", &V::volumeHack)
      .Field("tracksBody", &V::tracksBody)
      .Field("lastPitch", &V::lastPitch)
      .Field("lastVolume", &V::lastVolume)
      .Field("startFrame", &V::startFrame)
      .Method("OnSpawn", &V::OnSpawn)
      .Method("OnKill", &V::OnKill);
  ClassDB::Class<Rotate, engine::Behaviour>("Rotate")
      .Field("rotationTransform", &Rotate::rotationTransform)
      .Field("anglePerSecond", &Rotate::anglePerSecond)
      .Field("axis", &Rotate::axis)
      .Field("realTime", &Rotate::realTime)
      .Field("initialRotation", &Rotate::initialRotation);
  ClassDB::Class<RayCastShadow, engine::Behaviour>("RayCastShadow")
      .Field("distanceAboveGround", &RayCastShadow::distanceAboveGround)
      .Field("shadowRayOriginNodeName", &RayCastShadow::shadowRayOriginNodeName)
      .Field("rayOriginNode", &RayCastShadow::rayOriginNode)
      .Field("shadowHitLayers", &RayCastShadow::shadowHitLayers)
      .Field("maxDistance", &RayCastShadow::maxDistance)
      .Field("shadowRenderer", &RayCastShadow::shadowRenderer);
  ClassDB::Class<RenderLayer, engine::Behaviour>("RenderLayer").Field("sortingLayer", &RenderLayer::sortingLayer);
}

}  // namespace game
