/*
 * Hands out a float kept in the preference store only when it can serve as a volume; otherwise the
 * caller's variable keeps what it held.
 */
#include "framework/audio/stored_volume.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/preference_store.h"

namespace game {

bool ReadStoredVolume(std::string_view caller, std::string_view key, float* out) {
  const engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  if (!prefs.HasKey(key)) return false;
  const float stored = prefs.GetFloat(key, 1.0f);
  // NaN would pass both range comparisons, hence the separate finiteness test. Exactly 0 and 1 are
  // accepted.
  if (!std::isfinite(stored) || stored < 0.0f || stored > 1.0f) {
    engine::Log::Warning("{}: the stored \"{}\" of {} is no volume from 0 to 1; it is not applied", caller, key, stored);
    return false;
  }
  *out = stored;
  return true;
}

}  // namespace game
