/*
 * Fills a UI touch record from an input record, a camera and a hit point, and registers the two
 * added fields with the class database on top of InputData's.
 */
#include "ui/elements/ui_element_input_data.h"

#include "engine/core/class_db.h"
#include "engine/render/camera.h"

namespace game {

void UIElementInputData::Initialise(const InputData& input, engine::Camera* camera, const engine::Vector3& point) {
  InputData::Initialise(input);
  cam = engine::Ref<engine::Camera>(camera);
  worldPoint = point;
}

void RegisterUIElementInputDataRecord() {
  engine::ClassDB::Class<UIElementInputData, InputData>("UIElementInputData")
      .Field("cam", &UIElementInputData::cam)
      .Field("worldPoint", &UIElementInputData::worldPoint);
}

}  // namespace game
