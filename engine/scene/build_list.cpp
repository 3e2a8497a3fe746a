/*
 * Turns the text of a build list into entries sorted by build index. Read checks the document,
 * then tests each entry for shape, file name and repeats before keeping it, so a bad entry costs
 * only itself. The two Find overloads serve outside lookups and also Read's own test for repeats
 * while the list is still growing.
 */
#include "engine/scene/build_list.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/content_json.h"
#include "engine/storage/file_store.h"

namespace engine {

BuildList BuildList::Read(std::string_view text, std::string_view fileName) {
  BuildList list;
  std::string error;
  const auto document = ParseContentJson(text, &error);
  // The default iterator only fills the slot when there is no object to search; the next condition
  // tests the document first, so that iterator is never compared.
  const auto scenes = document && document->is_object() ? document->find("scenes") : nlohmann::json::const_iterator();
  if (!document || !document->is_object() || scenes == document->end() || !scenes->is_array()) {
    Log::Error("BuildList.Read(): {}: {}; the build list is empty", fileName,
               document ? "the file holds no \"scenes\" list" : error);
    return list;
  }
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const nlohmann::json& entry = (*scenes)[i];
    const auto field = [&](const char* key) { return entry.is_object() ? entry.find(key) : entry.end(); };
    const auto index = field("index");
    const auto name = field("name");
    const auto file = field("file");
    // The limit makes the later narrowing to int lossless. An unsigned value of 2^63 or more turns
    // negative in the int64 conversion and fails the lower bound.
    const bool whole = entry.is_object() && index != entry.end() && index->is_number_integer() &&
                       index->get<std::int64_t>() >= 0 && index->get<std::int64_t>() <= 1000000 &&
                       name != entry.end() && name->is_string() && !name->get_ref<const std::string&>().empty() &&
                       file != entry.end() && file->is_string();
    if (!whole) {
      Log::Error("BuildList.Read(): {}: scene entry {} needs an index, a name and a file, skipped", fileName, i);
      continue;
    }
    BuildListEntry e{static_cast<int>(index->get<std::int64_t>()), name->get<std::string>(), file->get<std::string>()};
    // Repeats are checked against accepted entries only, so a skipped entry claims nothing: after
    // (0, A), (1, A), (1, B), the second is dropped for its name and the third still gets index 1.
    if (!FileStore::IsSafeName(e.file)) {
      Log::Error("BuildList.Read(): {}: the file \"{}\" of scene {} is not a name inside the content folder, skipped",
                 fileName, e.file, e.buildIndex);
    } else if (list.Find(e.buildIndex) || list.Find(e.name)) {
      Log::Error("BuildList.Read(): {}: scene {} \"{}\" repeats an index or a name of an earlier entry, skipped", fileName,
                 e.buildIndex, e.name);
    } else {
      list.entries_.push_back(std::move(e));
    }
  }
  std::sort(list.entries_.begin(), list.entries_.end(),
            [](const BuildListEntry& a, const BuildListEntry& b) { return a.buildIndex < b.buildIndex; });
  // Scene arithmetic (the next level is the next index) needs the indices without gaps.
  for (int i = 0; i < list.size(); ++i) {
    // Indices are unique, non-negative and sorted here, so the first position that differs is the
    // lowest missing index: 0, 1, 3 reports 2. The entries are kept all the same.
    if (list.entries_[i].buildIndex != i) {
      Log::Error("BuildList.Read(): {}: no scene has build index {}; the indices should run from 0 without gaps", fileName, i);
      break;
    }
  }
  return list;
}

// Compares the stored index instead of using it as a position, because gaps are allowed. The
// pointer leads into the list's own storage and lasts only until the list changes or goes away.
const BuildListEntry* BuildList::Find(int buildIndex) const {
  for (const BuildListEntry& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const BuildListEntry* BuildList::Find(std::string_view name) const {
  for (const BuildListEntry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
