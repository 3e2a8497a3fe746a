/*
 * Registers the four build value enums with the class database, pairing each enumerator with a
 * name.
 */
#include "framework/build_config/build_values.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterBuildValueEnums() {
  using engine::ClassDB;
  // The pairs are written by hand, so an enumerator added to the enum has no registered name until
  // it gets a pair here.
  ClassDB::Enum<Platform>("Platform", {{"All", Platform::All},
                                       {"iOS", Platform::iOS},
                                       {"GooglePlay", Platform::GooglePlay},
                                       {"MacAppStore", Platform::MacAppStore},
                                       {"Standalone", Platform::Standalone},
                                       {"Steam", Platform::Steam},
                                       {"Amazon", Platform::Amazon},
                                       {"WinMetro", Platform::WinMetro},
                                       {"WP8", Platform::WP8},
                                       {"AndroidSkyMobi", Platform::AndroidSkyMobi}});
  // Freemium is the content in force until a BuildParameters sets another.
  ClassDB::Enum<Content>("Content", {{"All", Content::All},
                                     {"Full", Content::Full},
                                     {"TestContent", Content::TestContent},
                                     {"Demo", Content::Demo},
                                     {"Freemium", Content::Freemium},
                                     {"GreenLightBundle", Content::GreenLightBundle}});
  // All can be picked by name like any other value, but BuildParameters also uses it to fill the
  // accessors' caches before their first read.
  ClassDB::Enum<Quality>("Quality", {{"All", Quality::All}, {"Mobile", Quality::Mobile}, {"Deluxe", Quality::Deluxe}});
  // BuildParameters holds a single DebugConfig, so TestResetSave is chosen instead of Test, not in
  // addition to it.
  ClassDB::Enum<DebugConfig>("DebugConfig", {{"All", DebugConfig::All},
                                             {"Release", DebugConfig::Release},
                                             {"Test", DebugConfig::Test},
                                             {"TestResetSave", DebugConfig::TestResetSave}});
}

}  // namespace game
