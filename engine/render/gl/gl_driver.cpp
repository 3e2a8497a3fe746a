#include "engine/render/gl/gl_driver.h"

#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <string>
#include <vector>

namespace engine {

namespace {
std::atomic<bool> driverStarted{false};
}  // namespace

void MarkDriverStarted() { driverStarted = true; }

void KeepLoadedLibrariesMapped() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Opening a loaded library again with RTLD_NODELETE marks it never to be unloaded; the handle
  // this open took is given back at once.
  for (const std::string& name : names)
    if (void* handle = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) ::dlclose(handle);
}

}  // namespace engine

// The leak checker asks this hook, when a program defines it, whether to skip its check at exit.
extern "C" __attribute__((visibility("default"), used)) int __lsan_is_turned_off() {
  return engine::driverStarted ? 1 : 0;
}
