/*
 * Interns strings in one process-wide table: a map leads from text to id, and a vector leads from
 * id back to text. Entries are never removed, so an id stays valid once given. Nothing here takes
 * a lock.
 */
#include "engine/core/name.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct NameTable {
  // Strings are boxed so that references handed out stay valid as the table grows.
  std::vector<std::unique_ptr<std::string>> strings;
  // The transparent hash and comparison let a string_view be looked up without building a string.
  std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> ids;
  // Fills slot 0, so str() works on the empty name.
  NameTable() { strings.push_back(std::make_unique<std::string>()); }
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

Name::Name(std::string_view text) {
  if (text.empty()) return;
  NameTable& t = Table();
  if (auto it = t.ids.find(text); it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  id_ = static_cast<std::uint32_t>(t.strings.size());
  t.strings.push_back(std::make_unique<std::string>(text));
  t.ids.emplace(std::string(text), id_);
}

const std::string& Name::str() const { return *Table().strings[id_]; }

}  // namespace engine
