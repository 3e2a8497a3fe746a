#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files under one root folder (the data folder by default), named by paths relative to it.
// A name that is empty, absolute or holds a ".." component is refused, so no name can leave the
// root. Failures are answered by the return value and logged with the path and the reason;
// nothing here throws.
//
// Whole-file writes go to a temporary file in the same folder, are flushed to the disk and then
// renamed over the old file, so a crash mid-write leaves the old file as it was.
class FileStore {
 public:
  // Root taken at construction from DefaultDataRoot().
  FileStore();
  explicit FileStore(std::filesystem::path root);

  // The data folder is the host's choice. Until it sets one (or after it sets an empty path) the
  // default is $XDG_DATA_HOME/coverfire, else ~/.local/share/coverfire.
  static void SetDefaultDataRoot(std::filesystem::path root);
  [[nodiscard]] static std::filesystem::path DefaultDataRoot();

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

  // Whether the name is one this store would accept; says nothing about the file.
  [[nodiscard]] static bool IsSafeName(std::string_view name);
  // Lines split at CR, LF or CR LF. A last line without a terminator counts; a final terminator
  // does not start an empty line.
  [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);

  // True for a regular file; false (without a log line) when nothing is there.
  [[nodiscard]] bool Exists(std::string_view name) const;
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view name) const;
  [[nodiscard]] std::optional<std::vector<std::string>> ReadLines(std::string_view name) const;

  // Parent folders are created as needed.
  bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes);
  bool WriteText(std::string_view name, std::string_view text);
  // Appends in place, without the temporary file: for logs of records, where a crash can cut
  // at most the part being appended.
  bool AppendText(std::string_view name, std::string_view text);

  // True when the file is gone afterwards, also when it was never there. Removes files only.
  bool Delete(std::string_view name);
  // Replaces a file already at `to`.
  bool Rename(std::string_view from, std::string_view to);
  bool CreateDirectory(std::string_view name);

  // In UTC; none when nothing is there.
  [[nodiscard]] std::optional<std::chrono::system_clock::time_point> LastWriteTime(
      std::string_view name) const;

  // Names of the files and folders inside, sorted; temporary files of unfinished writes are left
  // out. A folder that does not exist is empty.
  [[nodiscard]] std::optional<std::vector<std::string>> ListDirectory() const;
  [[nodiscard]] std::optional<std::vector<std::string>> ListDirectory(std::string_view name) const;

  // Test hook: whole-file writes stop once the temporary file is complete and leave it there,
  // as a crash before the rename would; they answer false.
  void SetCrashBeforeRenameForTesting(bool crash) { crashBeforeRename_ = crash; }

 private:
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view method, std::string_view name,
                                                             std::string_view outcome) const;
  [[nodiscard]] std::optional<std::string> ReadWhole(std::string_view method, std::string_view name) const;
  bool WriteWhole(std::string_view method, std::string_view name, std::string_view data);
  [[nodiscard]] std::optional<std::vector<std::string>> List(std::string_view method,
                                                             const std::filesystem::path& folder) const;

  std::filesystem::path root_;
  bool crashBeforeRename_ = false;
};

}  // namespace engine
