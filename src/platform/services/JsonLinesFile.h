#pragma once
// An append-only file of JSON lines with a size cap: when the next line would
// pass the cap, the file moves to the same name with ".1" (replacing the
// older one) and a new file starts. So a long soak keeps at most about twice
// the cap on disk, and the newest lines are never the ones lost.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kf {

class JsonLinesFile {
 public:
  static constexpr std::uintmax_t kDefaultCapBytes = 8u * 1024 * 1024;

  explicit JsonLinesFile(std::filesystem::path file, std::uintmax_t capBytes = kDefaultCapBytes);

  // Writes one line (a newline is added) and flushes it, so a reader sees it
  // at once and a crash loses nothing. False, with one error line the first
  // time, when the file cannot be written.
  bool Append(std::string_view line);

  const std::filesystem::path& file() const { return file_; }
  static std::filesystem::path RotatedFile(const std::filesystem::path& file);

 private:
  bool Open();
  void Rotate();

  std::filesystem::path file_;
  std::uintmax_t capBytes_;
  std::ofstream out_;
  std::uintmax_t size_ = 0;
  bool failed_ = false;
};

// "2026-12-24T20:31:05.123Z": the UTC time stamp of a line written now, added
// to `text` (in its room: nothing is allocated when it has enough).
void AppendUtcTimeStampNow(std::string& text);

}  // namespace kf
