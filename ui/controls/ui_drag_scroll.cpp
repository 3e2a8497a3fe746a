/*
 * Scrolls an object by dragging or by an input axis, with inertia and limits. The input handlers
 * and Update do not move the object themselves: they leave a step in localTravel and a speed in
 * velocity and lastVelocity. UpdatePosition consumes these, from FixedUpdate normally and from
 * Update while time is stopped, and passes the goal to SetScrollerPosition, which clamps it and
 * moves the body or transform. While a drag runs, velocity is cleared as steps are consumed, so
 * lastVelocity is what restarts the motion on release.
 */
#include "ui/controls/ui_drag_scroll.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {

// Converts a direction or distance, not a point: the object's rotation and scale count but its
// position does not.
engine::Vector3 UIDragScroll::ToLocal(const engine::Vector3& worldDirection) const {
  return transform()->InverseTransformVector(worldDirection);
}

void UIDragScroll::Initialise() {
  if (initialised) return;
  // Has to be stored before GenerateScrollLimit, which measures the content from this position.
  startingLocalPosition = transform()->localPosition();
  GenerateScrollLimit();
  initialised = true;
}

void UIDragScroll::Start() { Initialise(); }

void UIDragScroll::GenerateScrollLimit() {
  if (!viewPortCam.Get() && !viewPortCamTag.empty()) {
    if (engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject(viewPortCamTag)) {
      viewPortCam = engine::Ref<engine::Camera>(tagged->GetComponent<engine::Camera>());
    }
  }
  engine::Transform* self = transform();
  const engine::Vector3 saved = self->localPosition();
  // Measuring happens at the starting position so that the limits do not depend on how far the
  // list is scrolled. The position saved above is put back at the end.
  self->SetLocalPosition(startingLocalPosition);
  if (dynamicExtents) {
    const engine::Vector3 s = self->position();
    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    engine::Vector3 contentMin(0.0f);
    engine::Vector3 contentMax(0.0f);
    bool first = true;
    for (const engine::Renderer* r : renderers) {
      const engine::Vector3 p = r->transform()->position();
      const engine::Vector3 e = r->bounds().extents;
      const engine::Vector3 low = ToLocal(p - s - e);
      const engine::Vector3 high = ToLocal(p - s + e);
      // The first renderer sets the box instead of being merged with the zero start values, which
      // would pull the origin into it.
      contentMin = first ? low : glm::min(contentMin, low);
      contentMax = first ? high : glm::max(contentMax, high);
      first = false;
    }
    upperScrollLimit = engine::Vector3(0.0f);
    lowerScrollLimit = engine::Vector3(0.0f);
    engine::Vector3 areaLow = lowerVisibleArea;
    engine::Vector3 areaHigh = upperVisibleArea;
    const engine::Camera* camera = viewPortCam.Get();
    if (viewPortRelavtiveLimits && camera) {
      // The corners are projected at the scroller's own distance from the camera, because with a
      // perspective camera the visible area depends on depth.
      const float depth = s.z - camera->transform()->position().z;
      const engine::Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      engine::Vector3 lo(0.0f);
      engine::Vector3 hi(0.0f);
      for (int i = 0; i < 4; ++i) {
        const engine::Vector3 offset = camera->ViewportToWorldPoint({corners[i].x, corners[i].y, depth}) - s;
        lo = i == 0 ? offset : glm::min(lo, offset);
        hi = i == 0 ? offset : glm::max(hi, offset);
      }
      // With a camera the visible areas act as factors on the view's edges: a low edge at -4 and a
      // factor of 0.5 give -2. Without one they are used directly as distances.
      areaLow = lo * lowerVisibleArea;
      areaHigh = hi * upperVisibleArea;
    }
    for (int i = 0; i < 3; ++i) {
      // An axis can scroll by as much as the content sticks out. For an area from -5 to 5 and
      // content from -20 to 5, the upper limit is -5 + 20 = 15 and the lower one stays 0.
      if (areaLow[i] > contentMin[i]) upperScrollLimit[i] = areaLow[i] - contentMin[i];
      if (areaHigh[i] < contentMax[i]) lowerScrollLimit[i] = areaHigh[i] - contentMax[i];
    }
  }
  self->SetLocalPosition(saved);
}

