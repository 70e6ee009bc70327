#pragma once
// Values of the protected store are kept in memory XORed with a pad drawn at
// random once per process, so that a memory dump or a cheat tool scanning for
// the balance does not find it in plain form. Masking twice gives the original.
#include <cstdint>
#include <span>

namespace kf {

void ApplyMemoryMask(std::span<std::uint8_t> bytes);

}  // namespace kf
