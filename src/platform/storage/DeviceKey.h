#pragma once
// The per-device secret of the protected store: 32 random bytes in a file of
// mode 0600 in the data directory. In memory the key is kept masked and is
// unmasked only for the moment of one seal or open. libsodium stays in the .cpp.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

struct DeviceKeyLoad;

class DeviceKey {
 public:
  static DeviceKeyLoad Load(const std::filesystem::path& file);
  // Writes a new key durably with mode 0600: into a temporary file first, which
  // then takes the key's name, so a kill never leaves a short key. nullopt (with
  // an error line) when the file cannot be written. An existing file is never
  // overwritten.
  static std::optional<DeviceKey> Create(const std::filesystem::path& file);
  // A key that lives only in memory, for stores without a file.
  static DeviceKey Ephemeral();

  // Authenticated encryption bound to the value's key name, so that a value
  // copied under another key does not open either. Result: nonce then box.
  std::vector<std::uint8_t> Seal(std::string_view name, std::span<const std::uint8_t> plain) const;
  // nullopt when the sealed bytes fail authentication.
  std::optional<std::vector<std::uint8_t>> Open(std::string_view name,
                                                std::span<const std::uint8_t> sealed) const;

  static constexpr std::size_t kSize = 32;

 private:
  explicit DeviceKey(const std::array<std::uint8_t, kSize>& plainKey);
  std::array<std::uint8_t, kSize> masked_{};
};

// Unreadable: the file is there but this process may not read it (permissions)
// or it is a symbolic link, which is never followed out of the data folder.
// Such a key is not damaged: it is left alone and nothing is created beside it.
enum class DeviceKeyState { Loaded, Missing, Damaged, Unreadable };

struct DeviceKeyLoad {
  DeviceKeyState state = DeviceKeyState::Missing;
  std::optional<DeviceKey> key;
  std::string reason;  // why a Damaged or Unreadable key was refused
};

}  // namespace kf
