// The shipped catalogue: every id is used once (a repeated id would read its saved record into the
// first item and lose the purchases of the second), and every item id another part of the content
// names exists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = COVERFIRE_SOURCE_CONTENT;

json ReadJson(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

void CatalogueIds(const json& node, std::vector<std::string>& ids) {
  if (node.is_object()) {
    if (node.value("type", "") == "StoreItem" && node.contains("fields"))
      ids.push_back(node["fields"].value("storeItemID", ""));
    for (const auto& [key, value] : node.items()) CatalogueIds(value, ids);
  } else if (node.is_array()) {
    for (const json& value : node) CatalogueIds(value, ids);
  }
}

// The values of fields that name a catalogue item outside the catalogue.
void NamedIds(const json& node, std::set<std::string>& ids) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "storeItemId" || key == "autoCoinCollectorItemID" || key == "chapterUnlockStoreItemIDs") {
        if (value.is_string()) ids.insert(value.get<std::string>());
        if (value.is_array())
          for (const json& id : value) ids.insert(id.get<std::string>());
      }
      NamedIds(value, ids);
    }
  } else if (node.is_array()) {
    for (const json& value : node) NamedIds(value, ids);
  }
}

TEST(StoreContentTest, EveryIdIsUsedOnceAndEveryNamedIdExists) {
  const json store = ReadJson(kContent / "resources/Managers/Store.json");
  ASSERT_FALSE(store.is_discarded());
  std::vector<std::string> ids;
  CatalogueIds(store, ids);
  std::set<std::string> catalogue;
  for (const std::string& id : ids) {
    EXPECT_FALSE(id.empty()) << "an item without an id";
    EXPECT_TRUE(catalogue.insert(id).second) << "the id " << id << " is used twice";
  }

  // The ids the game's code asks for by name: the coin mint, the mode unlock, the continue screen's
  // and the roulette's consumables.
  std::set<std::string> named = {"coin_mint", "unlock_modes", "continues_1", "spin_again"};
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") NamedIds(ReadJson(entry.path()), named);
  }
  for (const std::string& id : named) EXPECT_TRUE(catalogue.count(id)) << id << " is not in the catalogue";
}

}  // namespace
