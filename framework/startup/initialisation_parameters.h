#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// One manager entry of a scene's start-up controller: the manager to find again or create.
class InitialisationParameters final : public engine::Behaviour {
 public:
  // Every untagged object bears it, so an object bearing it cannot be found again by its tag.
  static constexpr std::string_view kDefaultTag = "Untagged";

  // Scene data.
  engine::Ref<engine::GameObject> templateObject;
  bool uniquelyTagged = true;
  bool dontDestroyOnLoad = true;
  bool activated = true;

  // The entry's manager object. While there is none and the entry is uniquely tagged, it is asked
  // of the unique-tag registry under the template's tag (and the answer, none included, kept).
  engine::GameObject* Instance();
  void SetInstance(engine::GameObject* object) { instance = engine::Ref<engine::GameObject>(object); }
  // A copy of the template at the world origin, without rotation or parent, kept as the instance.
  void Instantiate();

  engine::Ref<engine::GameObject> instance;
};

void RegisterInitialisationParametersClass();

}  // namespace game
