/*
 * Keeps the fog and ambient light values in one process-wide record that the getters copy from and
 * the setters overwrite through Current(). Values are stored as given, without range checks. Each
 * setter touches one field, so changing the fog mode leaves density and distances as they were.
 */
#include "engine/render/render_settings.h"

#include "engine/core/static_state.h"

namespace engine {
namespace {

struct Settings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

// The first access builds the record and then the reset hook. The hook assigns a fresh Settings,
// so the initialisers above are the one place where the defaults are written.
Settings& Current() {
  static Settings settings;
  static ResetOnWorld reset([] { settings = Settings{}; });
  return settings;
}

}  // namespace

bool RenderSettings::fog() { return Current().fog; }
void RenderSettings::SetFog(bool on) { Current().fog = on; }
Color RenderSettings::fogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Current().fogColor = color; }
FogMode RenderSettings::fogMode() { return Current().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { Current().fogMode = mode; }
float RenderSettings::fogDensity() { return Current().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Current().fogDensity = density; }
float RenderSettings::fogStartDistance() { return Current().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float distance) { Current().fogStartDistance = distance; }
float RenderSettings::fogEndDistance() { return Current().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float distance) { Current().fogEndDistance = distance; }
Color RenderSettings::ambientLight() { return Current().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { Current().ambientLight = color; }

}  // namespace engine
