#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/file_store.h"

namespace game {

// The file facade of the save owners. Names are relative to the facade's folders and must stay
// inside them (the engine's file store refuses any other, and follows no link). Failures of the
// file system are logged by the store and answered as false or none, so the owners can log them
// and keep their state. A file exists when anything but a folder is at its name: a link, a pipe or
// a device in a save's place is then refused, with a log line, by the read. `delete` is a C++
// keyword: the facade's delete is `deleteFile`.
class CloudFile {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Lines = std::vector<std::string>;

  class FileManager {
   public:
    virtual ~FileManager() = default;
    [[nodiscard]] virtual bool exists(std::string_view file) const = 0;
    [[nodiscard]] virtual bool exists(std::string_view file, bool ignoreBasePath) const = 0;
    virtual bool deleteFile(std::string_view file) = 0;
    virtual bool writeAllBytes(std::string_view file, std::span<const std::uint8_t> bytes) = 0;
    virtual bool writeAllText(std::string_view file, std::string_view text) = 0;
    [[nodiscard]] virtual std::optional<Bytes> readAllBytes(std::string_view file) const = 0;
    [[nodiscard]] virtual std::optional<Lines> readAllLines(std::string_view file) const = 0;
    [[nodiscard]] virtual std::optional<Lines> listAllFiles() const = 0;
    // Moves every copy of the file aside (FileStore::KeepAside); answers the paths they went to,
    // or none when a copy could not be moved.
    virtual std::optional<Lines> keepAside(std::string_view file) = 0;
  };

  // A local folder and a folder of synchronised (cloud) copies. Every write goes to both (the
  // local one unless it is read-only), each through a temporary file renamed over the old one;
  // a read takes the newer copy, the cloud copy on a tie.
  class CloudFileManager final : public FileManager {
   public:
    // Far above any save the game writes; a larger file is refused rather than read whole.
    static constexpr std::size_t kMaxSaveFileBytes = std::size_t{16} << 20;

    CloudFileManager(std::filesystem::path basePath, std::filesystem::path cloudPath, bool localReadOnly,
                     bool caseInsesitive);

    [[nodiscard]] const std::filesystem::path& basePath() const { return base_.Root(); }
    [[nodiscard]] const std::filesystem::path& cloudPath() const { return cloud_.Root(); }
    [[nodiscard]] bool localReadOnly() const { return localReadOnly_; }
    [[nodiscard]] bool caseInsesitive() const { return caseInsesitive_; }

    [[nodiscard]] bool exists(std::string_view file) const override;
    // The cloud copy, or unless `ignoreBasePath` the local one; lower-cased names are tried too
    // when the manager is case-insensitive.
    [[nodiscard]] bool exists(std::string_view file, bool ignoreBasePath) const override;
    // True when both copies are gone afterwards.
    bool deleteFile(std::string_view file) override;
    // True when every copy was written; a failed local write leaves the cloud copy untouched.
    bool writeAllBytes(std::string_view file, std::span<const std::uint8_t> bytes) override;
    bool writeAllText(std::string_view file, std::string_view text) override;
    [[nodiscard]] std::optional<Bytes> readAllBytes(std::string_view file) const override;
    // Split at CR, LF or CR LF. With both copies present the cloud copy counts as changed at
    // getCloudContentChangedTime(), so the local copy is read.
    [[nodiscard]] std::optional<Lines> readAllLines(std::string_view file) const override;
    // Full paths of the files directly in the cloud folder, then those of the local folder that
    // are not already listed.
    [[nodiscard]] std::optional<Lines> listAllFiles() const override;
    // The copies a write would replace.
    std::optional<Lines> keepAside(std::string_view file) override;
    // 11 November 2011, 00:00 UTC.
    [[nodiscard]] std::chrono::system_clock::time_point getCloudContentChangedTime(std::string_view file) const;

   private:
    struct Copies {
      std::string cloudName;
      std::string localName;
      bool cloud = false;
      bool local = false;
    };
    [[nodiscard]] std::string NameToWrite(std::string_view file) const;
    [[nodiscard]] Copies FindCopies(std::string_view file) const;
    // Whether to read the local copy: only when both exist and the cloud copy is older.
    [[nodiscard]] static bool PreferLocal(const Copies& copies,
                                          std::optional<std::chrono::system_clock::time_point> cloudTime,
                                          std::optional<std::chrono::system_clock::time_point> localTime);
    template <typename T>
    bool WriteBoth(std::string_view file, const T& write);

    engine::FileStore base_;
    engine::FileStore cloud_;
    bool localReadOnly_ = false;
    bool caseInsesitive_ = false;
    bool sameFolder_ = true;
  };

  // A store that holds nothing: every test and write answers false, every read none.
  class WinRTFileManager final : public FileManager {
   public:
    [[nodiscard]] bool exists(std::string_view) const override { return false; }
    [[nodiscard]] bool exists(std::string_view, bool) const override { return false; }
    bool deleteFile(std::string_view) override { return false; }
    bool writeAllBytes(std::string_view, std::span<const std::uint8_t>) override { return false; }
    bool writeAllText(std::string_view, std::string_view) override { return false; }
    [[nodiscard]] std::optional<Bytes> readAllBytes(std::string_view) const override { return std::nullopt; }
    [[nodiscard]] std::optional<Lines> readAllLines(std::string_view) const override { return std::nullopt; }
    [[nodiscard]] std::optional<Lines> listAllFiles() const override { return std::nullopt; }
    std::optional<Lines> keepAside(std::string_view) override { return Lines{}; }
  };

  // The current manager. At every World creation it is a CloudFileManager whose two folders are
  // both the data folder, writable and case-sensitive.
  [[nodiscard]] static FileManager& fileManager();
  static void Initialise(std::filesystem::path localPath, std::filesystem::path cloudPath, bool localReadOnly,
                         bool caseInsesitive);

  [[nodiscard]] static bool exists(std::string_view file) { return fileManager().exists(file); }
  [[nodiscard]] static bool exists(std::string_view file, bool ignoreBasePath) {
    return fileManager().exists(file, ignoreBasePath);
  }
  static bool deleteFile(std::string_view file) { return fileManager().deleteFile(file); }
  // A save owner whose load found the file damaged (its check failed, or its data broke off)
  // marks it. The next write of that file first keeps the damaged copies aside and logs where
  // they went, so that the in-memory state written over it loses nothing that could be recovered.
  // The marks last as long as the World.
  static void markDamaged(std::string_view file);
  static bool writeAllBytes(std::string_view file, std::span<const std::uint8_t> bytes);
  static bool writeAllText(std::string_view file, std::string_view text);
  [[nodiscard]] static std::optional<Lines> readAllLines(std::string_view file) {
    return fileManager().readAllLines(file);
  }
  [[nodiscard]] static std::optional<Bytes> readAllBytes(std::string_view file) {
    return fileManager().readAllBytes(file);
  }
  [[nodiscard]] static std::optional<Lines> listAllFiles() { return fileManager().listAllFiles(); }
};

}  // namespace game
