/*
 * Hands each line to every live capture, or to stderr when there is none and the settings let the
 * line through. Captures enter a shared list when built and leave it when destroyed, so the list
 * holds plain pointers and owns nothing.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace kf {
namespace {

bool stderrEnabled = true;
LogLevel stderrLowest = LogLevel::Info;
// Built on first use, so a capture or log line during another file's static initialization still
// finds a ready list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // Each capture stores its own copy, because the view may point into a temporary such as a
  // LineText.
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
  // A capture takes the lines; the rest go to stderr.
  if (stderrEnabled && level >= stderrLowest && Captures().empty()) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
}

void Log::SetStderrEnabled(bool enabled) { stderrEnabled = enabled; }
bool Log::StderrEnabled() { return stderrEnabled; }
void Log::SetStderrLevel(LogLevel lowest) { stderrLowest = lowest; }

LogCapture::LogCapture() { Captures().push_back(this); }
// Removes itself by address, so captures may end in any order and Write never reaches a dead one.
LogCapture::~LogCapture() { std::erase(Captures(), this); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (const LogLine& line : lines_) texts.push_back(line.text);
  return texts;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> texts;
  for (const LogLine& line : lines_)
    if (line.level == LogLevel::Error) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  });
}

bool LogCapture::ContainsError(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
  });
}

}  // namespace kf
