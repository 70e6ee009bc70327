#pragma once
// The retention rewards taken in the main menu as a keen player takes them:
// the offline reward's popup doubled by its video when one is ready (claimed
// plainly otherwise), then the daily gift's popup opened and its videos
// watched while they are ready and left, and the popup closed. The runner
// presses the popups' buttons and steps frames while a video plays.
#include <functional>

namespace kf {

class World;

struct MenuRewardsClaim {
  // Frames a video may take from the press to its reward: its time on screen
  // and a little more for its notices.
  double mostSecondsPerVideo = 40;
  // How long the runner waits for a gift video to load before it gives up.
  double mostSecondsToWaitForAVideo = 6;
  int offlineClaims = 0;  // offline rewards taken, plainly or doubled
  int giftVideos = 0;     // gift videos that paid
  int videosUnpaid = 0;   // videos pressed for that paid nothing
};

// `step` runs one frame of the launch (the world, the ad service, the clock).
void ClaimMenuRewards(World& world, const std::function<void()>& step, MenuRewardsClaim& claim);

}  // namespace kf
