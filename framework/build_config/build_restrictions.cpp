/*
 * Fits an object to the running build. On Awake, FirstRun collects the build's four values into
 * one record and passes it to ApplySpecifics, which first decides whether the object stays and
 * then applies scale, position, font and text. Each of these steps tests the record against its
 * own list, and where nothing matches the object keeps what the scene gave it. ApplyMaterial
 * stands outside this path and has to be called separately.
 */
#include "framework/build_config/build_restrictions.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/services/platform.h"
#include "framework/build_config/contents.h"
#include "framework/build_config/debug_configs.h"
#include "framework/build_config/platforms.h"
#include "framework/build_config/qualities.h"

namespace game {
namespace {

// The first entry whose restrictions the record does not exclude, or null.
template <typename Entry>
const Entry* FirstMatch(const std::vector<Entry>& entries, const Restrictions& record) {
  // List order is priority: specific entries must stand before general ones, since later matches
  // are not looked at.
  for (const Entry& e : entries) {
    // The pointer leads into the caller's vector and holds only as long as that is not changed.
    if (e.restrictions.Available(record)) return &e;
  }
  return nullptr;
}

}  // namespace

Restrictions BuildRestrictions::CurrentBuild() {
  return Restrictions{Platforms::platform(), Contents::content(), Qualities::quality(), DebugConfigs::debugConfig()};
}

void BuildRestrictions::FirstRun() {
  Init();
  // Built before the early return, so the four accessors are read even when the component then
  // does nothing.
  const Restrictions record = CurrentBuild();
  if (buildTimeOnlyRestrict) return;
  ApplySpecifics(record);
}

void BuildRestrictions::ApplySpecifics(const Restrictions& restriction, bool applyRestrictions) {
  // A removed object gets no further changes. When applyRestrictions is false, the removal test is
  // not even run.
  if (applyRestrictions && ApplyRestrictPlatform(restriction)) return;
  ApplyLocalScale(restriction);
  ApplyLocalPosition(restriction);
  ApplyFont(restriction);
  ApplyTextMeshText(restriction);
}

bool BuildRestrictions::ApplyRestrictPlatform(const Restrictions& restriction) {
  // An empty list means no rule at all. Without this line, IncludeIn with no entries would match
  // nothing and remove the object from every build.
  if (restrictions.empty()) return false;
  // One matching entry is enough; the entries are alternatives, not conditions that must all hold.
  const bool matches = std::any_of(restrictions.begin(), restrictions.end(),
                                   [&](const Restrictions& r) { return r.Available(restriction); });
  // With one entry matching the build, IncludeIn keeps the object and ExcludeFrom removes it; with
  // no match, it is the other way round.
  const bool remove = matches ? buildRestrictionType == RestrictionType::ExcludeFrom
                              : buildRestrictionType == RestrictionType::IncludeIn;
  if (!remove) return false;
  engine::GameObject* object = gameObject();
  // Deactivation happens in every case, so the object is switched off even where the next line
  // does not destroy it.
  object->SetActive(false);
  // Outside the editor the object is always destroyed; inside it, only when neverDestroyImmeditely
  // is set.
  if (!engine::Platform::isEditor() || neverDestroyImmeditely) object->world().Destroy(object);
  return true;
}

void BuildRestrictions::ApplyLocalScale(const Restrictions& restriction) {
  // Replaces the local scale outright; it is not multiplied with the one from the scene.
  if (const auto* e = FirstMatch(localScalePerRestriction, restriction)) transform()->SetLocalScale(e->localScale);
}

void BuildRestrictions::ApplyLocalPosition(const Restrictions& restriction) {
  if (const auto* e = FirstMatch(localPositionPerRestriction, restriction)) {
    transform()->SetLocalPosition(e->localPosition);
  }
}

void BuildRestrictions::ApplyFont(const Restrictions& restriction) {
  const auto* e = FirstMatch(fontPerRestriction, restriction);
  if (!e) return;
  // Font and material come from the same entry, so they change together. Each component is looked
  // up on its own, and an object that has just one of them gets just that half.
  if (auto* text = GetComponent<engine::TextMesh>()) text->font = e->font;
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(e->mat.Get());
}

void BuildRestrictions::ApplyTextMeshText(const Restrictions& restriction) {
  const auto* e = FirstMatch(textMeshTextPerPlatform, restriction);
  if (!e) return;
  // An entry with an empty string still counts as a match and clears the text.
  if (auto* text = GetComponent<engine::TextMesh>()) text->text = e->text;
}

void BuildRestrictions::ApplyMaterial(const Restrictions& restriction) {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  // Unlike the other steps this does not stop at the first match: if the first and third entries
  // match, the renderer ends with the third's materials.
  for (const MaterialPerRestriction& e : materialPerRestriction) {
    // The whole material list is replaced, not merged. Entries without materials are skipped, so a
    // match cannot leave the renderer with none.
    if (!e.mat.empty() && e.restrictions.Available(restriction)) renderer->sharedMaterials = e.mat;
  }
}

void RegisterBuildRestrictionsClass() {
  using engine::ClassDB;
  using BR = BuildRestrictions;
  // The nested types are registered under names prefixed with the class, followed by the class
  // whose fields hold them.
  ClassDB::Enum<BR::RestrictionType>(
      "BuildRestrictions.RestrictionType",
      {{"IncludeIn", BR::RestrictionType::IncludeIn}, {"ExcludeFrom", BR::RestrictionType::ExcludeFrom}});
  ClassDB::Record<BR::MaterialPerRestriction>("BuildRestrictions.MaterialPerRestriction")
      .Field("restrictions", &BR::MaterialPerRestriction::restrictions)
      .Field("mat", &BR::MaterialPerRestriction::mat);
  ClassDB::Record<BR::LocalScalePerRestriction>("BuildRestrictions.LocalScalePerRestriction")
      .Field("restrictions", &BR::LocalScalePerRestriction::restrictions)
      .Field("localScale", &BR::LocalScalePerRestriction::localScale);
  ClassDB::Record<BR::LocalScalePerAspectRatio>("BuildRestrictions.LocalScalePerAspectRatio")
      .Field("aspectRatio", &BR::LocalScalePerAspectRatio::aspectRatio)
      .Field("localScale", &BR::LocalScalePerAspectRatio::localScale);
  ClassDB::Record<BR::LocalPositionPerRestriction>("BuildRestrictions.LocalPositionPerRestriction")
      .Field("restrictions", &BR::LocalPositionPerRestriction::restrictions)
      .Field("localPosition", &BR::LocalPositionPerRestriction::localPosition);
  ClassDB::Record<BR::LocalPositionPerAspectRatio>("BuildRestrictions.LocalPositionPerAspectRatio")
      .Field("aspectRatio", &BR::LocalPositionPerAspectRatio::aspectRatio)
      .Field("localPosition", &BR::LocalPositionPerAspectRatio::localPosition);
  ClassDB::Record<BR::FontPerRestriction>("BuildRestrictions.FontPerRestriction")
      .Field("restrictions", &BR::FontPerRestriction::restrictions)
      .Field("font", &BR::FontPerRestriction::font)
      .Field("mat", &BR::FontPerRestriction::mat);
  ClassDB::Record<BR::TextMeshTextPerRestriction>("BuildRestrictions.TextMeshTextPerRestriction")
      .Field("restrictions", &BR::TextMeshTextPerRestriction::restrictions)
      .Field("text", &BR::TextMeshTextPerRestriction::text);
  // The strings are independent of the member names: renaming a member does not change its
  // registered name.
  ClassDB::Class<BR, engine::Behaviour>("BuildRestrictions")
      .Field("restrictions", &BR::restrictions)
      .Field("buildRestrictionType", &BR::buildRestrictionType)
      .Field("debug", &BR::debug)
      .Field("neverDestroyImmeditely", &BR::neverDestroyImmeditely)
      .Field("buildTimeOnlyRestrict", &BR::buildTimeOnlyRestrict)
      .Field("materialPerRestriction", &BR::materialPerRestriction)
      .Field("localScalePerRestriction", &BR::localScalePerRestriction)
      .Field("localScalePerAspectRatio", &BR::localScalePerAspectRatio)
      .Field("localPositionPerRestriction", &BR::localPositionPerRestriction)
      .Field("localPositionPerAspectRatio", &BR::localPositionPerAspectRatio)
      .Field("fontPerRestriction", &BR::fontPerRestriction)
      .Field("textMeshTextPerPlatform", &BR::textMeshTextPerPlatform);
}

}  // namespace game