void UIDragScroll::SetScrollerPosition(const engine::Vector3& localPosition, bool usePhysics) {
  // Lets callers set a position before Start has run; the limits must exist before the clamp
  // below.
  Initialise();
  engine::Vector3 goal = localPosition;
  if (lockToLimits) {
    for (int i = 0; i < 3; ++i) {
      // Axes that do not scroll are left unclamped.
      if (scrollAxis[i] <= 0.0f) continue;
      if (goal[i] < lowerScrollLimit[i]) {
        goal[i] = lowerScrollLimit[i];
      } else if (goal[i] > upperScrollLimit[i]) {
        goal[i] = upperScrollLimit[i];
      }
    }
  }
  engine::Transform* self = transform();
  const engine::Transform* parent = self->parent();
  const engine::Vector3 change = goal - self->localPosition();
  // The goal is in the parent's space while the moves below take world positions, so the
  // difference is converted with the parent's rotation and scale. Without a parent the two spaces
  // are the same.
  const engine::Vector3 worldChange = parent ? parent->TransformVector(change) : change;
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  const engine::Vector3 from = body ? body->position() : self->position();
  if (usePhysics && body) {
    body->MovePosition(from + worldChange);
  } else {
    self->SetPosition(from + worldChange);
  }
}

void UIDragScroll::UpdatePosition(float deltaTime, bool usePhysics) {
  // A one-time request: the flag and all motion are cleared first, so no leftover speed carries
  // the list away from its start on the next step.
  if (resetPosition) {
    scrolling = false;
    resetPosition = false;
    velocity = lastVelocity = localTravel = engine::Vector3(0.0f);
    SetScrollerPosition(startingLocalPosition, usePhysics);
    return;
  }
  engine::Vector3 travel(0.0f);
  if (scrolling && (lastInput.valid || scrollAxisActive)) {
    travel = localTravel;
    // The step is used up here so that it moves the list once. A later call without new input then
    // adds nothing.
    velocity = localTravel = engine::Vector3(0.0f);
  } else if (inerita) {
    travel = velocity * deltaTime;
    const engine::Vector3 old = velocity;
    // Friction is a share taken per call, not per second: at 0.1 a speed of 10 becomes 9, then
    // 8.1. A share of 1 or more would stop or reverse the motion, which the next line turns into a
    // stop.
    velocity -= velocity * friction;
    if (glm::dot(old, velocity) <= 0.0f) velocity = engine::Vector3(0.0f);
  } else {
    velocity = engine::Vector3(0.0f);
  }
  // Runs even with no travel, so the limits are applied again at each step.
  SetScrollerPosition(transform()->localPosition() + travel, usePhysics);
}

void UIDragScroll::FixedUpdate() { UpdatePosition(engine::Time::fixedDeltaTime(), true); }

void UIDragScroll::Update() {
  const bool stopped = engine::Time::timeScale() == 0.0f;
  // At time scale zero the list is moved from here, with real time and directly on the transform
  // instead of through physics.
  if (stopped) UpdatePosition(DeltaRealtime::deltaRealtime(), false);
  const float frameTime = stopped ? DeltaRealtime::deltaRealtime() : engine::Time::deltaTime();
  const engine::Vector3 mouse = engine::Input::mousePosition();
  // The axis is ignored while the pointer is outside the screen.
  if (engine::Input::mousePresent() && mouse.x >= 0.0f && mouse.y >= 0.0f &&
      mouse.x <= static_cast<float>(engine::Screen::width()) && mouse.y <= static_cast<float>(engine::Screen::height())) {
    inputScrollAxisValue += engine::Input::GetAxis(inputScrollAxis);
  }
  // The collected value fades by ten times the frame time: about a sixth at 60 frames per second.
  // The cap of 1 keeps a long frame from pushing it past zero.
  inputScrollAxisValue -= inputScrollAxisValue * std::min(10.0f * frameTime, 1.0f);
  // The raw axis must still be active. A fading remainder alone does not scroll, and control falls
  // through to the release below.
  if (inputScrollAxisValue != 0.0f && engine::Input::GetAxisRaw(inputScrollAxis) != 0.0f) {
    localTravel = scrollAxis * (-inputScrollAxisValue) * inputScrollAxisSensitivity;
    scrollAxisActive = scrolling = true;
    // A frame time of zero gives no speed instead of a division by zero.
    velocity = lastVelocity = frameTime > 0.0f ? localTravel / frameTime : engine::Vector3(0.0f);
    return;
  }
  if (scrollAxisActive) {
    scrollAxisActive = scrolling = false;
    // Runs once, when the axis goes quiet, and hands the last speed to the inertia since
    // UpdatePosition has cleared velocity.
    velocity = lastVelocity;
  }
}

