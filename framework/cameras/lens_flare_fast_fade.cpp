/*
 * Switches the flare between black and its own colour each frame. Awake stores that colour, then
 * Update tests the view point against the widened screen edges and, only if it is inside, casts a
 * ray to it.
 */
#include "framework/cameras/lens_flare_fast_fade.h"

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace game {

void LensFlareFastFade::Awake() {
  lensFlare = engine::Ref<engine::LensFlare>(GetComponent<engine::LensFlare>());
  if (engine::LensFlare* flare = lensFlare.Get()) {
    // Must be read before the first Update, which may overwrite the flare's colour with black.
    defaultColour = flare->color;
  } else {
    // With no flare on the object there is no colour to switch, so the component turns itself off.
    SetEnabled(false);
  }
}

void LensFlareFastFade::Update() {
  gameCam = engine::Ref<engine::Camera>(engine::Camera::main());
  engine::Camera* camera = gameCam.Get();
  engine::LensFlare* flare = lensFlare.Get();
  const engine::Transform* point = lensFlareTransform.Get();
  // Without a view point there is nothing to test: the flare is left as it is.
  if (!camera || !flare || !point) return;
  const engine::Vector3 v = camera->WorldToViewportPoint(point->position());
  // With a buffer of 0.2, x and y may run from -0.2 to 1.2; a point at x = 1.1 goes on to the ray
  // test.
  if (v.x > 1.0f + screenBuffer || v.x < -screenBuffer || v.y < -screenBuffer || v.y > 1.0f + screenBuffer) {
    flare->color = engine::Color::Black();
    return;
  }
  const engine::Vector3 from = camera->transform()->position();
  const engine::Vector3 towards = point->position() - from;
  // The ray is only as long as the distance to the point, so objects behind the point do not hide
  // the flare.
  const bool blocked = engine::Physics::Raycast(from, towards, glm::length(towards), rayMask);
  // The stored colour is written back each time, since an earlier frame may have left the flare
  // black.
  flare->color = blocked ? engine::Color::Black() : defaultColour;
}

void RegisterLensFlareFastFadeClass() {
  engine::ClassDB::Class<LensFlareFastFade, engine::Behaviour>("LensFlareFastFade")
      .Field("screenBuffer", &LensFlareFastFade::screenBuffer)
      .Field("rayMask", &LensFlareFastFade::rayMask)
      .Field("lensFlareTransform", &LensFlareFastFade::lensFlareTransform)
      .Field("lensFlare", &LensFlareFastFade::lensFlare)
      .Field("gameCam", &LensFlareFastFade::gameCam)
      .Field("defaultColour", &LensFlareFastFade::defaultColour);
}

}  // namespace game
