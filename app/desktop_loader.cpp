/*
 * Finds the running program through /proc/self/exe, opens the module beside it, looks up the
 * factory symbol there and returns the host which that factory makes. If the path, the module or
 * the symbol cannot be had, the reason goes to stderr and the result is null.
 */
#include "desktop_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace coverfire {

std::unique_ptr<engine::DesktopHost> LoadDesktopHost() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Only the module beside the program is loaded: never one from the working folder.
  if (error) {
    std::fprintf(stderr, "coverfire: the window and screenshots need the program's own folder: %s\n",
                 error.message().c_str());
    return nullptr;
  }
  const std::filesystem::path module = program.parent_path() / "libcoverfire_desktop.so";
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "coverfire: the window and screenshots need %s: %s\n", module.c_str(), ::dlerror());
    return nullptr;
  }
  auto create = reinterpret_cast<engine::CreateDesktopHostFunction>(::dlsym(handle, engine::kCreateDesktopHostSymbol));
  if (!create) {
    std::fprintf(stderr, "coverfire: %s has no %s\n", module.c_str(), engine::kCreateDesktopHostSymbol);
    return nullptr;
  }
  // The handle is dropped without dlclose, because the factory's code must stay mapped while its
  // host is in use.
  return std::unique_ptr<engine::DesktopHost>(create());
}

}  // namespace coverfire
