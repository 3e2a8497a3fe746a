#pragma once

namespace engine {

// Keeps every library loaded so far (the GL driver among them) mapped until the process ends, so
// that a context, display or SDL video torn down before exit leaves the driver's own globals in
// place: what only those point to is still reachable, not lost, when the leak checker looks.
// Tearing the driver down is what stops its threads, which must not be running at that check.
void KeepLoadedLibrariesMapped();

// Called before the process first starts a GL driver. The leak checker's stop-the-world tracer can
// crash inside a process that has run Mesa's software driver, even once the driver is torn down
// (seen with llvmpipe under parallel load), and fails a test that passed; such a process skips the
// leak check at exit. Address and undefined-behaviour checks stay on in it, and every process that
// never starts a driver keeps its leak check.
void MarkDriverStarted();

}  // namespace engine
