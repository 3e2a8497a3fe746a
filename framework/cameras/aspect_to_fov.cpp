/*
 * Start and Update both go through Apply, which evaluates the curves only when the aspect ratio
 * has moved past the tolerance since lastAspect.
 */
#include "framework/cameras/aspect_to_fov.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/cameras/aspect_change.h"
#include "framework/cameras/aspect_curves.h"

namespace game {

void AspectToFOV::Apply() {
  // Looked up again on each call while the reference is empty, so a camera added later is still
  // found.
  if (!cameraRef.Get()) cameraRef = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  engine::Camera* camera = cameraRef.Get();
  if (!camera) return;
  const float aspect = camera->aspect();
  // With lastAspect at 0, an ordinary ratio such as 1.33 counts as changed, so the first call
  // applies.
  if (!AspectChange::Changed(aspect, lastAspect)) return;
  lastAspect = aspect;
  if (aspectToFOV.length() > 0) camera->fieldOfView = aspectToFOV.Evaluate(aspect);
  if (aspectToSize.length() > 0) camera->orthographicSize = aspectToSize.Evaluate(aspect);
}

void AspectToFOV::Start() {
  Apply();
  // Comes after Apply, so the curves have had their turn before the updates stop.
  if (AspectCurves::AspectIsFixed() && autoDisable) SetEnabled(false);
}

void AspectToFOV::Update() { Apply(); }

// Forgets the applied ratio on both gain and loss of focus, so the next Apply writes the camera
// values again.
void AspectToFOV::OnApplicationFocus(bool /*focused*/) { lastAspect = 0.0f; }

void RegisterAspectToFOVClass() {
  engine::ClassDB::Class<AspectToFOV, engine::Behaviour>("AspectToFOV")
      .Field("aspectToFOV", &AspectToFOV::aspectToFOV)
      .Field("aspectToSize", &AspectToFOV::aspectToSize)
      .Field("lastAspect", &AspectToFOV::lastAspect)
      .Field("autoDisable", &AspectToFOV::autoDisable)
      .Method("Apply", &AspectToFOV::Apply);
}

}  // namespace game
