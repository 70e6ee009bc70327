#include "RecordingFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kf {
namespace {

// Far beyond the longest recording the runner makes; a bigger file is no recording of ours.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 30;

// The recording is written here first and renamed into place when whole.
std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  return temporary;
}

std::string Unwritable(const std::filesystem::path& path, const std::string& why) {
  return "cannot write the recording " + path.string() + ": " + why;
}

}  // namespace

std::optional<std::string> CheckRecordingWritable(const std::filesystem::path& path) {
  std::error_code error;
  // The rename at the end would fail on a folder of that name.
  if (std::filesystem::is_directory(path, error))
    return Unwritable(path, std::make_error_code(std::errc::is_a_directory).message());
  const std::filesystem::path temporary = TemporaryOf(path);
  const bool leftOver = std::filesystem::exists(temporary, error);
  {
    // Appending leaves a temporary file left from an earlier run as it was.
    std::ofstream probe(temporary, std::ios::binary | std::ios::app);
    if (!probe) return Unwritable(path, std::strerror(errno));
  }
  if (!leftOver) std::filesystem::remove(temporary, error);
  return std::nullopt;
}

std::optional<std::string> WriteRecordingFile(const std::filesystem::path& path,
                                              const InputRecording& recording) {
  const std::string text = WriteRecording(recording);
  const std::filesystem::path temporary = TemporaryOf(path);
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
      const std::string why = std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return Unwritable(path, why);
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // The reason is taken before the clean-up, whose own outcome would replace it.
    const std::string why = error.message();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Unwritable(path, why);
  }
  return std::nullopt;
}

RecordingRead ReadRecordingFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {std::nullopt, "cannot read " + path.string() + ": " + error.message()};
  if (size > kLargestFile)
    return {std::nullopt, path.string() + " is no recording: it is over 1 GiB"};
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) return {std::nullopt, "cannot read " + path.string() + ": " + std::strerror(errno)};
  RecordingRead read = ReadRecording(text.str());
  if (!read.recording) read.error = path.string() + ": " + read.error;
  return read;
}

}  // namespace kf