void UIDragScroll::OnInputDown(UIElementInputData* input) {
  if (!enabled() || !input) return;
  // Touching the list stops any coasting at once.
  velocity = lastVelocity = localTravel = engine::Vector3(0.0f);
  downPosition = input->position;
  lastInput.Initialise(*input);
  scrollCam = input->cam;
}

void UIDragScroll::OnInputMoved(UIElementInputData* input) {
  if (!enabled() || !input) return;
  if (input->cam.Get()) scrollCam = input->cam;
  // After a release or a slide-off the stale record would keep moving the list: only remember it.
  if (!lastInput.valid || !scrollCam.Get()) return;
  localTravel = ToLocal(input->worldPoint - lastInput.worldPoint) * scrollAxis;
  // Returning before lastInput is updated keeps the earlier reference point, so the move that
  // reaches the threshold carries the distance covered since then. Once scrolling, the threshold
  // no longer matters.
  if (!scrolling && glm::distance(downPosition, input->position) < scrollThreshold) return;
  const float frameTime = engine::Time::timeScale() == 0.0f ? DeltaRealtime::deltaRealtime() : input->deltaTime;
  velocity = lastVelocity = frameTime > 0.0f ? localTravel / frameTime : engine::Vector3(0.0f);
  scrolling = true;
  lastInput.Initialise(*input);
  // Claims the touch now that it is a drag; the early returns above leave the record as it was.
  input->processed = scrolling;
}

void UIDragScroll::OnInputStationary(UIElementInputData* input) {
  if (!enabled() || !input) return;
  lastInput.Initialise(*input);
  // Holding still clears the remembered speed as well, so letting go after a pause does not fling
  // the list.
  velocity = lastVelocity = localTravel = engine::Vector3(0.0f);
  input->processed = scrolling;
}

void UIDragScroll::Release(UIElementInputData* input) {
  if (!enabled()) return;
  if (input) lastInput.Initialise(*input);
  // Cleared after the copy, so that OnInputMoved ignores moves that arrive after the release.
  lastInput.valid = false;
  scrolling = false;
  // With inertia on, the list coasts on from the speed of its last move.
  velocity = lastVelocity;
}

void UIDragScroll::OnInputUp(UIElementInputData* input) { Release(input); }

// A cancelled drag ends like a released one and may coast too.
void UIDragScroll::OnInputCanceled(UIElementInputData* input) { Release(input); }

void RegisterUIDragScrollClass() {
  engine::ClassDB::Class<UIDragScroll, engine::Behaviour>("UIDragScroll")
      .Field("inerita", &UIDragScroll::inerita)
      .Field("friction", &UIDragScroll::friction)
      .Field("scrollThreshold", &UIDragScroll::scrollThreshold)
      .Field("scrollAxis", &UIDragScroll::scrollAxis)
      .Field("upperVisibleArea", &UIDragScroll::upperVisibleArea)
      .Field("lowerVisibleArea", &UIDragScroll::lowerVisibleArea)
      .Field("upperScrollLimit", &UIDragScroll::upperScrollLimit)
      .Field("lowerScrollLimit", &UIDragScroll::lowerScrollLimit)
      .Field("viewPortRelavtiveLimits", &UIDragScroll::viewPortRelavtiveLimits)
      .Field("viewPortCam", &UIDragScroll::viewPortCam)
      .Field("viewPortCamTag", &UIDragScroll::viewPortCamTag)
      .Field("lockToLimits", &UIDragScroll::lockToLimits)
      .Field("dynamicExtents", &UIDragScroll::dynamicExtents)
      .Field("inputScrollAxisSensitivity", &UIDragScroll::inputScrollAxisSensitivity)
      .Field("inputScrollAxis", &UIDragScroll::inputScrollAxis)
      .Method("GenerateScrollLimit", &UIDragScroll::GenerateScrollLimit)
      .Method("SetScrollerPosition", &UIDragScroll::SetScrollerPosition)
      .Method("ResetPosition", &UIDragScroll::ResetPosition)
      .Method("UpdatePosition", &UIDragScroll::UpdatePosition)
      .Method("OnInputDown", &UIDragScroll::OnInputDown)
      .Method("OnInputMoved", &UIDragScroll::OnInputMoved)
      .Method("OnInputStationary", &UIDragScroll::OnInputStationary)
      .Method("OnInputUp", &UIDragScroll::OnInputUp)
      .Method("OnInputCanceled", &UIDragScroll::OnInputCanceled);
}

}  // namespace game
