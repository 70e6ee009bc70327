#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes: save data for a run that must leave the
// player's own save alone.
#include <filesystem>
#include <optional>

namespace kf {

class ThrowawayFolder {
 public:
  // Nothing when no folder can be made.
  static std::optional<ThrowawayFolder> Create();
  ~ThrowawayFolder();
  ThrowawayFolder(ThrowawayFolder&& other) noexcept;
  ThrowawayFolder& operator=(ThrowawayFolder&&) = delete;
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ThrowawayFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;  // empty once moved from
};

}  // namespace kf
