#pragma once
// Runs the built program, as a player's shell or a CI job would.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace app_testing {

namespace fs = std::filesystem;

enum class Output { File, Full, Closed };

struct RunResult {
  int status = -1;  // the exit status; -1 when the run had to be stopped
  std::string out;
  std::string err;
};

// Runs coverfire with the arguments (and the environment, changed by `environment` as below);
// a run that outlasts the deadline is killed (so a hang fails the test rather than leaving a
// process behind).
inline RunResult RunCoverfire(const fs::path& folder, const std::vector<std::string>& arguments,
                              Output output = Output::File, const std::vector<std::string>& environment = {}) {
  const fs::path outPath = folder / "stdout.txt";
  const fs::path errPath = folder / "stderr.txt";
  std::vector<std::string> words = {COVERFIRE_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output == Output::File) {
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else if (output == Output::Full) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addclose(&actions, 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // A NAME=VALUE given replaces the inherited NAME (the first of a name is the one a program reads);
  // a NAME alone removes it.
  std::vector<std::string> variables(environment);
  const auto given = [&](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const std::string& variable : variables)
      if (std::string_view(variable).substr(0, variable.find('=')) == name) return true;
    return false;
  };
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (!given(*e)) envp.push_back(*e);
  for (std::string& variable : variables)
    if (variable.find('=') != std::string::npos) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  RunResult run;
  if (spawned != 0) {
    ADD_FAILURE() << "could not start " << argv[0];
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int wait = 0;
  while (::waitpid(pid, &wait, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wait, 0);
      ADD_FAILURE() << "the run did not end within two minutes";
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  const auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = read(outPath);
  run.err = read(errPath);
  return run;
}

}  // namespace app_testing
