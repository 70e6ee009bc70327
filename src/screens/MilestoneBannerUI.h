#pragma once
// The milestone messages on the level-complete screen, built in code: the
// unlock banner ("NEW CHARACTER UNLOCKED!" and the fighter's name), which pops
// in and goes after four seconds, and the teaser (how many more levels unlock
// the next fighter), which pops in and stays until a new teaser replaces it or
// the scene ends. At most one of each shows; a new one replaces the old at
// once. Both run on real time, so they pop in and expire while the game is
// paused or slowed.
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace kf {

class Canvas;

class MilestoneBannerUI : public Component {
 public:
  using Component::Component;

  static constexpr float BannerLifetime = 4.0f;
  static constexpr float ScaleInDuration = 0.25f;
  static constexpr std::string_view HighlightHex = "#FFD84A";
  // Offsets from the centre of the root screen.
  static constexpr vec2 BannerPos{0, 350};
  static constexpr vec2 TeaserPos{-600, -500};
  static constexpr vec2 Size{1000, 180};
  static constexpr int BannerFontSize = 44;
  static constexpr int TeaserFontSize = 30;

  // Real seconds left; 0 or less stays until replaced.
  float _lifeRemaining = 0;
  // Pop-in progress, 0 to 1.
  float _scaleT = 0;

  static void ShowUnlockBanner(World& world, std::string_view characterName);
  static void ShowTeaser(World& world, int levelsRemaining, std::string_view characterName);
  // The banner and teaser now shown, or null.
  static MilestoneBannerUI* Banner();
  static MilestoneBannerUI* Teaser();

  // A message object under the root screen, scaled to nothing for its pop-in;
  // null (with an error line) when the scene shows no screen.
  static MilestoneBannerUI* Create(World& world, std::string goName, std::string richText,
                                   vec2 anchoredPos, int fontSize, float lifetime);
  // The font of the first text under the root that names one; else empty,
  // the built-in font (with an error line when the screen has no text at all).
  static std::string BorrowFont(const Canvas& root);

  void Update() override;
};

}  // namespace kf
