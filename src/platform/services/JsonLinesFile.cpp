/*
 * Appends lines to a file that is opened on the first write, and keeps a running byte count to
 * decide when to rotate. Append opens, rotates if needed, writes and flushes, in that order. The
 * first failure to open or write is remembered, and from then on each call returns false at once
 * without touching the disk or logging again. The time stamp helper formats the wall clock's time
 * for such lines.
 */
#include "platform/services/JsonLinesFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/app/WallClock.h"
#include "platform/core/Log.h"

namespace kf {

JsonLinesFile::JsonLinesFile(std::filesystem::path file, std::uintmax_t capBytes)
    : file_(std::move(file)), capBytes_(capBytes) {}

std::filesystem::path JsonLinesFile::RotatedFile(const std::filesystem::path& file) {
  return std::filesystem::path(file.string() + ".1");
}

bool JsonLinesFile::Open() {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // Append mode keeps the lines of earlier launches, and binary mode keeps the newline one byte,
  // as Append counts it.
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_) return false;
  // Counting what is already there makes the cap hold across launches, not just for the lines of
  // this run.
  const auto size = std::filesystem::file_size(file_, error);
  size_ = error ? 0 : size;
  return true;
}

void JsonLinesFile::Rotate() {
  // The stream must let go of the old file first, or later lines would follow it to its new name.
  // If the rename fails, Open continues the same file with its full size, so the next line tries
  // to rotate again.
  out_.close();
  std::error_code error;
  std::filesystem::rename(file_, RotatedFile(file_), error);
  if (error)
    Log::Error("[JsonLinesFile] cannot move " + file_.string() + " aside: " + error.message());
  Open();
}

bool JsonLinesFile::Append(std::string_view line) {
  if (failed_) return false;
  if (!out_.is_open() && !Open()) {
    failed_ = true;
    Log::Error("[JsonLinesFile] cannot write " + file_.string());
    return false;
  }
  const std::uintmax_t bytes = line.size() + 1;
  // With a cap of 100 and 90 bytes written, a line of 12 needs 13 with its newline; 103 passes the
  // cap, so the file rotates first. An empty file never rotates, so a line longer than the cap is
  // still written, alone.
  if (size_ > 0 && size_ + bytes > capBytes_) Rotate();
  out_ << line << '\n';
  out_.flush();
  // The stream buffers, so a full disk may show only after the flush; the state is checked here
  // rather than after the write.
  if (!out_) {
    failed_ = true;
    Log::Error("[JsonLinesFile] cannot write " + file_.string());
    return false;
  }
  size_ += bytes;
  return true;
}

// The game's wall clock: a simulated calendar stamps its own days.
void AppendUtcTimeStampNow(std::string& text) {
  const auto now = WallClock::Current().SystemNow();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[40];
  // The tm fields count years from 1900 and months from 0, hence the additions. The returned size
  // is the length the full text would have, even when cut, so it is limited to the buffer before
  // appending.
  const auto written = fmt::format_to_n(
      stamp, sizeof stamp, "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  text.append(stamp, std::min(written.size, sizeof stamp));
}

}  // namespace kf
