/*
 * Registers Texture2D under its base Texture, with no fields of its own.
 */
#include "engine/render/texture_2d.h"

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"

namespace engine {

void RegisterTexture2DClass() { ClassDB::Class<Texture2D, Texture>("Texture2D"); }

}  // namespace engine
