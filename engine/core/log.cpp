/*
 * Sends each log line through one process-wide state. Write counts it by level, copies it to every
 * live capture, then hands it to the sink if its level is high enough. Captures enter themselves
 * in that state when constructed and leave it when destroyed, so they need no call from the
 * writers. Nothing here takes a lock.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  Log::Sink sink = [](const LogLine& line) {
    static constexpr const char* kLevel[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %s\n", kLevel[static_cast<int>(line.level)], line.text.c_str());
  };
  LogLevel sinkLevel = LogLevel::Info;
  // Not owned: each capture removes its own pointer in its destructor.
  std::vector<LogCapture*> captures;
  std::vector<std::string> expectedErrors;
  std::uint64_t errors = 0;
  std::uint64_t unexpectedErrors = 0;
  std::uint64_t warnings = 0;
};

LogState& State() {
  // Built on first use, so a line written during static initialization already finds a working
  // state.
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  LogLine line{level, std::string(text)};
  if (level == LogLevel::Error) {
    ++s.errors;
    // Matching is by prefix and case-sensitive: "Door.Open" covers "Door.Open(): stuck". An empty
    // prefix would match every error.
    const bool expected = std::any_of(s.expectedErrors.begin(), s.expectedErrors.end(),
                                      [&](const std::string& p) { return text.starts_with(p); });
    // Expected errors still count in the total above, so ErrorCount is never below
    // UnexpectedErrorCount.
    if (!expected) ++s.unexpectedErrors;
  } else if (level == LogLevel::Warning) {
    ++s.warnings;
  }
  for (LogCapture* c : s.captures) c->lines_.push_back(line);
  // Calling an empty std::function throws, hence the test before the call.
  if (s.sink && level >= s.sinkLevel) s.sink(line);
}

void Log::SetSink(Sink sink) { State().sink = std::move(sink); }
void Log::SetSinkLevel(LogLevel level) { State().sinkLevel = level; }
void Log::SetExpectedErrors(std::vector<std::string> prefixes) { State().expectedErrors = std::move(prefixes); }
std::uint64_t Log::ErrorCount() { return State().errors; }
std::uint64_t Log::UnexpectedErrorCount() { return State().unexpectedErrors; }
std::uint64_t Log::WarningCount() { return State().warnings; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(part) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
