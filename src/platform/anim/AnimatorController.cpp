/*
 * Turns the names callers use into positions in the controller's vectors, with -1 for a name that
 * is not there.
 */
#include "platform/anim/AnimatorController.h"

namespace kf {
namespace {

// The transparent std::less<> compares a string_view with the keys directly, so a lookup builds no
// temporary string.
int IndexIn(const std::map<std::string, int, std::less<>>& index, std::string_view name) {
  const auto found = index.find(name);
  return found == index.end() ? -1 : found->second;
}

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
  return IndexIn(stateIndex, stateName);
}
int AnimatorController::FindParameter(std::string_view name) const {
  return IndexIn(parameterIndex, name);
}
int AnimatorController::FindSlot(std::string_view name) const { return IndexIn(slotIndex, name); }

int AnimatorController::FindLayer(std::string_view layerName) const {
  // Layers have no index map; if two share a name, the lower index wins.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

}  // namespace kf
