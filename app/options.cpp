#include "options.h"

#include "engine/storage/file_store.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace coverfire {
namespace {

namespace fs = std::filesystem;

// The range checks let a NaN through (it compares false with everything), so every number of
// time is checked for being finite first.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (end == text.c_str() || *end != '\0' || std::isfinite(value)) return {};
      return text + " is not a finite number";
    },
    "FINITE");

// Why the folder cannot hold what the run writes into it (saves, screenshots), or "" once it
// exists as a writable folder.
std::string DataFolderFault(const fs::path& folder) {
  if (folder.empty()) return "it names no folder";
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (fs::exists(status) && !fs::is_directory(status)) return "it is not a folder";
  if (!fs::exists(status)) {
    fs::create_directories(folder, error);
    if (error) return "it cannot be made a folder: " + error.message();
  }
  // Named as the file store names its temporary files, so that a probe left by a crash is
  // cleared at the next start.
  std::string probe = (folder / ".coverfire-probe.tmp-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "it is not writable: " + std::error_code(errno, std::generic_category()).message();
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"coverfire: runs the game headless on its content and prints a summary"};
  app.add_option("--frames", out.frames, "number of frames to run")->check(CLI::Range(std::uint64_t{1}, kMaxFrames));
  app.add_option("--seconds", out.seconds, "run for this much simulated real time instead")
      ->check(kFinite)
      ->check(CLI::Range(0.001, 1e7));
  app.add_option("--frame-time", out.frameTime, "seconds of real time per frame")
      ->check(kFinite)
      ->check(CLI::Range(0.0001, 1.0));
  app.add_option("--seed", out.seed, "seed of the random generator");
  app.add_option("--data", out.dataFolder, "folder for saves and preferences (made when missing)");
  app.add_option("--content", out.contentFolder, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--input", out.inputFile, "JSON file of scripted touches, mouse and keys")
      ->check(CLI::ExistingFile);
  app.add_option("--scene", out.scene,
                 "go to this build index once the start-up scene has made the persistent set (for tests and "
                 "the soak)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--debug", out.debug, "run as a debug build");
  app.add_flag("--soak", out.soak, "run the automated soak test (a debug build)");
  app.add_flag("--quiet", out.quiet, "write only warnings and errors while running");
  app.add_flag("--window", out.window,
               "play in a window as the desktop build, with the mouse and keys, until the window is closed (or "
               "--frames or --seconds ends the run)");
  app.add_option("--screenshot", out.screenshotFolder, "write PNG screenshots of frames into this folder");
  app.add_option("--screenshot-every", out.screenshotEvery, "a screenshot of every Nth frame (default 60)")
      ->check(CLI::Range(std::uint64_t{1}, kMaxFrames));
  const auto refuse = [](const std::string& message) {
    std::cerr << "coverfire: " << message << "\n" << "Run coverfire --help for the options.\n";
    return 2;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return refuse(e.what());
  }
  if (app.count("--screenshot-every") > 0 && out.screenshotFolder.empty())
    return refuse("--screenshot-every needs --screenshot FOLDER");
  out.framesGiven = app.count("--frames") > 0 || out.seconds.has_value();
  if (out.seconds) {
    const double frames = std::ceil(*out.seconds / out.frameTime - 1e-6);  // forgives the rounding of the division
    if (frames > static_cast<double>(kMaxFrames)) {
      return refuse(fmt::format("--seconds {} at --frame-time {} needs {:.0f} frames, more than the {} a run may have",
                                *out.seconds, out.frameTime, frames, kMaxFrames));
    }
  }
  if (app.count("--data") > 0) {
    if (const std::string fault = DataFolderFault(out.dataFolder); !fault.empty()) {
      return refuse(fmt::format("--data \"{}\": {}", out.dataFolder, fault));
    }
  } else {
    // Checked as --data is: a run that could save nothing at its end must not start.
    const fs::path folder = engine::FileStore::DefaultDataRoot();
    if (const std::string fault = DataFolderFault(folder); !fault.empty()) {
      return refuse(fmt::format("the default data folder \"{}\": {} (name another with --data)", folder.string(),
                                fault));
    }
  }
  // Checked before the run, so that a folder the screenshots cannot go to stops it at once rather
  // than failing every screenshot.
  if (!out.screenshotFolder.empty()) {
    if (const std::string fault = DataFolderFault(out.screenshotFolder); !fault.empty()) {
      return refuse(fmt::format("--screenshot \"{}\": {}", out.screenshotFolder, fault));
    }
  }
  if (out.soak) out.debug = true;
  return std::nullopt;
}

}  // namespace coverfire
