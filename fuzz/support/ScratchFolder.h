#pragma once
// A folder of the fuzzing process's own for targets that feed their input as
// files of a data directory: memory-backed when the machine has it (the stores
// sync every commit), removed when the process ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace kf::fuzz {

// The folder for `target`; the first call also arranges its removal at exit.
inline const std::filesystem::path& ScratchFolder(const std::string& target) {
  static const std::filesystem::path folder = [&target] {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("kerbfist-" + target + "-fuzz-" + std::to_string(getpid()));
  }();
  // Registered after the folder exists, so the folder outlives the handler.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

// Writes the bytes as the whole file, making its folder when missing.
inline void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data,
                       std::size_t size) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace kf::fuzz
