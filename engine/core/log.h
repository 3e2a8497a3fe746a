#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The engine log. Lines carry the "Class.Method(): " prefix their writer gives; the log adds
// no prefix of its own. Errors are counted so the host can report them in its exit status.
class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Where lines go besides the captures; the default writes to stderr. Null silences output.
  using Sink = std::function<void(const LogLine&)>;
  static void SetSink(Sink sink);
  // Lines below this level are not written to the sink (captures still see them).
  static void SetSinkLevel(LogLevel level);

  // Error lines that are part of the game's design and should not count as failures.
  static void SetExpectedErrors(std::vector<std::string> prefixes);
  [[nodiscard]] static std::uint64_t ErrorCount();
  [[nodiscard]] static std::uint64_t UnexpectedErrorCount();
  [[nodiscard]] static std::uint64_t WarningCount();
};

// Records every line written while it lives (tests read them back). Nested captures all record.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
  [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
  [[nodiscard]] bool ContainsSubstring(LogLevel level, std::string_view part) const;
  [[nodiscard]] std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
