#include "levels/enemies/charlie_set.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "framework/pooling/live.h"

namespace game {
namespace {

std::vector<engine::Ref<CharlieSet>> NewActiveSets() {
  std::vector<engine::Ref<CharlieSet>> sets;
  sets.reserve(8);
  return sets;
}

std::vector<engine::Ref<CharlieSet>> g_activeSets = NewActiveSets();
engine::ResetOnWorld reset([] { g_activeSets = NewActiveSets(); });

}  // namespace

std::vector<engine::Ref<CharlieSet>>& CharlieSet::activeSets() { return g_activeSets; }

std::vector<engine::GameObject*> CharlieSet::GetActiveCharlies() {
  std::vector<engine::GameObject*> charlies;
  for (const engine::Ref<CharlieSet>& setRef : g_activeSets) {
    // A set destroyed with an earlier scene contributes nothing.
    const CharlieSet* set = Live(setRef);
    if (!set) continue;
    for (const engine::Ref<CharlieAnimation>& ref : set->charlieAnimations)
      if (const CharlieAnimation* charlie = Live(ref)) charlies.push_back(charlie->gameObject());
  }
  return charlies;
}

void RegisterCharlieSetClass() {
  engine::ClassDB::Class<CharlieSet, engine::Behaviour>("CharlieSet")
      .Field("charlieAnimations", &CharlieSet::charlieAnimations);
}

}  // namespace game
