#pragma once
// What the window tests share: a game in a window on frames of 1/60 s, on
// save data in memory, and the colours they look for in its pictures.
#include <memory>

#include "desktop/DesktopGame.h"
#include "desktop/Picture.h"
#include "desktop/ScreenView.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "menu/MenuScene.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "screens/GamePlayMenu.h"
#include "screens/UIFader.h"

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

inline void RunFrames(DesktopGame& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Frame();
}

// A player past the tutorial, at the main menu once it has faded in.
inline std::unique_ptr<DesktopGame> StartAtTheMenu() {
  PlayOptions options = WindowTestOptions();
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 4);
  DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1);
  options.firstScene = true;
  auto game = std::make_unique<DesktopGame>(options);
  for (int frame = 0; frame < 600 && game->world().activeScene() != kMenuSceneName; ++frame)
    game->Frame();
  RunFrames(*game, 90);
  return game;
}

// Frames until the level has faded in from black: the fade runs on game time,
// which a slow motion at the level's start (a hint's) slows.
inline void RunPastTheFadeIn(DesktopGame& game) {
  for (int frame = 0; frame < 600; ++frame) {
    game.Frame();
    const GamePlayManager* level = game.level();
    const GamePlayMenu* menu = level ? level->_gamePlayMenu.Get() : nullptr;
    const UIFader* fader = menu ? menu->_uIfader.Get() : nullptr;
    if (frame > 0 && (!fader || !fader->fading())) return;
  }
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

// Where the window shows a widget: its rectangle placed through every
// rectangle above it, from the canvas down.
inline CanvasRect OnCanvas(const Transform& widget, const CanvasScale& canvas) {
  const Transform* parent = widget.parent();
  const bool parentIsWidget = parent && parent->gameObject().GetComponent<RectTransform>();
  // The top rectangle is the canvas, spanning the screen.
  if (!parentIsWidget) return {vec2(0.0f), canvas.size};
  return PlaceRect(*widget.gameObject().GetComponent<RectTransform>(), OnCanvas(*parent, canvas));
}

// Counts the pixels of a canvas rectangle that pass `test`; the part of the
// rectangle outside the picture counts none.
template <typename Test>
inline int CountPixels(const Picture& picture, const CanvasRect& rect, const CanvasScale& canvas,
                       Test test) {
  int count = 0;
  const vec2 from = glm::max(rect.min * canvas.pixelsPerUnit, vec2(0.0f));
  const vec2 to =
      glm::min((rect.min + rect.size) * canvas.pixelsPerUnit, vec2(picture.width, picture.height));
  for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x)
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
      count += test(picture.At(x, picture.height - 1 - y));
  return count;
}

inline Button* ShownButton(DesktopGame& game, std::string_view handler) {
  for (Button* button : game.world().FindObjectsOfType<Button>())
    if (button->onClick == handler && button->gameObject().activeInHierarchy()) return button;
  return nullptr;
}

inline bool IsGrey(Pixel p) {
  return std::abs(p.r - p.g) < 14 && std::abs(p.g - p.b) < 14 && p.r < 110;
}
inline bool IsSky(Pixel p) { return p.b > 170 && p.b > p.r + 40; }
inline bool IsRed(Pixel p) { return p.r > p.g + 50 && p.r > p.b + 50; }

}  // namespace kf::test
