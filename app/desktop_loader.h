#pragma once

#include <memory>

#include "engine/platform/desktop_host.h"

namespace coverfire {

// Opens the desktop module (libcoverfire_desktop.so beside the program) and makes its host. Null,
// with the reason on stderr, when the module or its libraries (SDL, GL) cannot be loaded. The
// module stays loaded for the rest of the run.
[[nodiscard]] std::unique_ptr<engine::DesktopHost> LoadDesktopHost();

}  // namespace coverfire
