#pragma once

namespace engine {

// Keeps every library loaded so far (the GL driver among them) mapped until the process ends, so
// that a context, display or SDL video torn down before exit leaves the driver's own globals in
// place: what only those point to is still reachable, not lost, when the leak checker looks.
// Tearing the driver down is what stops its threads, which must not be running at that check.
void KeepLoadedLibrariesMapped();

}  // namespace engine
