#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace coverfire {

// No run is longer, whether it is given in frames or in seconds.
inline constexpr std::uint64_t kMaxFrames = 1'000'000'000;

struct Options {
  std::uint64_t frames = 600;
  std::optional<double> seconds;  // a limit in simulated real time, instead of frames
  double frameTime = 1.0 / 60.0;
  std::optional<std::uint32_t> seed;
  std::string dataFolder;     // empty: the user's data directory
  std::string contentFolder;  // empty: the installed or source content
  std::string inputFile;
  // A build index to go to once the start-up scene has made the persistent set (a harness
  // option for tests and the soak).
  std::optional<int> scene;
  bool debug = false;
  bool soak = false;
  bool quiet = false;
  // A window as the desktop build; it runs until closed unless --frames or --seconds is given.
  bool window = false;
  bool framesGiven = false;
  // A PNG of every screenshotEvery-th frame into this folder, windowed or headless.
  std::string screenshotFolder;
  std::uint64_t screenshotEvery = 60;
};

// Parses the command line. Answers the exit status to stop with (0 after --help, 2 on a bad
// argument, with the message written to stderr), or nothing to go on. Numbers of time must be
// finite, --seconds may ask for no more than kMaxFrames frames, and the data folder (--data, or
// without it the default of engine::FileStore) must be a writable folder (made when missing).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace coverfire
