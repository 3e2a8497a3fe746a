#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BuildListEntry {
  int buildIndex = -1;
  std::string name;
  std::string file;  // relative to the content folder
};

// The scenes of the build, by build index (content/build_list.json):
//   {"scenes": [{"index": 0, "name": "Splash", "file": "scenes/00_splash.json"}, ...]}
// Scene files may be missing; loading such a scene is what fails, with a log line.
class BuildList {
 public:
  BuildList() = default;
  // Bad entries (no index, name or file; a repeated index or name; a file name that leaves the
  // content folder) are logged and skipped; a text that is not a build list gives an empty list.
  [[nodiscard]] static BuildList Read(std::string_view text, std::string_view fileName);

  [[nodiscard]] const BuildListEntry* Find(int buildIndex) const;
  [[nodiscard]] const BuildListEntry* Find(std::string_view name) const;
  // In build index order.
  [[nodiscard]] const std::vector<BuildListEntry>& entries() const { return entries_; }
  [[nodiscard]] int size() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<BuildListEntry> entries_;
};

}  // namespace engine
