#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/aabb.h"
#include "engine/render/text_layout.h"

namespace engine {
class Mesh;
class MeshFilter;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

// A nine-slice background mesh that stretches around the bounds of its content (usually a text):
// fixed-size caps around a stretched centre, size limits per axis with an anchor that keeps one
// side in place, and an optional speech-bubble tag on the bottom edge. One dynamic mesh of 16
// vertices is rewritten in place at every refit.
class StretchyBubbleBackground final : public engine::Behaviour {
 public:
  enum class AnchorType : std::int32_t { AnchorToContent = 0, AnchorOnBackground = 1 };
  enum class SpeechBubbleTagPosition : std::int32_t { Right = 0, Left = 1, Center = 2 };

  static constexpr int kVertexCount = 16;
  static constexpr int kIndexCount = 54;

  // Scene data.
  engine::Ref<engine::Transform> content;
  bool clampPadding = false;
  engine::Vector3 padding{0.0f};  // divided by the bubble's local scale
  engine::Vector3 offset{0.0f};
  engine::Vector3 maxDimensions{-1.0f};  // a negative axis has no limit
  engine::Vector3 minDimensions{-1.0f};
  engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
  AnchorType anchorType = AnchorType::AnchorToContent;
  bool includeContentPivotX = false;
  bool includeContentPivotY = false;
  float topCapHeight = 1.0f;
  float bottomCapHeight = 1.0f;
  float leftCapWidth = 1.0f;
  float rightCapWidth = 1.0f;
  float topUV = 0.0f;
  float bottomUV = 1.0f;
  float leftUV = 0.0f;
  float rightUV = 1.0f;
  float topCapUVEnd = 0.333f;
  float bottomCapUVStart = 0.666f;
  float leftCapUVEnd = 0.333f;
  float rightCapUVStart = 0.666f;
  float speechBubbleTagScale = 1.0f;
  engine::Vector3 speechBubbleTagOffset{0.0f};
  bool makeBubbleFitContent = false;
  bool makeBubbleFitContentInEditMode = false;
  bool includeColliders = true;
  // Counts content on the layer "Disabled" too (the bounds helper never counts inactive objects).
  bool includeDisabled = false;
  bool fitContentOnStart = false;
  engine::Ref<engine::Renderer> speechBubbleTagRenderer;
  bool speechBubbleTag = false;
  SpeechBubbleTagPosition speechBubbleTagPosition = SpeechBubbleTagPosition::Right;
  SpeechBubbleTagPosition speechBubbleTagDirection = SpeechBubbleTagPosition::Left;

  // State.
  engine::Aabb contentBounds;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::Mesh> mesh;
  // Rows from the top, columns from the left: index = 4 x row + column.
  std::array<engine::Vector3, kVertexCount> verticies{};
  std::array<engine::Vector2, kVertexCount> uv{};
  std::array<engine::Vector2, kVertexCount> uv2{};
  std::array<int, kIndexCount> triangles{};
  bool initialised = false;

  void MakeBubbleFitContent();
  void MakeBubbleFitContent(const engine::Vector3& max, const engine::Vector3& min);
  // The content's world bounds measured turned into the bubble's axes, padded, limited per axis
  // with the anchored side kept in place.
  engine::Aabb CalculateContentBounds(const engine::Vector3& max, const engine::Vector3& min);
  void SetVerticies(const engine::Vector3& centerSize);
  void SetUVs();
  void SetUV2(const engine::Vector3& size);
  // The own mesh filter, else the first one among the children; found on first use.
  engine::MeshFilter* MeshFilter();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void BuildMesh();
};

void RegisterStretchyBubbleBackgroundClass();

}  // namespace game
