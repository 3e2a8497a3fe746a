/*
 * Fits a nine-slice mesh around the content's bounds. Each refit goes through
 * MakeBubbleFitContent: CalculateContentBounds measures, pads and limits the box, then the bubble
 * or the content is moved, and the positions and both UV sets are rewritten for the new size. The
 * index list is written once in BuildMesh and stays valid because the layout of 4 rows by 4
 * columns never changes. BuildMesh runs from Awake, or from LateUpdate if it has not run by then.
 */
#include "ui/text/stretchy_bubble_background.h"

#include <algorithm>
#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "framework/utilities/game_object_extensions.h"

namespace game {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A division that gives 0 for a zero divisor (a flattened axis has no room).
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// How far the kept side lies from the centre, in box sizes: left anchors keep the left edge, upper
// anchors the top one.
float AnchorFactorX(engine::TextAnchor anchor) {
  switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft: return 0.5f;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight: return -0.5f;
    default: return 0.0f;
  }
}

// The signs are opposite to those in AnchorFactorX because y grows upwards: for a top anchor, half
// of any lost height is added to the centre, which leaves the top edge where it was.
float AnchorFactorY(engine::TextAnchor anchor) {
  switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::UpperRight: return -0.5f;
    case engine::TextAnchor::LowerLeft:
    case engine::TextAnchor::LowerCenter:
    case engine::TextAnchor::LowerRight: return 0.5f;
    default: return 0.0f;
  }
}

// A non-negative maximum is first raised to the minimum; negative limits are no limits.
float ClampAxis(float size, float max, float min) {
  // With size 3, max 1 and min 2 the maximum counts as 2 and the result is 2, so the minimum wins
  // over a smaller maximum.
  if (max >= 0.0f) size = std::min(size, std::max(max, min));
  if (min >= 0.0f) size = std::max(size, min);
  return size;
}

}  // namespace

void StretchyBubbleBackground::Awake() {
  if (!initialised) BuildMesh();
}

void StretchyBubbleBackground::Start() {
  if (fitContentOnStart) MakeBubbleFitContent(maxDimensions, minDimensions);
}

// The running game is always playing, so the edit-mode refit never applies.
void StretchyBubbleBackground::LateUpdate() {
  if (!makeBubbleFitContent) return;
  if (!initialised) BuildMesh();
  MakeBubbleFitContent(maxDimensions, minDimensions);
}

// Creates the mesh and fills it at unit size, so it has a shape before the first refit. AdoptAsset
// takes over the owning pointer; this class keeps only a Ref, which the later writers check before
// use.
void StretchyBubbleBackground::BuildMesh() {
  initialised = true;
  auto owned = std::make_unique<engine::Mesh>(gameObject()->name() + " Bubble");
  owned->MarkDynamic();
  engine::Mesh* built = gameObject()->world().AdoptAsset(std::move(owned));
  mesh = built;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Each cell is two triangles sharing the edge from v + 1 to v + 4. The middle cell (r = 1, c
      // = 1) has v = 5 and at = 24 and gives 5, 6, 9 and 9, 6, 10.
      const int v = 4 * r + c;
      const int at = 6 * (3 * r + c);
      triangles[at] = v;
      triangles[at + 1] = v + 1;
      triangles[at + 2] = v + 4;
      triangles[at + 3] = v + 4;
      triangles[at + 4] = v + 1;
      triangles[at + 5] = v + 5;
    }
  }
  built->SetVertices(verticies);
  built->SetUV(uv);
  built->SetUV2(uv2);
  built->SetTriangles(triangles);
  if (engine::MeshFilter* filter = MeshFilter()) filter->SetMesh(built);
  SetVerticies(engine::Vector3(1.0f));
  SetUVs();
  SetUV2(engine::Vector3(1.0f));
}

