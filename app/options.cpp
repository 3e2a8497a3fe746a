#include "options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace coverfire {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"coverfire: runs the game headless on its content and prints a summary"};
  app.add_option("--frames", out.frames, "number of frames to run")->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1000000000}));
  app.add_option("--seconds", out.seconds, "run for this much simulated real time instead")
      ->check(CLI::Range(0.001, 1e7));
  app.add_option("--frame-time", out.frameTime, "seconds of real time per frame")
      ->check(CLI::Range(0.0001, 1.0));
  app.add_option("--seed", out.seed, "seed of the random generator");
  app.add_option("--data", out.dataFolder, "folder for saves and preferences");
  app.add_option("--content", out.contentFolder, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--input", out.inputFile, "JSON file of scripted touches, mouse and keys")
      ->check(CLI::ExistingFile);
  app.add_flag("--debug", out.debug, "run as a debug build");
  app.add_flag("--soak", out.soak, "run the automated soak test (a debug build)");
  app.add_flag("--quiet", out.quiet, "write only warnings and errors while running");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "coverfire: " << e.what() << "\n" << "Run coverfire --help for the options.\n";
    return 2;
  }
  if (out.soak) out.debug = true;
  return std::nullopt;
}

}  // namespace coverfire
