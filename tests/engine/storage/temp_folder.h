#pragma once

#include "engine/core/log.h"
#include "engine/storage/file_store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine::test_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() : path_(UniquePath()) { std::filesystem::create_directories(path_); }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  static std::filesystem::path UniquePath() {
    static int counter = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::filesystem::temp_directory_path() /
           fmt::format("coverfire-test-{}-{}-{}", ::getpid(), ++counter, ticks);
  }

  std::filesystem::path path_;
};

// A test with a fresh store folder and the log captured.
struct StoreFolderTest : testing::Test {
  TempFolder folder;
  FileStore files{folder.Path()};
  LogCapture log;
};

}  // namespace engine::test_support
