// Checks FileStore's two readings of outside text against plain reference rules: which names
// stay inside the root, and how text splits into lines. The first byte picks the check.
#include "engine/storage/file_store.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

void CheckName(std::string_view name) {
  const std::filesystem::path path{std::string(name)};
  bool leaves = name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos;
  // A ".." part anywhere counts as leaving, so "a/../b" must be refused although it would
  // normalise to a name inside the root.
  for (const auto& part : path) leaves = leaves || part == "..";
  // The two answers are opposites, so equality means disagreement, whether the store was too lax
  // or too strict.
  if (engine::FileStore::IsSafeName(name) == leaves) std::abort();
  if (leaves) return;

  const std::filesystem::path root = "/fuzz/root";
  // Tests the reference rule itself, on path text alone; the root need not exist on disk.
  const auto inside = (root / path).lexically_normal().lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") std::abort();
}

void CheckLines(std::string_view text) {
  std::string expected;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      expected += '\n';
      // Skips the second half of a pair, so "a\r\nb" gets one line break and "a\r\rb" gets two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      expected += text[i];
    }
  }
  // An unfinished last line counts like a finished one, while empty text has no lines at all.
  if (!expected.empty() && expected.back() != '\n') expected += '\n';

  std::string joined;
  for (const std::string& line : engine::FileStore::SplitLines(text)) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    joined += line + '\n';
  }
  // Comparing the joined text also catches empty lines that were dropped or added.
  if (joined != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    CheckName(rest);
  } else {
    CheckLines(rest);
  }
  return 0;
}
