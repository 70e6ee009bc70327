#pragma once
// The first scene of a launch: the long-lived managers that live in scenes
// (the ad, gift and notification managers, which keep themselves across
// scene changes) and the animated splash, which loads the menu.
//
// The analytics manager is no scene component: the launch makes it before
// this scene, so the notification manager's first frame finds it. The ad
// manager is the scene's first object, made before the frame that could
// hand over the analytics manager's dependency check (whose completion
// starts the ads); a check that passed before the scene stood starts the ads
// as soon as their manager is made. A window builds the same scene into its
// own world.
#include <string_view>

namespace kf {

class World;
struct AdsServices;

inline constexpr std::string_view kFirstSceneName = "Splash";
inline constexpr std::string_view kSplashTemplate = "scenes/Splash";
// The timed splash, for a first scene that shows its title a set time.
inline constexpr std::string_view kTimedSplashTemplate = "scenes/TimedSplash";
inline constexpr std::string_view kManagersObject = "Managers";

// Registers the scene's builder and the components its templates name. The
// ad manager reaches `ads` (without, every ad request ends unfilled); the
// splash is read from `splashTemplate`.
void RegisterFirstScene(World& world);
void RegisterFirstScene(World& world, const AdsServices& ads,
                        std::string_view splashTemplate = kSplashTemplate);
void BuildFirstScene(World& world, const AdsServices& ads,
                     std::string_view splashTemplate = kSplashTemplate);

}  // namespace kf
