/*
 * Translates between layer names and numbers through one table shared by the whole program, and
 * builds masks from names. An empty entry marks a free slot, which Define fills from the lowest
 * number up.
 */
#include "platform/physics/Layers.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace kf {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  // Built on the first call, so it is ready whenever another static initialiser asks; slots beyond
  // the listed names start empty.
  static std::array<std::string, Layers::kCount> names = {
      "Default", "Player", "Enemy", "DestroyableObject", "Environment", "Item"};
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first free slot.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int layer = 0; layer < kCount; ++layer)
    if (names[static_cast<std::size_t>(layer)] == name) return layer;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int Layers::Define(std::string_view name) {
  if (name.empty()) {
    Log::Error("[Layers] a layer needs a name");
    return -1;
  }
  // Defining a name twice gives the same number, even when the table is full.
  if (const int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  for (int layer = 0; layer < kCount; ++layer) {
    if (names[static_cast<std::size_t>(layer)].empty()) {
      names[static_cast<std::size_t>(layer)] = std::string(name);
      return layer;
    }
  }
  Log::Error("[Layers] no free layer for \"" + std::string(name) + "\"");
  return -1;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      Log::Error("[LayerMask] unknown layer \"" + std::string(name) + "\"");
      // One unknown name does not spoil the mask; the others still count.
      continue;
    }
    mask |= Of(layer);
  }
  return mask;
}
}  // namespace kf
