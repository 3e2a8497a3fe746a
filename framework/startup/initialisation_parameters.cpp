/*
 * Finds or creates the manager object of one start-up entry. Instance() returns the kept object
 * while it lives and otherwise may ask the unique-tag registry; Instantiate() copies the template
 * without looking for an existing object first. Both keep their result in the instance field, so a
 * later Instance() returns the copy until it is destroyed.
 */
#include "framework/startup/initialisation_parameters.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {

engine::GameObject* InitialisationParameters::Instance() {
  // An entry that is not uniquely tagged skips the lookup and just reports the instance it was
  // given, or none.
  if (!Live(instance) && uniquelyTagged) {
    const engine::GameObject* templ = templateObject.Get();
    if (!templ) {
      instance.Reset();
    } else if (templ->CompareTag(kDefaultTag)) {
      // Every untagged object bears this tag: a search would adopt whichever comes first.
      engine::Log::Warning(
          "InitialisationParameters.Instance(): the template {} bears the default tag \"{}\", which is not unique; "
          "no existing object is looked up",
          templ->name(), kDefaultTag);
      instance.Reset();
    } else {
      SetInstance(CachedUniqueTagObjectMap::GetObject(templ->tag()));
    }
  }
  return Live(instance);
}

void InitialisationParameters::Instantiate() {
  const engine::GameObject* templ = templateObject.Get();
  if (!templ) {
    engine::Log::Error("InitialisationParameters.Instantiate(): the entry {} has no template object, nothing created",
                       gameObject()->name());
    return;
  }
  SetInstance(gameObject()->world().Instantiate(*templ, engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
}

void RegisterInitialisationParametersClass() {
  // The instance itself is not registered: it is found or created at run time, not read from scene
  // data.
  engine::ClassDB::Class<InitialisationParameters, engine::Behaviour>("InitialisationParameters")
      .Field("templateObject", &InitialisationParameters::templateObject)
      .Field("uniquelyTagged", &InitialisationParameters::uniquelyTagged)
      .Field("dontDestroyOnLoad", &InitialisationParameters::dontDestroyOnLoad)
      .Field("activated", &InitialisationParameters::activated);
}

}  // namespace game
