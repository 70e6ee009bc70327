/*
 * Makes a uniquely named temporary folder and deletes it when its last holder is destroyed.
 */
#include "ThrowawayFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace kf {

std::optional<ThrowawayFolder> ThrowawayFolder::Create() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  std::string pattern = (temp / "kerbfist-sim-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return ThrowawayFolder(pattern);
}

ThrowawayFolder::ThrowawayFolder(ThrowawayFolder&& other) noexcept : path_(std::move(other.path_)) {
  // Keeps the moved-from object's destructor from deleting the folder.
  other.path_.clear();
}

ThrowawayFolder::~ThrowawayFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kf
