#pragma once
// Named physics layers (a GameObject's `layer` is an index here) and masks of
// them for queries. The street's own layers are there from the start; more can
// be defined by name, up to 32 in all.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kf {

class Layers {
 public:
  static constexpr int kCount = 32;

  // The layer's index, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name, empty for an unnamed or out-of-range index.
  static std::string_view LayerToName(int layer);
  // Gives the name a free index (or its existing one); -1 and an error line when full.
  static int Define(std::string_view name);
};

struct LayerMask {
  std::uint32_t value = 0;

  // The mask of the named layers; an unknown name is logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask Of(int layer) {
    return layer >= 0 && layer < Layers::kCount ? LayerMask{1u << static_cast<unsigned>(layer)}
                                                : LayerMask{};
  }
  static LayerMask Everything() { return {~0u}; }

  bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
  LayerMask operator|(LayerMask other) const { return {value | other.value}; }
  LayerMask& operator|=(LayerMask other) {
    value |= other.value;
    return *this;
  }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace kf
