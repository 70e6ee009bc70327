#pragma once
// What the window tests share: a game in a window on frames of 1/60 s, on
// save data in memory, and the colours they look for in its pictures.
#include <memory>

#include "desktop/DesktopGame.h"
#include "desktop/Picture.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "progression/DataFunctions.h"

namespace kf::test {

// A window game's options on fresh save data in memory (which the test may
// fill before it starts the game): level 1 on frames of 1/60 s.
inline PlayOptions WindowTestOptions() {
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  DataFunctions::UseInMemoryStores();
  PlayOptions options;
  options.fixedStep = true;
  options.window.vsync = false;
  return options;
}

// `firstScene`: the game starts at the splash; else in level 1.
inline std::unique_ptr<DesktopGame> StartWindowGame(bool autopilot, bool firstScene = false) {
  PlayOptions options = WindowTestOptions();
  options.firstScene = firstScene;
  options.autopilot = autopilot;
  return std::make_unique<DesktopGame>(options);
}

// The pixel of the picture where the camera sees a world point; false when off screen.
inline bool PixelOf(const DesktopGame& game, const Picture& picture, vec3 worldPoint, Pixel& out) {
  const Camera* camera = Camera::Main(const_cast<DesktopGame&>(game).world());
  if (!camera) return false;
  const vec3 screen = camera->WorldToScreenPoint(worldPoint);
  // The camera's screen is the canvas; the picture is the window.
  const int x = static_cast<int>(screen.x / camera->pixelWidth * picture.width);
  const int y =
      picture.height - 1 - static_cast<int>(screen.y / camera->pixelHeight * picture.height);
  if (screen.z <= 0 || x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
  out = picture.At(x, y);
  return true;
}

inline bool IsGrey(Pixel p) {
  return std::abs(p.r - p.g) < 14 && std::abs(p.g - p.b) < 14 && p.r < 110;
}
inline bool IsSky(Pixel p) { return p.b > 170 && p.b > p.r + 40; }
inline bool IsRed(Pixel p) { return p.r > p.g + 50 && p.r > p.b + 50; }

}  // namespace kf::test
