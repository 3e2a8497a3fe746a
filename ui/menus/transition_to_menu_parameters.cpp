/*
 * Describes TransitionToMenuParameters to the engine's class database field by field; a member
 * left out of this list would not be known there under a name.
 */
#include "ui/menus/transition_to_menu_parameters.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterTransitionToMenuParametersRecord() {
  engine::ClassDB::Record<TransitionToMenuParameters>("TransitionToMenuParameters")
      .Field("menuName", &TransitionToMenuParameters::menuName)
      .Field("transitionType", &TransitionToMenuParameters::transitionType)
      .Field("stackOption", &TransitionToMenuParameters::stackOption)
      .Field("transitionOption", &TransitionToMenuParameters::transitionOption);
}

}  // namespace game