// A filter assigned in the scene is kept; when nothing is found, the Ref stays empty and the next
// call searches again.
engine::MeshFilter* StretchyBubbleBackground::MeshFilter() {
  if (!meshFilter.Get()) {
    engine::MeshFilter* found = gameObject()->GetComponent<engine::MeshFilter>();
    if (!found) found = gameObject()->GetComponentInChildren<engine::MeshFilter>(true);
    meshFilter = found;
  }
  return meshFilter.Get();
}

void StretchyBubbleBackground::MakeBubbleFitContent() { MakeBubbleFitContent(maxDimensions, minDimensions); }

void StretchyBubbleBackground::MakeBubbleFitContent(const engine::Vector3& max, const engine::Vector3& min) {
  const engine::Aabb bounds = CalculateContentBounds(max, min);
  const engine::Vector3 target(bounds.center.x + offset.x, bounds.center.y + offset.y, bounds.max().z + offset.z);
  engine::Transform* self = transform();
  if (anchorType == AnchorType::AnchorToContent) {
    self->SetPosition(target);
  } else if (engine::Transform* c = content.Get()) {
    // Moving by the difference brings the centre of the content's box, offset included, onto the
    // bubble, while the bubble itself stays still.
    c->SetPosition(c->position() + (self->position() - target));
  }
  float tagX = target.x;
  if (speechBubbleTagPosition == SpeechBubbleTagPosition::Right) tagX = bounds.max().x;
  if (speechBubbleTagPosition == SpeechBubbleTagPosition::Left) tagX = bounds.min().x;
  const engine::Vector3 tagPoint(tagX, bounds.min().y, target.z);
  // The vertices are computed for this object's scale, so a filter on another object gets a
  // neutral local pose; a shift, rotation or scale of its own would distort the fit.
  if (engine::MeshFilter* filter = MeshFilter(); filter && filter->gameObject() != gameObject()) {
    engine::Transform* holder = filter->transform();
    holder->SetLocalPosition(engine::Vector3(0.0f));
    holder->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    holder->SetLocalScale(engine::Vector3(1.0f));
  }
  const engine::Vector3 size = bounds.size();
  SetVerticies(size);
  SetUVs();
  SetUV2(size);
  if (engine::Renderer* tag = speechBubbleTagRenderer.Get()) {
    tag->SetEnabled(speechBubbleTag);
    tag->transform()->SetPosition(tagPoint + speechBubbleTagOffset);
    const float mirror = speechBubbleTagDirection == SpeechBubbleTagPosition::Right ? -1.0f : 1.0f;
    tag->transform()->SetLocalScale(
        engine::Vector3(speechBubbleTagScale * mirror, speechBubbleTagScale, speechBubbleTagScale));
  }
}

