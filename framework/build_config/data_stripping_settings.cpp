/*
 * Puts the nine stripping switches back to true through one file-scope engine::ResetOnWorld
 * object, the same values the header gives them.
 */
#include "framework/build_config/data_stripping_settings.h"

#include "engine/core/static_state.h"

namespace game {
namespace {

// A switch added to the header needs its own line here, or a changed value outlives the reset.
const engine::ResetOnWorld kReset([] {
  DataStrippingSettings::dataStrippingEnabled = true;
  DataStrippingSettings::iOSDataStrippingEnabled = true;
  DataStrippingSettings::androidDataStrippingEnabled = true;
  DataStrippingSettings::amazonDataStrippingEnabled = true;
  DataStrippingSettings::flashDataStrippingEnabled = true;
  DataStrippingSettings::webDataStrippingEnabled = true;
  DataStrippingSettings::metroDataStrippingEnabled = true;
  DataStrippingSettings::wp8DataStrippingEnabled = true;
  DataStrippingSettings::standaloneDataStrippingEnabled = true;
});

}  // namespace
}  // namespace game
