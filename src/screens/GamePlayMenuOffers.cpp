// The outcome panels' offers and ads: the revive for oranges or for a video,
// the doubled reward for a video, and the interstitial gates. A rewarded
// video pays out only when the ad manager calls back, and its callback is tied
// to this menu: one that arrives after the level scene is gone does nothing.
#include <string>

#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/GamePlayMenu.h"
#include "services/VAdsManager.h"

namespace kf {
namespace {

// The tutorial shows no interstitials while its index is below this.
constexpr int kTutorialAdGate = 6;
constexpr std::string_view kInter = "inter";
constexpr std::string_view kTutorialGate = "tutorial_gate";
constexpr std::string_view kLevelGate = "level_gate";
constexpr std::string_view kReviveVideo = "revive_rv";
constexpr std::string_view kDoubleVideo = "double_orange";

VAdsManager* Ads(std::string_view wanted) {
  VAdsManager* ads = VAdsManager::Instance;
  if (!ads) Log::Info("[GamePlayMenu] no ad manager — " + std::string(wanted) + " skipped");
  return ads;
}

}  // namespace

void GamePlayMenu::ShowInterstitial(std::string_view placement, int gateLevel, bool onFail) {
  if (GlobalVariables::_tutorial && DataFunctions::GetTutorialIndex() < kTutorialAdGate) {
    VAdsManager::TrackAdBlocked(kInter, placement, kTutorialGate);
    return;
  }
  const GamePlayManager* level = Level();
  const int number = level ? level->_currentLevel : GlobalVariables::_level;
  if (number < gateLevel) {
    VAdsManager::TrackAdBlocked(kInter, placement, kLevelGate);
    if (onFail)
      Log::Info("[GamePlayMenu] Skip inter on fail: level " + std::to_string(number) + " < " +
                std::to_string(gateLevel));
    return;
  }
  if (VAdsManager* ads = Ads("the interstitial")) ads->ShowInterAds(placement);
}

void GamePlayMenu::ReviveForOrange() {
  GamePlayManager* level = Level();
  if (!level) return;
  level->PayReviveWithOranges(level->_levelOrangeCount / 2);
  level->RevivePlayer();
}

void GamePlayMenu::WatchVideoToRevive() {
  if (VAdsManager* ads = Ads("the revive video"))
    ads->ShowRewardAds(AdCallback(*this, [this] { Revive(); }), kReviveVideo);
}

void GamePlayMenu::Revive() {
  GamePlayManager* level = Level();
  // Only a player still on the game-over panel is revived (the oranges may
  // have bought the revive while the video played).
  if (!level || !level->gameOverShown) {
    Log::Info("[GamePlayMenu] revive reward with no game over showing — nothing to revive");
    return;
  }
  level->RevivePlayer();
}

void GamePlayMenu::WatchVideoToDoubleOrange() {
  if (VAdsManager* ads = Ads("the double video"))
    ads->ShowRewardAds(AdCallback(*this, [this] { DoubleOrange(); }), kDoubleVideo);
}

void GamePlayMenu::DoubleOrange() {
  GamePlayManager* level = Level();
  if (level && level->_levelCompleted) level->DoubleOranges();
}

}  // namespace kf
