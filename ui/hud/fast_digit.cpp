/*
 * Keeps the visible glyph in step with displayNumber: SetDisplayNumber hides the mesh of the old
 * value, then shows that of the new one. Both steps go through MeshAt, which turns an index
 * without a mesh into null, and RendererOf, which remembers the renderer found for each mesh.
 */
#include "ui/hud/fast_digit.h"

#include <cstddef>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/constants.h"

namespace game {

void FastDigit::Awake() {
  disabledLayer = gameObject()->world().NameToLayer(Constants::Layers::Disabled);
  if (disabledLayer < 0) {
    engine::Log::Warning("FastDigit.Awake(): there is no layer \"{}\"; \"{}\" hides its digits by their renderers only",
                         Constants::Layers::Disabled, gameObject()->name());
  }
  // The glyphs start hidden, whatever the scene left visible. displayNumber is not changed, so its
  // digit appears only with the next SetDisplayNumber.
  for (std::size_t d = 0; d < digits.size(); ++d) HideDigit(static_cast<int>(d));
}

void FastDigit::SetDisplayNumber(int value) {
  // The digit shown already is shown again only, not switched off and on.
  if (value != displayNumber) HideDigit(displayNumber);
  ShowDigit(value);
  displayNumber = value;
}

void FastDigit::Hide() { HideDigit(displayNumber); }

engine::TextMesh* FastDigit::MeshAt(int index) const {
  // The index is a displayed value, not a checked slot. With ten meshes, SetDisplayNumber(12)
  // hides the old digit, shows nothing and stores 12; the next hide then finds no mesh and does
  // nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= digits.size()) return nullptr;
  return digits[static_cast<std::size_t>(index)].Get();
}

engine::Renderer* FastDigit::RendererOf(int index, engine::TextMesh& mesh) {
  // Callers pass an index that MeshAt has accepted, so after this resize it is within renderers_
  // too.
  if (renderers_.size() != digits.size()) renderers_.resize(digits.size());
  CachedRenderer& cached = renderers_[static_cast<std::size_t>(index)];
  engine::Renderer* renderer = cached.renderer.Get();
  // Searched again when the renderer has died or the slot now holds another mesh. A mesh without a
  // renderer is searched on each call.
  if (!renderer || cached.mesh != mesh.GetObjectId()) {
    renderer = mesh.gameObject()->GetComponent<engine::Renderer>();
    cached = {mesh.GetObjectId(), engine::Ref<engine::Renderer>(renderer)};
  }
  return renderer;
}

void FastDigit::ShowDigit(int index) {
  engine::TextMesh* mesh = MeshAt(index);
  if (!mesh) return;
  if (engine::Renderer* renderer = RendererOf(index, *mesh)) renderer->SetEnabled(true);
  // The layer is read at the moment of showing, so a later change of this object's layer reaches
  // the glyph only when it is next shown.
  mesh->gameObject()->SetLayer(gameObject()->layer());
}

void FastDigit::HideDigit(int index) {
  engine::TextMesh* mesh = MeshAt(index);
  if (!mesh) return;
  if (engine::Renderer* renderer = RendererOf(index, *mesh)) renderer->SetEnabled(false);
  if (disabledLayer >= 0) mesh->gameObject()->SetLayer(disabledLayer);
}

void RegisterFastDigitClass() {
  engine::ClassDB::Class<FastDigit, engine::Behaviour>("FastDigit")
      .Field("digits", &FastDigit::digits)
      .Field("disabledLayer", &FastDigit::disabledLayer)
      .Field("displayNumber", &FastDigit::displayNumber);
}

}  // namespace game
