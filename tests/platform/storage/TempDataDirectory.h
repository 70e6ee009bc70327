/*
 * Gives storage tests a folder of their own and the file helpers to spoil and inspect it. The
 * object owns the folder from constructor to destructor, so stores opened on it should be closed
 * before it goes. WriteFile and ReadFile work on whole files as raw bytes.
 */
#pragma once
// A fresh data directory under the system's temporary folder, removed with
// everything in it when the test ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/DataDirectory.h"

namespace kf {

class TempDataDirectory {
 public:
  TempDataDirectory() {
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kerbfist-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    directory_.path = pattern;
  }
  ~TempDataDirectory() {
    // With an error code remove_all reports failure without throwing, as a destructor must.
    std::error_code ignored;
    std::filesystem::remove_all(directory_.path, ignored);
  }
  // A copy would delete the same folder a second time.
  TempDataDirectory(const TempDataDirectory&) = delete;
  TempDataDirectory& operator=(const TempDataDirectory&) = delete;

  const DataDirectory& Get() const { return directory_; }
  const std::filesystem::path& Path() const { return directory_.path; }

  // Files whose name begins with `prefix` followed by ".<label>-": the moved-aside copies.
  std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& file,
                                                const std::string& label) const {
    std::vector<std::filesystem::path> found;
    const std::string start = file.filename().string() + "." + label + "-";
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path)) {
      const std::string name = entry.path().filename().string();
      // rfind at position 0 tests for a prefix. Journals are skipped, so one moved database counts
      // once.
      if (name.rfind(start, 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        found.push_back(entry.path());
    }
    return found;
  }

 private:
  DataDirectory directory_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kf
