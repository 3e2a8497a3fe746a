/*
 * Switches between two child vignettes and scales their parent node with the camera's aspect
 * ratio. Awake looks the children up by name, OnEnable and Start both reset to the normal view,
 * and Update rechecks the aspect. A damage flash passes through PopToNormal first, which ends a
 * sequence still running, and then starts a coroutine that swaps the vignettes, waits and swaps
 * them back.
 */
#include "levels/cameras/vignette_manager.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

// Shows or hides a vignette: its object's active flag and its renderer together.
void Show(engine::GameObject* vignette, bool shown) {
  if (!vignette) return;
  vignette->SetActive(shown);
  if (auto* renderer = vignette->GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
}

// Searches one level down and returns the first match. An empty name finds nothing, and Awake then
// keeps the reference already set.
engine::GameObject* DirectChild(const engine::Transform& parent, const std::string& name) {
  if (name.empty()) return nullptr;
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform* child = parent.GetChild(i);
    if (child->gameObject()->name() == name) return child->gameObject();
  }
  return nullptr;
}

// Plays the clip's state and writes its first pose at once.
void PlayAndSample(engine::Animation* animation, const engine::AnimationClip* clip) {
  if (!animation || !clip) return;
  animation->Play(clip->name());
  animation->Sample();
}

}  // namespace

void VignetteManager::Awake() {
  SetValues();
  if (engine::GameObject* normal = DirectChild(*transform(), vignetteNormalName)) vignetteNormal = normal;
  if (engine::GameObject* damage = DirectChild(*transform(), vignetteDamageName)) {
    vignetteDamage = damage;
    damage->SetActive(true);
  }
}

void VignetteManager::OnEnable() { PopToNormal(); }

void VignetteManager::Start() { PopToNormal(); }

void VignetteManager::Update() { SetValues(); }

void VignetteManager::SetValues() {
  const engine::Camera* camera = Cam.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera || !enabled() || !enableAspectScaling) return;
  const float aspect = camera->aspect();
  // Changes of up to 0.01 are skipped, so the curves are not evaluated every frame: after 1.78, an
  // aspect of 1.785 does nothing and 1.6 rescales.
  if (std::fabs(aspect - lastAspect) <= 0.01f) return;
  lastAspect = aspect;
  // Starting from the current scale keeps z, and x or y where the curve has no keys.
  engine::Vector3 scale = transform()->localScale();
  if (aspectToX.length() > 0) scale.x = aspectToX.Evaluate(aspect);
  if (aspectToY.length() > 0) scale.y = aspectToY.Evaluate(aspect);
  transform()->SetLocalScale(scale);
}

void VignetteManager::PopToNormal() {
  if (!enabled()) return;
  // Stops a flash that is still waiting; otherwise its second half would swap the vignettes again
  // later.
  StopAllCoroutines();
  if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
  if (engine::GameObject* normal = Live(vignetteNormal)) {
    Show(normal, true);
    normal->transform()->SetLocalScale(normalScale);
  }
  Show(Live(vignetteDamage), false);
}

void VignetteManager::StartDamageSquence() {
  if (!enabled()) return;
  PopToNormal();
  StartCoroutine(DamageSequence());
}

engine::Routine VignetteManager::DamageSequence() {
  // Without a damage vignette the flash ends here, before the normal one is hidden.
  if (!enabled() || !Live(vignetteDamage)) co_return;
  Show(Live(vignetteDamage), true);
  Show(Live(vignetteNormal), false);
  auto* animation = GetComponent<engine::Animation>();
  const engine::AnimationClip* flash = damageAnimation.Get();
  PlayAndSample(animation, flash);
  // The wait is the length of the animation state if there is one, else that of the clip, and 0
  // without a clip.
  float length = flash ? flash->length() : 0.0f;
  if (animation && flash) {
    if (const engine::AnimationState* state = animation->GetState(flash->name())) length = state->length();
  }
  co_await engine::WaitForSeconds(length);
  // Both references are checked again, since the objects may have been destroyed during the wait.
  Show(Live(vignetteDamage), false);
  Show(Live(vignetteNormal), true);
  PlayAndSample(GetComponent<engine::Animation>(), returnToNormalAnimation.Get());
}

void RegisterVignetteManagerClass() {
  using V = VignetteManager;
  engine::ClassDB::Class<V, engine::Behaviour>("VignetteManager")
      .Field("damageAnimation", &V::damageAnimation)
      .Field("returnToNormalAnimation", &V::returnToNormalAnimation)
      .Field("vignetteDamageName", &V::vignetteDamageName)
      .Field("vignetteNormalName", &V::vignetteNormalName)
      .Field("vignetteNormal", &V::vignetteNormal)
      .Field("vignetteDamage", &V::vignetteDamage)
      .Field("aspectToX", &V::aspectToX)
      .Field("aspectToY", &V::aspectToY)
      .Field("enableAspectScaling", &V::enableAspectScaling)
      .Field("normalScale", &V::normalScale)
      .Field("lastAspect", &V::lastAspect)
      .Field("Cam", &V::Cam)
      .Method("StartDamageSquence", &V::StartDamageSquence)
      .Method("PopToNormal", &V::PopToNormal)
      .Method("SetValues", &V::SetValues);
}

}  // namespace game
