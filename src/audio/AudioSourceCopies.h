#pragma once
// Makes the players' audio sources: a copy of the source template at the
// local origin of the scene's main camera, so that sounds are heard where the
// player's view is.
#include <string_view>

namespace kf {

class AudioSource;
class Component;

// `owner` is the player asking, for its error lines ("MakeNoise"). Without a
// template a bare source is made, without a camera it goes under the owner's
// object; both are reported, and play goes on.
AudioSource& CreateSourceCopy(Component& owner, std::string_view ownerName,
                              std::string_view sourceTemplate);

}  // namespace kf
