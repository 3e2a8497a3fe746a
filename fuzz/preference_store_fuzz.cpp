// Feeds arbitrary bytes to PreferenceStore as its file. Beyond not crashing, whatever a store
// kept must survive a save and a reload unchanged and without complaint.
#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preference_store.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Setup {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("coverfire-preference-fuzz-" + std::to_string(::getpid()));
  Setup() {
    engine::Log::SetSink(nullptr);
    std::filesystem::create_directories(root);
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

std::string SavedText(const engine::FileStore& files, engine::PreferenceStore& store) {
  if (!store.Save()) std::abort();
  return files.ReadText(engine::PreferenceStore::kFileName).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  // Damaged files are kept aside under ever new numbers; each input starts from an empty folder.
  for (const auto& entry : std::filesystem::directory_iterator(setup.root)) std::filesystem::remove_all(entry.path());
  const engine::FileStore files(setup.root);
  std::ofstream(setup.root / engine::PreferenceStore::kFileName, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::string first;
  {
    engine::PreferenceStore loaded(files);
    first = SavedText(files, loaded);
  }
  engine::LogCapture log;
  engine::PreferenceStore reloaded(files);
  if (!log.Lines().empty()) std::abort();
  if (SavedText(files, reloaded) != first) std::abort();
  return 0;
}
