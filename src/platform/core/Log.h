#pragma once
// The game's log: information and error lines, each a whole text as the game
// writes it ("[GamePlayManager] …"). Lines go to stderr and to any capture that
// is listening (tests compare lines; the headless runner collects them).
#include <string>
#include <string_view>
#include <vector>

namespace kf {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Headless runs and tests keep stderr quiet unless asked.
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();
  // Lines below `lowest` stay off stderr (a headless run shows only errors
  // unless asked for everything).
  static void SetStderrLevel(LogLevel lowest);
};

// Records every line written while it lives (and keeps them off stderr).
// Captures nest: each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Errors() const;
  bool Contains(std::string_view text) const;
  bool ContainsError(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace kf
