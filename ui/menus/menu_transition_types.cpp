/*
 * Registers the three enums that steer menu transitions with the class database, pairing each
 * listed value with its name as text.
 */
#include "ui/menus/menu_transition_types.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterMenuTransitionEnums() {
  using engine::ClassDB;
  // The names carry the prefix UIMenuManager, although the C++ types stand directly in the
  // namespace.
  ClassDB::Enum<TransitionType>("UIMenuManager.TransitionType",
                                {{"Forward", TransitionType::Forward},
                                 {"Back", TransitionType::Back},
                                 {"ForwardAlternative", TransitionType::ForwardAlternative}});
  ClassDB::Enum<TransitionOptions>("UIMenuManager.TransitionOptions",
                                   {{"TransitionBoth", TransitionOptions::TransitionBoth},
                                    {"TransitionOnOnly", TransitionOptions::TransitionOnOnly},
                                    {"TransitionOffOnly", TransitionOptions::TransitionOffOnly},
                                    {"BothInstant", TransitionOptions::BothInstant}});
  // Values come from the enumerators, so the order of the pairs does not matter, but a new
  // enumerator needs its own pair to be known by name.
  ClassDB::Enum<StackOptions>("UIMenuManager.StackOptions",
                              {{"Push", StackOptions::Push}, {"Pop", StackOptions::Pop}, {"Clear", StackOptions::Clear}});
}

}  // namespace game
