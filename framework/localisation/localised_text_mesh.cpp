/*
 * Looks up the text of `stringID` and writes it to the mesh. The text is a snapshot, so a change
 * of language shows only after another Translate().
 */
#include "framework/localisation/localised_text_mesh.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "framework/localisation/localisation_manager.h"

namespace game {

void LocalisedTextMesh::Translate() {
  // Looked up when the reference is empty, then kept for later calls.
  if (!textMesh) textMesh = GetComponent<engine::TextMesh>();
  if (engine::TextMesh* mesh = textMesh.Get()) mesh->text = LocalisationManager::GetLocalisedString(stringID);
}

void RegisterLocalisedTextMeshClass() {
  engine::ClassDB::Class<LocalisedTextMesh, engine::Behaviour>("LocalisedTextMesh")
      .Field("stringID", &LocalisedTextMesh::stringID)
      .Field("textMesh", &LocalisedTextMesh::textMesh)
      .Method("Translate", &LocalisedTextMesh::Translate);
}

}  // namespace game
