#include "progression/scene_transfer/persistant_hero_data.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterPersistantHeroDataClass() {
  using P = PersistantHeroData;
  engine::ClassDB::Class<P, engine::Behaviour>("PersistantHeroData")
      .Field("persist", &P::persist)
      .Field("hasHelmet", &P::hasHelmet)
      .Field("hasKelar", &P::hasKelar)
      .Field("roboKevlarActive", &P::roboKevlarActive);
}

}  // namespace game
