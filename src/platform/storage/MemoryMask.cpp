/*
 * XORs bytes in place with a 64-byte pad that is drawn on first use and repeated, so byte 70 meets
 * pad[6]; both maskings must start at the value's first byte to cancel out.
 */
#include "platform/storage/MemoryMask.h"

#include <sodium.h>

#include <array>

namespace kf {

namespace {

const std::array<std::uint8_t, 64>& Pad() {
  static const std::array<std::uint8_t, 64> pad = [] {
    std::array<std::uint8_t, 64> drawn{};
    if (sodium_init() < 0) return drawn;  // libsodium unusable: the store reports it
    randombytes_buf(drawn.data(), drawn.size());
    return drawn;
  }();
  return pad;
}

}  // namespace

void ApplyMemoryMask(std::span<std::uint8_t> bytes) {
  const auto& pad = Pad();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= pad[i % pad.size()];
}

}  // namespace kf
