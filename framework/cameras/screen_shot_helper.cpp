/*
 * Makes the screenshot settings known to the class table: first the width and height record, then
 * the component whose list is made of such records.
 */
#include "framework/cameras/screen_shot_helper.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterScreenShotHelperClass() {
  engine::ClassDB::Record<ScreenShotHelper::Resolutions>("ScreenShotHelper.Resolutions")
      .Field("width", &ScreenShotHelper::Resolutions::width)
      .Field("height", &ScreenShotHelper::Resolutions::height);
  // The strings repeat the member names exactly, including baseCaputerResolutions; renaming a
  // member means deciding what its string should be.
  engine::ClassDB::Class<ScreenShotHelper, engine::Behaviour>("ScreenShotHelper")
      .Field("baseCaputerResolutions", &ScreenShotHelper::baseCaputerResolutions)
      .Field("superSizes", &ScreenShotHelper::superSizes)
      .Field("qualitySettings", &ScreenShotHelper::qualitySettings)
      .Field("uiCameras", &ScreenShotHelper::uiCameras)
      .Field("realTimeUpdater", &ScreenShotHelper::realTimeUpdater);
}

}  // namespace game