engine::Aabb StretchyBubbleBackground::CalculateContentBounds(const engine::Vector3& max, const engine::Vector3& min) {
  engine::Transform* self = transform();
  // Without content the result is based on this box: the minimum size around the bubble's
  // position. Negative minimums give negative extents unless clampPadding raises them to 0.
  engine::Aabb bounds{self->position(), min * 0.5f};
  if (engine::Transform* c = content.Get()) {
    const engine::Quaternion kept = c->localRotation();
    // World bounds follow the world axes, so the content is turned by the inverse of the bubble's
    // rotation for the measurement; the saved local rotation goes back right after it.
    c->SetRotation(glm::inverse(self->rotation()) * c->rotation());
    bounds = GameObjectExtensions::CalculateBounds(c->gameObject(), engine::Space::World, 0.0f, includeColliders,
                                                   includeDisabled);
    const engine::Vector3 scale = self->localScale();
    const engine::Vector3 pad(SafeDivide(padding.x, scale.x), SafeDivide(padding.y, scale.y),
                              SafeDivide(padding.z, scale.z));
    // Extents are half sizes, so the padding counts on both sides: padding 0.2 at scale 2 adds 0.1
    // to each side and 0.2 to the width.
    bounds.extents += pad;
    c->SetLocalRotation(kept);
    const engine::Vector3 pivot = c->position();
    engine::Vector3 low = bounds.min();
    engine::Vector3 high = bounds.max();
    if (includeContentPivotX) {
      low.x = std::min(low.x, pivot.x);
      high.x = std::max(high.x, pivot.x);
    }
    if (includeContentPivotY) {
      low.y = std::min(low.y, pivot.y);
      high.y = std::max(high.y, pivot.y);
    }
    bounds = engine::Aabb::FromMinMax(low, high);
  }
  const engine::Vector3 measured = bounds.size();
  const engine::Vector3 clamped(ClampAxis(measured.x, max.x, min.x), ClampAxis(measured.y, max.y, min.y),
                                ClampAxis(measured.z, max.z, min.z));
  const float fx = AnchorFactorX(anchor);
  const float fy = AnchorFactorY(anchor);
  // Keeps the anchored edge fixed when a limit changes the size. Left anchor, centre 0, width 4
  // limited to 2: the centre becomes 0 - 2 + 1 = -1, so the left edge stays at -2. Depth has no
  // anchor and is limited around its centre.
  const engine::Vector3 centre(bounds.center.x - fx * measured.x + fx * clamped.x,
                               bounds.center.y - fy * measured.y + fy * clamped.y, bounds.center.z);
  engine::Aabb result{centre, clamped * 0.5f};
  if (clampPadding) result.extents = glm::max(result.extents, engine::Vector3(0.0f));
  contentBounds = result;
  return result;
}

void StretchyBubbleBackground::SetVerticies(const engine::Vector3& centerSize) {
  const engine::Vector3 scale = transform()->lossyScale();
  // Only the centre is divided by the world scale; the caps are in local units and grow with the
  // object. For width 4, scale 2 and caps of 1, x runs -2, -1, 1, 2, and the centre is 4 wide in
  // the world.
  const float cx = SafeDivide(centerSize.x / 2.0f, scale.x);
  const float cy = SafeDivide(centerSize.y / 2.0f, scale.y);
  const float xs[4] = {-cx - leftCapWidth, -cx, cx, cx + rightCapWidth};
  const float ys[4] = {cy + topCapHeight, cy, -cy, -cy - bottomCapHeight};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) verticies[4 * r + c] = engine::Vector3(xs[c], ys[r], 0.0f);
  }
  if (engine::Mesh* m = mesh.Get()) m->SetVertices(verticies);
}

void StretchyBubbleBackground::SetUVs() {
  const float du = rightUV - leftUV;
  const float dv = bottomUV - topUV;
  const float us[4] = {leftUV, leftUV + du * Clamp01(leftCapUVEnd), leftUV + du * Clamp01(rightCapUVStart), rightUV};
  // The top vertex row takes bottomUV and the bottom row topUV, so the defaults give 1, 0.666,
  // 0.333, 0 from the top down. The cap limits are fractions of the whole range, not absolute
  // coordinates.
  const float vs[4] = {bottomUV, topUV + dv * Clamp01(bottomCapUVStart), topUV + dv * Clamp01(topCapUVEnd), topUV};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) uv[4 * r + c] = engine::Vector2(us[c], vs[r]);
  }
  if (engine::Mesh* m = mesh.Get()) m->SetUV(uv);
}

// Spreads 0 to 1 over the mesh in proportion to the size: width 4 with caps of 1 gives 0, 0.25,
// 0.75, 1. Clamping covers caps larger than the size, and a zero size gives 0 for the inner
// columns or rows.
void StretchyBubbleBackground::SetUV2(const engine::Vector3& size) {
  const float w = size.x;
  const float h = size.y;
  const float us[4] = {0.0f, w != 0.0f ? Clamp01(leftCapWidth / w) : 0.0f,
                       w != 0.0f ? Clamp01((w - rightCapWidth) / w) : 0.0f, 1.0f};
  const float vs[4] = {1.0f, h != 0.0f ? Clamp01((h - bottomCapHeight) / h) : 0.0f,
                       h != 0.0f ? Clamp01(topCapHeight / h) : 0.0f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) uv2[4 * r + c] = engine::Vector2(us[c], vs[r]);
  }
  if (engine::Mesh* m = mesh.Get()) m->SetUV2(uv2);
}

