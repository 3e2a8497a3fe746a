/*
 * Registers the light type names and the light's values with the class database; no lighting is
 * computed here.
 */
#include "engine/render/light.h"

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"

namespace engine {

void RegisterLightClass() {
  // The enum goes in ahead of the class, whose type field holds one of these four values.
  ClassDB::Enum<LightType>("LightType", {{"Spot", LightType::Spot},
                                         {"Directional", LightType::Directional},
                                         {"Point", LightType::Point},
                                         {"Area", LightType::Area}});
  ClassDB::Class<Light, Behaviour>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("cullingMask", &Light::cullingMask);
}

}  // namespace engine
