/*
 * Lets an event switch on one component chosen in the scene, through a method registered by name;
 * with no component set, the call does nothing.
 */
#include "framework/scene_behaviours/activate_script.h"

#include "engine/core/class_db.h"

namespace game {

void ActivateScript::ActivateAttachedScript() {
  if (engine::Behaviour* target = activateMe.Get()) target->SetEnabled(true);
}

void RegisterActivateScriptClass() {
  engine::ClassDB::Class<ActivateScript, engine::Behaviour>("ActivateScript")
      .Field("activateMe", &ActivateScript::activateMe)
      .Method("ActivateAttachedScript", &ActivateScript::ActivateAttachedScript);
}

}  // namespace game
