/*
 * Registers the width-guide component in the class database under a string name, binding both
 * fields through member pointers.
 */
#include "ui/text/text_mesh_extra.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterTextMeshExtraClass() {
  engine::ClassDB::Class<TextMeshExtra, engine::Behaviour>("TextMeshExtra")
      .Field("lineWidth", &TextMeshExtra::lineWidth)
      .Field("useLineWidth", &TextMeshExtra::useLineWidth);
}

}  // namespace game
