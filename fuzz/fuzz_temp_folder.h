#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz_support {

// A folder of this process under the temporary folder, for targets that read their input from a
// file; removed when the process exits, as replays in the test run start a process each.
inline const std::filesystem::path& TempFolder(const char* prefix) {
  // Never destroyed, so that the exit handler below can still read it.
  static const std::filesystem::path* folder = [prefix] {
    auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                           (std::string(prefix) + std::to_string(::getpid())));
    std::filesystem::create_directories(*path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*folder, ignored);
    });
    return path;
  }();
  return *folder;
}

}  // namespace fuzz_support
