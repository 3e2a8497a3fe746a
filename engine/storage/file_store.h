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

// Why a whole-file read gave nothing.
enum class ReadFault { None, Missing, NotAFile, TooLarge, Failed };

struct FileReadResult {
  std::optional<std::string> data;  // none on a fault
  ReadFault fault = ReadFault::None;
  std::string_view verb = "read";  // what failed, "open" or "read", for a log line
  std::string reason;               // the system's reason, or the limit that was passed
};

// Reads a regular file whole. A folder, a device or a pipe is refused without waiting on it, and
// so is a file above `maxBytes` (checked before reading and again while reading, should it grow).
[[nodiscard]] FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Files under one root folder (the data folder by default), named by paths relative to it.
// A name that is empty, absolute or holds a ".." component is refused, so no name can leave the
// root. Nor can a link: the root itself may be reached through links (it is the host's choice),
// but no link below it is followed, as a folder on the way or as the file named. Reading through
// one, or writing into a linked folder, is refused with a log line; a write at a name that is a
// link replaces the link and leaves what it points to alone. Failures are answered by the return
// value and logged with the path and the reason; nothing here throws.
//
// Whole-file writes go to a temporary file made exclusively in the same folder, are flushed to the
// disk and then renamed over the old file, so a crash mid-write leaves the old file as it was.
class FileStore {
 public:
  // The read limit of callers that name none: larger files are refused, not read.
  static constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;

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

  // True for a regular file (not a link to one); false (without a log line) when nothing is there.
  [[nodiscard]] bool Exists(std::string_view name) const;
  // True for a folder (not a link to one).
  [[nodiscard]] bool IsFolder(std::string_view name) const;
  // True when anything is at the name: a file, a folder, a link, a device...
  [[nodiscard]] bool IsTaken(std::string_view name) const;
  // Only regular files of at most `maxBytes` are read; anything else is logged and answers none,
  // with the reason in `fault` when asked.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name,
                                                                  std::size_t maxBytes = kDefaultReadLimit,
                                                                  ReadFault* fault = nullptr) const;
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view name, std::size_t maxBytes = kDefaultReadLimit,
                                                    ReadFault* fault = nullptr) const;
  [[nodiscard]] std::optional<std::vector<std::string>> ReadLines(std::string_view name,
                                                                  std::size_t maxBytes = kDefaultReadLimit,
                                                                  ReadFault* fault = nullptr) const;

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
  // Moves a damaged file out of the way of the write that replaces it: to the name followed by
  // `suffix`, or when that is taken by suffix ".2", ".3", ..., so that none replaces another.
  // Answers the name it went to; none (logged) when it could not be moved.
  std::optional<std::string> KeepAside(std::string_view name, std::string_view suffix = ".damaged");
  bool CreateDirectory(std::string_view name);

  // In UTC; none when nothing is there.
  [[nodiscard]] std::optional<std::chrono::system_clock::time_point> LastWriteTime(
      std::string_view name) const;

  // Names of the files and folders inside, sorted; temporary files of unfinished writes are left
  // out. A folder that does not exist is empty.
  [[nodiscard]] std::optional<std::vector<std::string>> ListDirectory() const;
  [[nodiscard]] std::optional<std::vector<std::string>> ListDirectory(std::string_view name) const;

  // Removes the temporary files that writes cut short by a crash left in the root, where every
  // save, the preferences and the logs are written: regular files of exactly this store's
  // temporary names; folders, links and look-alike names are left alone. For the host to call as
  // it starts, before anything writes; answers how many were removed.
  std::size_t RemoveAbandonedTemporaryFiles();

  // Test hook: whole-file writes stop once the temporary file is complete and leave it there,
  // as a crash before the rename would; they answer false.
  void SetCrashBeforeRenameForTesting(bool crash) { crashBeforeRename_ = crash; }

 private:
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view method, std::string_view name,
                                                             std::string_view outcome) const;
  // The type and mode bits of what is at the name, a link not followed; none (logged unless
  // nothing is there) when it cannot be seen.
  [[nodiscard]] std::optional<unsigned> ModeOf(std::string_view method, std::string_view name) const;
  [[nodiscard]] std::optional<std::string> ReadWhole(std::string_view method, std::string_view name,
                                                     std::size_t maxBytes, ReadFault* fault) const;
  bool WriteWhole(std::string_view method, std::string_view name, std::string_view data);
  // `folder` is the root joined with `name`, for log lines.
  [[nodiscard]] std::optional<std::vector<std::string>> List(std::string_view method, const std::filesystem::path& folder,
                                                             std::string_view name) const;

  std::filesystem::path root_;
  bool crashBeforeRename_ = false;
};

}  // namespace engine
