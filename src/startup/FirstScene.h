#pragma once
// The first scene of a launch: the object of the long-lived managers that
// live in scenes (the gift and notification managers, which keep themselves
// across scene changes) and the animated splash, which loads the menu. The
// analytics and ad managers are made by the launch before this scene, so the
// notification manager's first frame finds the one and the analytics
// manager's dependency check finds the other.
#include <string_view>

namespace kf {

class World;

inline constexpr std::string_view kFirstSceneName = "Splash";
inline constexpr std::string_view kSplashTemplate = "scenes/Splash";
inline constexpr std::string_view kManagersObject = "Managers";

// Registers the scene's builder and the components its template names.
void RegisterFirstScene(World& world);
void BuildFirstScene(World& world);

}  // namespace kf
