#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/desktop_host.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/platform.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preference_store.h"
#include "desktop_loader.h"
#include "expected_errors.h"
#include "framework/build_config/build_parameters.h"
#include "framework/game_types.h"
#include "options.h"
#include "run_tally.h"

namespace {

// A standard stream the caller closed must not be taken by the next file opened, or the summary
// would be written into that file. It is held by /dev/null opened for reading, so that writes to
// it fail as they would have.
void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  coverfire::Options options;
  if (auto status = coverfire::ParseOptions(argc, argv, options)) return *status;

  engine::Log::SetExpectedErrors(coverfire::ExpectedErrorPrefixes());
  if (options.quiet) engine::Log::SetSinkLevel(engine::LogLevel::Warning);
  if (!options.dataFolder.empty()) engine::FileStore::SetDefaultDataRoot(options.dataFolder);
  // Before anything writes: what writes cut short by a crash of an earlier run left behind.
  engine::FileStore().RemoveAbandonedTemporaryFiles();

  game::RegisterGameTypes();
  engine::World world;
  engine::Platform::SetDebugBuild(options.debug);
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  engine::Random::InitState(seed);
  engine::PreferenceStore preferences{engine::FileStore()};
  engine::PreferenceStore::SetInstance(&preferences);
  auto& input = world.GetOrAddSystem<engine::InputSystem>();
  if (!options.inputFile.empty() && !input.script().LoadFile(options.inputFile)) return 2;

  std::vector<std::string> scenesVisited;
  engine::World::sceneLoaded().Add([&](engine::Scene scene, engine::LoadSceneMode) {
    scenesVisited.push_back(scene.name);
    if (!options.quiet) engine::Log::Info("coverfire: scene \"{}\" (index {}) loaded at frame {}", scene.name,
                                          scene.buildIndex, world.clock().frameCount);
  });
  const std::filesystem::path content = options.contentFolder.empty()
                                            ? engine::FindDefaultContentFolder(COVERFIRE_SOURCE_CONTENT)
                                            : std::filesystem::path(options.contentFolder);
  if (!engine::ContentLoader::Load(world, content)) return 1;
  if (options.scene) {
    const engine::BuildListEntry* entry = engine::SceneManager::buildList().Find(*options.scene);
    std::error_code error;
    if (!entry || !std::filesystem::is_regular_file(content / entry->file, error)) {
      std::fprintf(stderr, "coverfire: --scene %d: the content has no scene file at that build index\n",
                   *options.scene);
      return 2;
    }
  }
  // Only a window or screenshots load the desktop part (SDL and GL); a headless run needs neither.
  std::unique_ptr<engine::DesktopHost> desktop;
  if (options.window || !options.screenshotFolder.empty()) {
    desktop = coverfire::LoadDesktopHost();
    if (!desktop) return 1;
    if (options.window) {
      game::BuildParameters::hostPlatform = game::Platform::Standalone;
      input.SetTouchSupported(false);
      input.SetMousePresent(true);
      if (!options.framesGiven) options.frames = coverfire::kMaxFrames;
    }
    engine::DesktopOptions desktopOptions;
    desktopOptions.window = options.window;
    desktopOptions.frameTime = options.frameTime;
    desktopOptions.screenshotFolder = options.screenshotFolder;
    desktopOptions.screenshotEvery = options.screenshotFolder.empty() ? 0 : options.screenshotEvery;
    const engine::DesktopOpen opened = desktop->Open(world, desktopOptions);
    if (opened == engine::DesktopOpen::NoDisplay) return 2;
    if (opened != engine::DesktopOpen::Opened) return 1;
  }
  coverfire::RunTally tally(world);
  engine::SceneManager::LoadFirstScene();
  // Requested now, the load comes at the end of the first frame: the start-up scene's creation
  // hooks have made the persistent set by then and its first frame has run. Index 0 is that scene:
  // going there again would make the persistent set twice.
  if (options.scene && *options.scene != 0) engine::SceneManager::LoadScene(*options.scene);

  std::uint64_t frames = 0;
  const auto limitReached = [&] {
    if (options.seconds) return world.clock().realtimeSinceStartup + 1e-9 >= *options.seconds;
    return frames >= options.frames;
  };
  while (!limitReached() && !engine::Platform::QuitRequested()) {
    if (desktop && !desktop->PollEvents()) break;
    world.Step(static_cast<float>(options.frameTime));
    tally.AfterFrame();
    ++frames;
    if (desktop) desktop->FrameDone(frames);
  }
  world.Quit();
  preferences.Flush();
  engine::Platform::WaitForOpeners();

  const auto errors = engine::Log::UnexpectedErrorCount();
  const auto number = [](std::int64_t value) { return static_cast<long long>(value); };
  const int written = std::printf(
      "coverfire: frames=%llu time=%.2fs seed=%u scenes=%zu scene=\"%s\" errors=%llu warnings=%llu levels=%lld "
      "score=%lld kills=%lld coins=%lld deaths=%lld\n",
      static_cast<unsigned long long>(frames), world.clock().realtimeSinceStartup, seed, scenesVisited.size(),
      world.activeScene().name.c_str(), static_cast<unsigned long long>(errors),
      static_cast<unsigned long long>(engine::Log::WarningCount()), number(tally.levelsCompleted()),
      number(tally.score()), number(tally.kills()), number(coverfire::RunTally::coins()), number(tally.deaths()));
  // A run whose summary is lost (standard output closed or full) has not reported its outcome.
  if (written < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "coverfire: could not write the summary: %s\n", std::strerror(errno));
    return 1;
  }
  return errors > 0 ? 1 : 0;
}
