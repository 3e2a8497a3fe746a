#include "desktop_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace coverfire {

std::unique_ptr<engine::DesktopHost> LoadDesktopHost() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path module =
      (error ? std::filesystem::path(".") : program.parent_path()) / "libcoverfire_desktop.so";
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
  return std::unique_ptr<engine::DesktopHost>(create());
}

}  // namespace coverfire