void RegisterStretchyBubbleBackgroundClass() {
  using Bubble = StretchyBubbleBackground;
  engine::ClassDB::Enum<Bubble::AnchorType>("StretchyBubbleBackground.AnchorType",
                                            {{"AnchorToContent", Bubble::AnchorType::AnchorToContent},
                                             {"AnchorOnBackground", Bubble::AnchorType::AnchorOnBackground}});
  engine::ClassDB::Enum<Bubble::SpeechBubbleTagPosition>(
      "StretchyBubbleBackground.SpeechBubbleTagPosition", {{"Right", Bubble::SpeechBubbleTagPosition::Right},
                                                          {"Left", Bubble::SpeechBubbleTagPosition::Left},
                                                          {"Center", Bubble::SpeechBubbleTagPosition::Center}});
  // The cast on the method picks the overload without parameters, which takes its limits from the
  // fields; the bare name would be ambiguous.
  engine::ClassDB::Class<Bubble, engine::Behaviour>("StretchyBubbleBackground")
      .Field("content", &Bubble::content)
      .Field("clampPadding", &Bubble::clampPadding)
      .Field("padding", &Bubble::padding)
      .Field("offset", &Bubble::offset)
      .Field("maxDimensions", &Bubble::maxDimensions)
      .Field("minDimensions", &Bubble::minDimensions)
      .Field("anchor", &Bubble::anchor)
      .Field("anchorType", &Bubble::anchorType)
      .Field("includeContentPivotX", &Bubble::includeContentPivotX)
      .Field("includeContentPivotY", &Bubble::includeContentPivotY)
      .Field("topCapHeight", &Bubble::topCapHeight)
      .Field("bottomCapHeight", &Bubble::bottomCapHeight)
      .Field("leftCapWidth", &Bubble::leftCapWidth)
      .Field("rightCapWidth", &Bubble::rightCapWidth)
      .Field("topUV", &Bubble::topUV)
      .Field("bottomUV", &Bubble::bottomUV)
      .Field("leftUV", &Bubble::leftUV)
      .Field("rightUV", &Bubble::rightUV)
      .Field("topCapUVEnd", &Bubble::topCapUVEnd)
      .Field("bottomCapUVStart", &Bubble::bottomCapUVStart)
      .Field("leftCapUVEnd", &Bubble::leftCapUVEnd)
      .Field("rightCapUVStart", &Bubble::rightCapUVStart)
      .Field("speechBubbleTagScale", &Bubble::speechBubbleTagScale)
      .Field("speechBubbleTagOffset", &Bubble::speechBubbleTagOffset)
      .Field("makeBubbleFitContent", &Bubble::makeBubbleFitContent)
      .Field("makeBubbleFitContentInEditMode", &Bubble::makeBubbleFitContentInEditMode)
      .Field("includeColliders", &Bubble::includeColliders)
      .Field("includeDisabled", &Bubble::includeDisabled)
      .Field("fitContentOnStart", &Bubble::fitContentOnStart)
      .Field("meshFilter", &Bubble::meshFilter)
      .Field("speechBubbleTagRenderer", &Bubble::speechBubbleTagRenderer)
      .Field("speechBubbleTag", &Bubble::speechBubbleTag)
      .Field("speechBubbleTagPosition", &Bubble::speechBubbleTagPosition)
      .Field("speechBubbleTagDirection", &Bubble::speechBubbleTagDirection)
      .Method("MakeBubbleFitContent", static_cast<void (Bubble::*)()>(&Bubble::MakeBubbleFitContent));
}

}  // namespace game
