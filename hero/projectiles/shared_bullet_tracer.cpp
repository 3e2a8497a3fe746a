/*
 * Draws all tracers through one shared line, split into maxTracers slots of tracerSegments
 * segments each. Awake sizes the slot arrays and builds the line, and spawning does nothing until
 * it exists. A spawn takes the next slot of a ring, overwriting what was there, and activates the
 * line object. Update walks back from the newest slot, runs its countdowns from 1 towards 0,
 * rewrites points, UVs and colours, and submits the line once.
 */
#include "hero/projectiles/shared_bullet_tracer.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/segment_line.h"
#include "engine/render/shader.h"
#include "engine/time/time.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/live.h"
#include "hero/projectiles/bullet_tracer_anchor.h"

namespace game {
namespace {

// Turns a duration into a rate per second: 0.25 gives 4. Zero or less gives the largest float, so
// the countdown ends on the first step that has any time in it.
float InverseOrMax(float time) { return time <= 0.0f ? std::numeric_limits<float>::max() : 1.0f / time; }

float LastKeyTime(const engine::AnimationCurve& curve, float fallback) {
  return curve.length() > 0 ? curve.Keys().back().time : fallback;
}

}  // namespace

// Defaulted here, where the full SegmentLine type is included, because destroying vectorLine_
// needs it.
SharedBulletTracer::SharedBulletTracer() = default;
SharedBulletTracer::~SharedBulletTracer() = default;

void SharedBulletTracer::Initialise() {
  // A tracer lives as long as the slower of its two effects: scroll 0.2 and fade 0.5 give 0.5
  // seconds. The faster countdown then goes below zero while the tracer is still shown, hence the
  // clamps in SetUVsOnLine and SetColoursOnLine.
  tracerLifeTime = std::max(tracerScrollTime, tracerFadeTime);
  updateSpeed = InverseOrMax(tracerLifeTime);
  scrollSpeed = InverseOrMax(tracerScrollTime);
  fadeSpeed = InverseOrMax(tracerFadeTime);
  inverseSegments = tracerSegments > 0 ? 1.0f / static_cast<float>(tracerSegments) : 1.0f;
  if (!Live(lineMaterial)) {
    auto material = std::make_unique<engine::Material>(engine::Shader::Find("Particles/Additive"));
    // The world takes ownership of the new material, and lineMaterial only refers to it.
    lineMaterial = gameObject()->world().AdoptAsset(std::move(material));
  }
  // A curve without keys keeps the configured time, passed in as the fallback.
  scrollCurveTime = LastKeyTime(scrollCurve, scrollCurveTime);
  fadeCurveTime = LastKeyTime(fadeCurve, fadeCurveTime);
}

void SharedBulletTracer::Awake() {
  // NextSlot takes a remainder by maxTracers, so zero must not get through.
  if (maxTracers < 1) {
    engine::Log::Warning("SharedBulletTracer.Awake() maxTracers must be at least 1, using 1");
    maxTracers = 1;
  }
  tracerSegments = std::max(tracerSegments, 0);
  // Runs after the limits above, since it divides by tracerSegments, and before the line is built,
  // which needs the material.
  Initialise();
  const auto slots = static_cast<std::size_t>(maxTracers);
  tracerT.assign(slots, 0.0f);
  tracerScrollT.assign(slots, 0.0f);
  tracerFadeT.assign(slots, 0.0f);
  startAnchor.assign(slots, nullptr);
  start.assign(slots, engine::Vector3(0.0f));
  end.assign(slots, engine::Vector3(0.0f));
  // Each segment has its own two points, so 8 slots of 4 segments need 64. They start at farAway
  // to keep unused slots out of sight.
  const std::vector<engine::Vector3> points(slots * static_cast<std::size_t>(tracerSegments) * 2, farAway);
  vectorLine_ = std::make_unique<engine::SegmentLine>(gameObject()->name() + "VectorLine", points, white,
                                                      Live(lineMaterial), lineWidth);
  if (engine::GameObject* line = LineObject()) {
    line->transform()->SetParent(transform());
    line->SetLayer(gameObject()->layer());
    line->SetActive(false);
  }
  InitialisationController::RegisterPostLoadMessageObject2(this, &SharedBulletTracer::OnPostLoad);
}

void SharedBulletTracer::OnDestroy() {
  // Undoes the registration from Awake, so the controller holds no callback to a destroyed object.
  InitialisationController::UnregisterPostLoadMessageObject(this, &SharedBulletTracer::OnPostLoad);
}

void SharedBulletTracer::OnPostLoad() {
  // The line is a child of this object but its points are world positions, so it is put at the
  // origin to add no offset.
  if (engine::GameObject* line = LineObject()) line->transform()->SetPosition(engine::Vector3(0.0f));
}

engine::GameObject* SharedBulletTracer::LineObject() const {
  return vectorLine_ ? vectorLine_->gameObject() : nullptr;
}

// The index wraps around: with 8 slots, 7 is followed by 0.
std::int32_t SharedBulletTracer::NextSlot() const { return (lastTracerIndex + 1) % maxTracers; }

void SharedBulletTracer::SpawnTracer(engine::Vector3 from, engine::Vector3 to, float timeSinceShot) {
  if (!vectorLine_) return;
  lastTracerIndex = NextSlot();
  SpawnTracer(lastTracerIndex, from, to, timeSinceShot);
}

void SharedBulletTracer::SpawnTracer(BulletTracerAnchor* anchor, engine::Vector3 to, float timeSinceShot) {
  if (!vectorLine_) return;
  lastTracerIndex = NextSlot();
  startAnchor[static_cast<std::size_t>(lastTracerIndex)] = anchor;
  // Without an anchor both ends coincide, giving a tracer of zero length.
  const engine::Vector3 from = anchor ? anchor->transform()->position() : to;
  SpawnTracer(lastTracerIndex, from, to, timeSinceShot);
}

void SharedBulletTracer::SpawnTracer(std::int32_t lineIndex, engine::Vector3 from, engine::Vector3 to,
                                     float timeSinceShot) {
  if (!vectorLine_ || lineIndex < 0 || lineIndex >= maxTracers) return;
  const auto i = static_cast<std::size_t>(lineIndex);
  // A shot reported late starts partly used up: a rate of 2 and 0.1 seconds leave 0.8. A value of
  // zero or less means it is already spent, which Update handles.
  tracerT[i] = 1.0f - updateSpeed * timeSinceShot;
  tracerScrollT[i] = 1.0f - scrollSpeed * timeSinceShot;
  tracerFadeT[i] = 1.0f - fadeSpeed * timeSinceShot;
  SetPointsOnLine(from, to, lineIndex);
  SetUVsOnLine(lineIndex);
  SetColoursOnLine(lineIndex);
  if (engine::GameObject* line = LineObject()) {
    // Update returns at once while the line object is inactive, so a spawn has to wake it.
    line->SetActive(true);
    line->SetLayer(gameObject()->layer());
  }
}

void SharedBulletTracer::SetPointsOnSegment(std::int32_t segment, engine::Vector3 from, engine::Vector3 to) {
  const std::span<engine::Vector3> points = vectorLine_->points();
  // Segment 3 owns points 6 and 7.
  points[static_cast<std::size_t>(segment) * 2] = from;
  points[static_cast<std::size_t>(segment) * 2 + 1] = to;
}

void SharedBulletTracer::SetUVsOnSegment(std::int32_t segment, float u0, float u1) {
  const std::span<engine::Vector2> uvs = vectorLine_->uvs();
  const std::size_t v = static_cast<std::size_t>(segment) * engine::SegmentLine::kVerticesPerSegment;
  // The first two vertices belong to the start of the segment and take u0, the last two to its end
  // and take u1; within each pair the v coordinate changes sides.
  uvs[v] = {u0, uvLeft.y};
  uvs[v + 1] = {u0, uvRight.y};
  uvs[v + 2] = {u1, uvLeft.y};
  uvs[v + 3] = {u1, uvRight.y};
}

void SharedBulletTracer::SetColoursOnSegment(std::int32_t segment, const engine::Color& colour) {
  const std::span<engine::Color> colours = vectorLine_->colors();
  const std::size_t v = static_cast<std::size_t>(segment) * engine::SegmentLine::kVerticesPerSegment;
  std::fill_n(colours.begin() + static_cast<std::ptrdiff_t>(v), engine::SegmentLine::kVerticesPerSegment, colour);
}

void SharedBulletTracer::SetPointsOnLine(engine::Vector3 from, engine::Vector3 to, std::int32_t lineIndex) {
  const auto i = static_cast<std::size_t>(lineIndex);
  // Both ends are stored because UpdateTracer later moves the start while keeping the end.
  start[i] = from;
  end[i] = to;
  const engine::Vector3 step = (to - from) * inverseSegments;
  for (std::int32_t k = 0; k < tracerSegments; ++k) {
    // Slot 2 with 4 segments writes segments 8 to 11, each starting where the previous one ends.
    SetPointsOnSegment(k + lineIndex * tracerSegments, from + step * static_cast<float>(k),
                       from + step * static_cast<float>(k + 1));
  }
}

void SharedBulletTracer::SetUVsOnLine(std::int32_t lineIndex) {
  const float s = std::max(tracerScrollT[static_cast<std::size_t>(lineIndex)], 0.0f);
  // As the countdown falls, the offset grows from 0 and slides the visible window along the curve.
  // With scrollCurveTime 1, a visible share of 0.25 and s = 0.5, it is 0.375, so the curve is read
  // at 0.625 and 0.375.
  const float o = scrollCurveTime * (1.0f - s) * scrollCurveTime * (1.0f - textureVisiblePercentage);
  const float u0 = scrollCurve.Evaluate(textureVisiblePercentage + o);
  const float u1 = scrollCurve.Evaluate(o);
  // The curve is sampled only at the two ends, and the segments share the difference evenly.
  const float du = (u1 - u0) * inverseSegments;
  for (std::int32_t k = 0; k < tracerSegments; ++k) {
    SetUVsOnSegment(k + lineIndex * tracerSegments, u0 + du * static_cast<float>(k),
                    u0 + du * static_cast<float>(k + 1));
  }
}

void SharedBulletTracer::SetColoursOnLine(std::int32_t lineIndex) {
  // Goes from 0 up to fadeCurveTime as the countdown falls, and stays there if scrolling outlasts
  // the fade.
  const float t = fadeCurveTime * (1.0f - std::max(tracerFadeT[static_cast<std::size_t>(lineIndex)], 0.0f));
  const float alpha = fadeCurve.Evaluate(static_cast<float>(fadeCurve.length()) * t);
  const engine::Color colour{white.r, white.g, white.b, alpha};
  for (std::int32_t k = 0; k < tracerSegments; ++k) SetColoursOnSegment(k + lineIndex * tracerSegments, colour);
}

void SharedBulletTracer::DiscardTracer(std::int32_t index) {
  // The line keeps its size; the slot's segments just collapse onto one distant point.
  for (std::int32_t k = 0; k < tracerSegments; ++k) SetPointsOnSegment(k + index * tracerSegments, farAway, farAway);
}

void SharedBulletTracer::UpdateTracer(std::int32_t lineIndex) {
  const auto i = static_cast<std::size_t>(lineIndex);
  const float dt = engine::Time::deltaTime();
  tracerT[i] -= updateSpeed * dt;
  tracerScrollT[i] -= scrollSpeed * dt;
  tracerFadeT[i] -= fadeSpeed * dt;
  // A countdown at exactly 0 is still drawn this time, and the `<= 0` test in Update parks it
  // later.
  if (tracerT[i] < 0.0f) {
    DiscardTracer(lineIndex);
    return;
  }
  // IsSet tells that an anchor was assigned, Live whether it still exists. Once it is gone or
  // inactive the reference is dropped, and the tracer finishes from its last start point.
  if (startAnchor[i].IsSet()) {
    const BulletTracerAnchor* anchor = Live(startAnchor[i]);
    if (anchor && anchor->AnchorActive()) {
      SetPointsOnLine(anchor->transform()->position(), end[i], lineIndex);
    } else {
      startAnchor[i] = nullptr;
    }
  }
  SetUVsOnLine(lineIndex);
  SetColoursOnLine(lineIndex);
}

void SharedBulletTracer::Update() {
  engine::GameObject* line = LineObject();
  if (!line || !line->activeSelf()) return;
  std::int32_t slot = lastTracerIndex;
  do {
    if (tracerT[static_cast<std::size_t>(slot)] <= 0.0f) {
      // A slot that ran out without an update (spawned already spent) is parked here, so that it
      // is never drawn later.
      DiscardTracer(slot);
      // When the newest slot itself is spent, the whole line is switched off until the next spawn.
      // A spent slot further back only ends the walk.
      if (slot == lastTracerIndex) {
        line->SetActive(false);
        return;
      }
      break;
    }
    UpdateTracer(slot);
    // Steps backwards around the ring: with 8 slots and the newest at 2, the order is 2, 1, 0, 7
    // and down to 3.
    slot = slot == 0 ? maxTracers - 1 : slot - 1;
  } while (slot != lastTracerIndex);
  // Submitted after the walk, so one call of each kind covers all the slots changed in this frame.
  vectorLine_->Draw3D();
  vectorLine_->UploadColors();
  vectorLine_->UploadUVs();
}

void RegisterSharedBulletTracerClass() {
  using S = SharedBulletTracer;
  engine::ClassDB::Class<S, engine::Behaviour>("SharedBulletTracer")
      .Field("lineWidth", &S::lineWidth)
      .Field("textureVisiblePercentage", &S::textureVisiblePercentage)
      .Field("tracerScrollTime", &S::tracerScrollTime)
      .Field("scrollCurve", &S::scrollCurve)
      .Field("tracerFadeTime", &S::tracerFadeTime)
      .Field("fadeCurve", &S::fadeCurve)
      .Field("lineMaterial", &S::lineMaterial)
      .Field("maxTracers", &S::maxTracers)
      .Field("tracerSegments", &S::tracerSegments)
      .Method("Initialise", &S::Initialise)
      .Method("OnPostLoad", &S::OnPostLoad);
}

}  // namespace game
