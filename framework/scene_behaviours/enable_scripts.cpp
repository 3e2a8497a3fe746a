/*
 * Does all its work in one pass over the list in Start, skipping entries that are not live.
 */
#include "framework/scene_behaviours/enable_scripts.h"

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"

namespace game {

void EnableScripts::Start() {
  for (const engine::Ref<engine::Behaviour>& ref : enableScripts) {
    if (engine::Behaviour* script = Live(ref)) script->SetEnabled(true);
  }
  // There is no per-frame work, so nothing needs it enabled afterwards.
  SetEnabled(false);
}

void RegisterEnableScriptsClass() {
  engine::ClassDB::Class<EnableScripts, engine::Behaviour>("EnableScripts")
      .Field("enableScripts", &EnableScripts::enableScripts);
}

}  // namespace game
