#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Material;
class SegmentLine;
}  // namespace engine

namespace game {

class BulletTracerAnchor;

// One tracer style: a ring of tracer slots in a single segment line, so that every tracer of the
// style is one batch. Each tracer scrolls its texture along itself and fades out; the next spawn
// takes the slot after the newest, reusing the oldest when the ring is full.
class SharedBulletTracer final : public engine::Behaviour {
 public:
  // Scene data.
  float lineWidth = 50.0f;
  float textureVisiblePercentage = 0.25f;
  float tracerScrollTime = 0.1f;
  engine::AnimationCurve scrollCurve;
  float tracerFadeTime = 1.0f;
  engine::AnimationCurve fadeCurve;
  engine::Ref<engine::Material> lineMaterial;
  std::int32_t maxTracers = 15;
  std::int32_t tracerSegments = 10;

  float updateSpeed = 1.0f;
  float scrollSpeed = 1.0f;
  float fadeSpeed = 1.0f;
  std::vector<float> tracerT;
  std::vector<float> tracerScrollT;
  std::vector<float> tracerFadeT;
  std::vector<engine::Ref<BulletTracerAnchor>> startAnchor;
  std::vector<engine::Vector3> start;
  std::vector<engine::Vector3> end;
  std::int32_t lastTracerIndex = 0;
  engine::Vector2 uvLeft{0.0f, 0.0f};
  engine::Vector2 uvRight{0.0f, 1.0f};
  engine::Vector3 farAway{-1000.0f, -1000.0f, -1000.0f};
  float tracerLifeTime = 0.0f;
  engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  float inverseSegments = 1.0f;
  float scrollCurveTime = 1.0f;
  float fadeCurveTime = 1.0f;

  SharedBulletTracer();
  ~SharedBulletTracer() override;

  // The single line of the style; null before creation.
  [[nodiscard]] engine::SegmentLine* vectorLine() const { return vectorLine_.get(); }

  void SpawnTracer(engine::Vector3 from, engine::Vector3 to, float timeSinceShot);
  void SpawnTracer(BulletTracerAnchor* anchor, engine::Vector3 to, float timeSinceShot);
  void SpawnTracer(std::int32_t lineIndex, engine::Vector3 from, engine::Vector3 to, float timeSinceShot);
  void SetPointsOnLine(engine::Vector3 from, engine::Vector3 to, std::int32_t lineIndex);
  void SetUVsOnLine(std::int32_t lineIndex);
  void SetColoursOnLine(std::int32_t lineIndex);
  void SetPointsOnSegment(std::int32_t segment, engine::Vector3 from, engine::Vector3 to);
  void SetUVsOnSegment(std::int32_t segment, float u0, float u1);
  void SetColoursOnSegment(std::int32_t segment, const engine::Color& colour);
  void UpdateTracer(std::int32_t lineIndex);
  void DiscardTracer(std::int32_t index);
  void Initialise();
  void OnPostLoad();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] engine::GameObject* LineObject() const;
  [[nodiscard]] std::int32_t NextSlot() const;
  std::unique_ptr<engine::SegmentLine> vectorLine_;
};

void RegisterSharedBulletTracerClass();

}  // namespace game
