/*
 * Registers the lens flare's three values with the class database under their names; the component
 * adds no logic here.
 */
#include "engine/render/lens_flare.h"

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"

namespace engine {

void RegisterLensFlareClass() {
  ClassDB::Class<LensFlare, Behaviour>("LensFlare")
      .Field("brightness", &LensFlare::brightness)
      .Field("color", &LensFlare::color)
      .Field("fadeSpeed", &LensFlare::fadeSpeed);
}

}  // namespace engine
