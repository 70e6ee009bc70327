// The game in a real window (under Xvfb with Mesa's software renderer when
// there is no screen), looked at by region: colours where the camera sees the
// street and the fighters, never a golden picture.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "desktop/DesktopSystemBridge.h"
#include "desktop/ScreenView.h"
#include "fighters/AnimStates.h"
#include "fighters/PlayerControl.h"
#include "menu/MenuScene.h"
#include "platform/scene/Template.h"
#include "platform/services/SimulatedAdMediation.h"
#include "platform/services/SystemBridge.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "screens/ExitGameScr.h"
#include "screens/GamePlayMenu.h"
#include "services/VAdsManager.h"
#include "startup/FirstScene.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

void RunFrames(DesktopGame& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Frame();
}

// Whether the fighter starts a blow within that many frames.
bool AttacksWithin(DesktopGame& game, const CharacterControl& fighter, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    game.Frame();
    if (fighter._state == AnimStates::ATTACK) return true;
  }
  return false;
}

CharacterControl* PlayerFighter(DesktopGame& game) {
  PlayerControl* player = game.level() ? game.level()->_playerControl.Get() : nullptr;
  return player ? player->GetComponent<CharacterControl>() : nullptr;
}

void SendKey(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

// Fighters on their feet whose chest the camera sees.
int StandingInSight(DesktopGame& game, const Picture& picture) {
  int seen = 0;
  for (CharacterControl* fighter : game.world().FindObjectsOfType<CharacterControl>()) {
    Pixel chest;
    if (fighter->_state != AnimStates::DEATH && fighter->_state != AnimStates::KNOCKDOWN &&
        PixelOf(game, picture, fighter->transform().position() + vec3(0, 1.25f, 0), chest))
      ++seen;
  }
  return seen;
}

TEST(Window, TheStreetAndEveryFighterInSightAreDrawnWhereTheCameraSeesThem) {
  auto game = StartWindowGame(true);
  ASSERT_TRUE(game->ready());
  RunFrames(*game, 240);
  Picture picture = game->DrawAndRead();
  ASSERT_GT(picture.width, 0);
  // The thug in sight may just have gone down; the next one comes within seconds.
  for (int wait = 0; wait < 10 && StandingInSight(*game, picture) < 2; ++wait) {
    RunFrames(*game, 30);
    picture = game->DrawAndRead();
  }

  EXPECT_TRUE(IsSky(picture.At(picture.width / 2, 2)));
  CharacterControl* hero = PlayerFighter(*game);
  ASSERT_NE(hero, nullptr);
  const vec3 at = hero->transform().position();
  // The road ahead of and behind the player, on both sides of the walkable
  // band; a thug or a puff of dust may stand on one spot, not on most.
  int road = 0;
  for (float across : {-2.5f, 2.5f})
    for (float along : {-6.0f, 6.0f}) {
      Pixel pixel;
      if (PixelOf(*game, picture, {across, 0.0f, at.z + along}, pixel) && IsGrey(pixel)) ++road;
    }
  EXPECT_GE(road, 3);

  // A fighter's chest shows its shirt: the player's red, an enemy's anything
  // but the street behind it, which shows there once the fighter is hidden.
  int fightersSeen = 0;
  for (CharacterControl* fighter : game->world().FindObjectsOfType<CharacterControl>()) {
    const vec3 chestAt = fighter->transform().position() + vec3(0, 1.25f, 0);
    Pixel chest;
    if (!PixelOf(*game, picture, chestAt, chest)) continue;
    if (fighter->_state == AnimStates::DEATH || fighter->_state == AnimStates::KNOCKDOWN) continue;
    ++fightersSeen;
    EXPECT_FALSE(IsSky(chest)) << fighter->gameObject().name;
    EXPECT_FALSE(IsGrey(chest) && chest.r < 60) << fighter->gameObject().name;
    if (fighter == hero) {
      EXPECT_TRUE(IsRed(chest));
    }
    fighter->gameObject().SetActive(false);
    Pixel behind;
    ASSERT_TRUE(PixelOf(*game, game->DrawAndRead(), chestAt, behind));
    fighter->gameObject().SetActive(true);
    EXPECT_GT(
        std::abs(chest.r - behind.r) + std::abs(chest.g - behind.g) + std::abs(chest.b - behind.b),
        40)
        << fighter->gameObject().name << " is not drawn where it stands";
  }
  EXPECT_GE(fightersSeen, 2);
}

TEST(Window, TheKeyboardMakesThePlayerWalkAndPunch) {
  auto game = StartWindowGame(false);
  ASSERT_TRUE(game->ready());
  RunFrames(*game, 30);
  CharacterControl* hero = PlayerFighter(*game);
  ASSERT_NE(hero, nullptr);
  const float startZ = hero->transform().position().z;
  SendKey(SDLK_RIGHT, true);
  RunFrames(*game, 60);
  SendKey(SDLK_RIGHT, false);
  RunFrames(*game, 5);
  EXPECT_GT(hero->transform().position().z, startZ + 1);

  RunFrames(*game, 30);
  SendKey(SDLK_z, true);
  SendKey(SDLK_z, false);
  EXPECT_TRUE(AttacksWithin(*game, *hero, 10));
}

// Each fight key, by its default key and its second one: the state the
// player's fighter comes into while the key is down, and the button it adds
// to the combo sequence ("1" a punch, "2" a kick).
TEST(Window, TheFightKeysPunchKickJumpAndGuard) {
  struct Case {
    SDL_Keycode key;
    std::vector<AnimStates> states;
    std::string combo;
  };
  const std::vector<Case> cases = {
      {SDLK_z, {AnimStates::ATTACK}, "1"},
      {SDLK_j, {AnimStates::ATTACK}, "1"},
      {SDLK_x, {AnimStates::ATTACK}, "2"},
      {SDLK_k, {AnimStates::ATTACK}, "2"},
      {SDLK_SPACE, {AnimStates::JUMP, AnimStates::AIR}, ""},
      {SDLK_v, {AnimStates::DEFENCE}, ""},
      {SDLK_l, {AnimStates::DEFENCE}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    auto game = StartWindowGame(false);
    ASSERT_TRUE(game->ready());
    RunFrames(*game, 30);
    CharacterControl* hero = PlayerFighter(*game);
    ASSERT_NE(hero, nullptr);
    SendKey(c.key, true);
    bool reached = false;
    for (int frame = 0; frame < 15 && !reached; ++frame) {
      game->Frame();
      reached = std::find(c.states.begin(), c.states.end(), hero->_state) != c.states.end();
    }
    EXPECT_EQ(game->level()->_playerControl->_buttoncombo, c.combo);
    SendKey(c.key, false);
    EXPECT_TRUE(reached) << "state " << int(hero->_state);
  }
}

TEST(Window, TheCommandWritesTheLastFrameAsAPicture) {
  // A folder of this run's own: several checkouts may run their suites at once.
  const auto folder = std::filesystem::path(testing::TempDir()) /
                      ("kerbfist-play-shot-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto shot = folder / "shot.png";
  const ProgramRun run =
      RunKerbfist("--data-dir " + (folder / "data").string() +
                  " play --autopilot --seed 1 --frames 300 --screenshot " + shot.string());
  EXPECT_EQ(run.exitCode, 0);
  const auto picture = ReadPng(shot);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 1280);
  EXPECT_EQ(picture->height, 720);
  EXPECT_TRUE(IsSky(picture->At(640, 2)));
  int red = 0;
  for (int y = 200; y < 600; ++y)
    for (int x = 0; x < picture->width; ++x) red += IsRed(picture->At(x, y));
  EXPECT_GT(red, 50);  // the player's shirt
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "controls.json"));
  std::filesystem::remove_all(folder);
}

// kerbfist alone on a display is the game in its window, played on until the
// player quits (here the interrupt, which the window takes as a quit).
TEST(Window, TheProgramAloneOpensTheGameInAWindow) {
  const auto folder =
      std::filesystem::path(testing::TempDir()) / ("kerbfist-alone-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  const ProgramRun run =
      RunCommand("SDL_AUDIODRIVER=dummy timeout -s INT 6 " + KerbfistProgram().string() +
                 " --data-dir " + folder.string() + " 2>&1");
  EXPECT_TRUE(run.output.find("[DesktopWindow] OpenGL") != std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("commands:"), std::string::npos) << run.output;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

Pixel MiddleOf(const Picture& picture, const CanvasRect& rect, const CanvasScale& canvas) {
  const vec2 middle = (rect.min + rect.size * 0.5f) * canvas.pixelsPerUnit;
  return picture.At(static_cast<int>(middle.x), picture.height - 1 - static_cast<int>(middle.y));
}

// The HUD drawn from its content over the level, by its own layout.
TEST(Window, TheScreensWidgetsAreDrawnWhereTheirLayoutPutsThem) {
  auto game = StartWindowGame(true);
  ASSERT_TRUE(game->ready());
  Transform* canvasObject = nullptr;
  for (const auto& object : game->world().objects())
    if (object->name == "Canvas") canvasObject = &object->transform();
  ASSERT_NE(canvasObject, nullptr);
  if (!canvasObject->Find("HUD")) {
    ASSERT_NE(Instantiate(game->world(), "screens/HUD", canvasObject), nullptr);
  }
  RunFrames(
      *game,
      150);  // past the fade in from black at the level's start, and the weapon hint's slow motion
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  const Transform& hud = *canvasObject->Find("HUD");

  const Pixel health =
      MiddleOf(picture, OnCanvas(*hud.Find("PlayerStatus")->Find("HealthBar"), canvas), canvas);
  EXPECT_TRUE(health.g > health.r + 60 && health.g > health.b + 60);  // a full green bar
  const Pixel orange =
      MiddleOf(picture, OnCanvas(*hud.Find("Oranges")->Find("Icon"), canvas), canvas);
  EXPECT_TRUE(orange.r > 200 && orange.g > 90 && orange.g < 190 && orange.b < 80);
  // The counter's text is white on the street: some of its pixels are nearly white.
  const CanvasRect count = OnCanvas(*hud.Find("Oranges")->Find("Count"), canvas);
  int white = 0;
  for (float x = count.min.x; x < count.min.x + count.size.x; x += 1)
    for (float y = count.min.y; y < count.min.y + count.size.y; y += 1) {
      const Pixel p = picture.At(static_cast<int>(x * canvas.pixelsPerUnit),
                                 picture.height - 1 - static_cast<int>(y * canvas.pixelsPerUnit));
      white += p.r > 230 && p.g > 230 && p.b > 230;
    }
  EXPECT_GT(white, 10);
}

// A white label on a black board in the middle of the screen, set as asked.
struct Board {
  GameObject* label = nullptr;
  CanvasRect rect;
};
Board PutBoard(DesktopGame& game, TextAlignment alignment, bool outlined) {
  World& world = game.world();
  GameObject& canvas = world.CreateObject("TestCanvas");
  canvas.AddComponent<RectTransform>();
  GameObject& board = world.CreateObject("Board", &canvas.transform());
  RectTransform& rect = board.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = vec2(0.5f);
  rect.sizeDelta = vec2(800, 300);
  board.AddComponent<Image>().color = vec4(0, 0, 0, 1);
  GameObject& label = world.CreateObject("Label", &board.transform());
  RectTransform& fill = label.AddComponent<RectTransform>();
  fill.anchorMin = vec2(0.0f);
  fill.anchorMax = vec2(1.0f);
  Text& text = label.AddComponent<Text>();
  text.text = "MMMM";
  text.fontSize = 60;
  text.alignment = alignment;
  if (outlined) {
    Outline& outline = label.AddComponent<Outline>();
    outline.effectColor = vec4(1, 0, 0, 1);
    outline.effectDistance = vec2(3, -3);
  }
  return {&label, {}};
}

// Where a text sits in its rectangle follows its alignment, and an outline
// draws its colour around the letters.
TEST(Window, TextsFollowTheirAlignmentAndOutline) {
  auto white = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  auto red = [](Pixel p) { return p.r > 200 && p.g < 80 && p.b < 80; };
  for (const bool centred : {false, true}) {
    SCOPED_TRACE(centred ? "centred" : "upper left");
    auto game = StartWindowGame(false);
    ASSERT_TRUE(game->ready());
    const Board board =
        PutBoard(*game, centred ? TextAlignment::MiddleCenter : TextAlignment::UpperLeft, centred);
    RunFrames(*game, 2);
    const Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    const CanvasRect rect = OnCanvas(board.label->transform(), canvas);
    const vec2 half = rect.size * 0.5f;
    const CanvasRect upperLeft{{rect.min.x, rect.min.y + half.y}, half};
    const CanvasRect right{{rect.min.x + half.x, rect.min.y}, {half.x, rect.size.y}};
    const CanvasRect lowerHalf{rect.min, {rect.size.x, half.y}};
    const CanvasRect leftFifth{rect.min, {rect.size.x / 5, rect.size.y}};
    if (centred) {
      EXPECT_EQ(CountPixels(picture, leftFifth, canvas, white), 0);
      EXPECT_GT(CountPixels(picture, right, canvas, white), 50);  // the letters straddle the middle
      EXPECT_GT(CountPixels(picture, rect, canvas, red), 50);
    } else {
      EXPECT_GT(CountPixels(picture, upperLeft, canvas, white), 100);
      EXPECT_EQ(CountPixels(picture, right, canvas, white), 0);
      EXPECT_EQ(CountPixels(picture, lowerHalf, canvas, white), 0);
      EXPECT_EQ(CountPixels(picture, rect, canvas, red), 0);  // no outline asked for
    }
  }
}

// A damage number floats in the street: over the world, under every screen,
// even one that was put up before the number came.
TEST(Window, AFloatingNumberIsDrawnUnderTheScreens) {
  auto white = [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; };
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under a dark board" : "in the open");
    auto game = StartWindowGame(false);
    ASSERT_TRUE(game->ready());
    RunPastTheFadeIn(*game);
    if (covered) {
      GameObject& canvas = game->world().CreateObject("TestCanvas");
      canvas.AddComponent<RectTransform>();
      GameObject& board = game->world().CreateObject("Board", &canvas.transform());
      RectTransform& rect = board.AddComponent<RectTransform>();
      rect.anchorMin = vec2(0.0f);
      rect.anchorMax = vec2(1.0f);
      rect.sizeDelta = vec2(0.0f);
      board.AddComponent<Image>().color = vec4(0, 0, 0, 1);
    }
    GameObject& number = game->world().CreateObject("Number");
    number.transform().SetPosition(PlayerFighter(*game)->transform().position() + vec3(0, 2, 0));
    Text& text = number.AddComponent<Text>();
    text.text = "888";
    text.fontSize = 90;
    RunFrames(*game, 1);
    const Picture picture = game->DrawAndRead();
    const vec3 at = Camera::Main(game->world())->WorldToScreenPoint(number.transform().position());
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    const CanvasRect around{vec2(at.x, at.y) - vec2(120, 60), vec2(240, 120)};
    const int shown = CountPixels(picture, around, canvas, white);
    if (covered)
      EXPECT_EQ(shown, 0);
    else
      EXPECT_GT(shown, 100);
  }
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

void SendClick(int x, int y) {
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
}

// The middle of a widget in window pixels from the top-left.
vec2 WindowPointOf(DesktopGame& game, const Transform& widget) {
  const Picture picture = game.DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  const CanvasRect rect = OnCanvas(widget, canvas);
  const vec2 middle = (rect.min + rect.size * 0.5f) * canvas.pixelsPerUnit;
  return {middle.x, float(picture.height) - middle.y};
}

class WindowWithHud : public testing::Test {
 protected:
  void SetUp() override {
    game_ = StartWindowGame(true);
    ASSERT_TRUE(game_->ready());
    for (const auto& object : game_->world().objects())
      if (object->name == "Canvas") canvas_ = &object->transform();
    ASSERT_NE(canvas_, nullptr);
    // The level's own HUD, or one put up for the test while the scene has none.
    Transform* hudTransform = canvas_->Find("HUD");
    GameObject* hud = hudTransform ? &hudTransform->gameObject()
                                   : Instantiate(game_->world(), "screens/HUD", canvas_);
    ASSERT_NE(hud, nullptr);
    pause_ = hud->transform().Find("PauseButton")->gameObject().GetComponent<Button>();
    ASSERT_NE(pause_, nullptr);
    pause_->AddListener("Count", [this] { ++clicks_; });
    RunFrames(*game_, 5);
  }
  vec2 WindowPointOf(const Transform& widget) { return test::WindowPointOf(*game_, widget); }
  std::unique_ptr<DesktopGame> game_;
  Transform* canvas_ = nullptr;
  Button* pause_ = nullptr;
  int clicks_ = 0;
};

TEST_F(WindowWithHud, AMouseClickOnAButtonClicksItOnce) {
  const vec2 at = WindowPointOf(pause_->transform());
  SendClick(static_cast<int>(at.x), static_cast<int>(at.y));
  RunFrames(*game_, 2);
  EXPECT_EQ(clicks_, 1);
  SendClick(static_cast<int>(at.x) + 300, static_cast<int>(at.y) + 300);  // beside it
  RunFrames(*game_, 2);
  EXPECT_EQ(clicks_, 1);
}

// The pause button as a player clicks it: the pause menu shows and the game stops.
TEST_F(WindowWithHud, AClickOnPauseOpensThePauseMenuAndStopsTheGame) {
  GamePlayMenu* menu = game_->world().FindObjectOfType<GamePlayMenu>();
  ASSERT_NE(menu, nullptr);
  const vec2 at = WindowPointOf(pause_->transform());
  SendClick(static_cast<int>(at.x), static_cast<int>(at.y));
  RunFrames(*game_, 2);
  EXPECT_TRUE(menu->MenuIsAlreadyOpen(GamePlayMenu::kPause));
  EXPECT_EQ(game_->world().time().timeScale, 0.0f);
}

// Escape is the device's back key: it opens the exit dialog over the level and
// stops it, and a second press closes it and lets the level run on.
TEST_F(WindowWithHud, EscapeTogglesTheExitDialog) {
  RunFrames(*game_, 90);  // past the level's opening slow motion
  ExitGameScr* dialog = game_->world().FindObjectOfType<ExitGameScr>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(dialog->isOpen());
  const float running = game_->world().time().timeScale;
  SendKey(SDLK_ESCAPE, true);
  SendKey(SDLK_ESCAPE, false);
  RunFrames(*game_, 2);
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_EQ(game_->world().time().timeScale, 0.0f);
  SendKey(SDLK_ESCAPE, true);
  SendKey(SDLK_ESCAPE, false);
  RunFrames(*game_, 2);
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(game_->world().time().timeScale, running);
}

TEST_F(WindowWithHud, ThePKeyWorksThePauseButton) {
  SendKey(SDLK_p, true);
  SendKey(SDLK_p, false);
  RunFrames(*game_, 2);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// Hears the application's pause and resume notices, as the game's managers do.
class PauseListener : public Component {
 public:
  using Component::Component;
  void OnApplicationPause(bool paused) override { notices.push_back(paused); }
  std::vector<bool> notices;
};

void SendWindowEvent(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
}

TEST(Window, LosingFocusPausesTheGameAndComingBackResumesIt) {
  auto game = StartWindowGame(false);
  ASSERT_TRUE(game->ready());
  auto& listener = game->world().CreateObject("Listener").AddComponent<PauseListener>();
  RunFrames(*game, 2);
  SendKey(SDLK_RIGHT, true);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  RunFrames(*game, 2);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  RunFrames(*game, 2);
  EXPECT_EQ(listener.notices, (std::vector<bool>{true, false}));
  // The key held when the focus went is let go: the player does not walk on by himself.
  const float z = PlayerFighter(*game)->transform().position().z;
  RunFrames(*game, 30);
  EXPECT_NEAR(PlayerFighter(*game)->transform().position().z, z, 0.05f);
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// The toast's box at the bottom middle of the window: how many of its pixels are nearly white.
int WhiteInToastBox(const Picture& picture) {
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  int white = 0;
  for (float x = canvas.size.x / 2 - 500; x < canvas.size.x / 2 + 500; x += 2)
    for (float y = 95; y < 195; y += 2) {
      const Pixel p = picture.At(static_cast<int>(x * canvas.pixelsPerUnit),
                                 picture.height - 1 - static_cast<int>(y * canvas.pixelsPerUnit));
      white += p.r > 230 && p.g > 230 && p.b > 230;
    }
  return white;
}

TEST(Window, AToastShowsAtTheBottomOfTheWindowAndGoes) {
  auto game = StartWindowGame(false);
  ASSERT_TRUE(game->ready());
  RunFrames(*game, 2);
  const int before = WhiteInToastBox(game->DrawAndRead());
  SystemBridge::Current().ShowToast("Reward doubled!");
  RunFrames(*game, 1);
  EXPECT_GT(WhiteInToastBox(game->DrawAndRead()), before + 20);
  SDL_Delay(static_cast<Uint32>(DesktopSystemBridge::kToastSeconds * 1000) + 100);
  RunFrames(*game, 1);
  EXPECT_LE(WhiteInToastBox(game->DrawAndRead()), before + 5);
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

void SendMouse(Uint32 type, vec2 at) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
  }
  SDL_PushEvent(&event);
}

// The level's on-screen controls worked with the mouse, as fingers work them.
class WindowWithControls : public testing::Test {
 protected:
  void SetUp() override {
    game_ = StartWindowGame(false);
    ASSERT_TRUE(game_->ready());
    for (const auto& object : game_->world().objects())
      if (object->name == "Controls") controls_ = &object->transform();
    ASSERT_NE(controls_, nullptr);
    RunFrames(*game_, 30);  // the first thugs are still on their way
    hero_ = PlayerFighter(*game_);
    ASSERT_NE(hero_, nullptr);
  }
  // The middle of one of the controls in window pixels from the top-left.
  vec2 WindowPointOf(std::string_view path) {
    const Transform* widget = controls_;
    for (size_t from = 0; widget && from < path.size();) {
      const size_t slash = std::min(path.find('/', from), path.size());
      widget = widget->Find(path.substr(from, slash - from));
      from = slash + 1;
    }
    EXPECT_NE(widget, nullptr) << path;
    return widget ? test::WindowPointOf(*game_, *widget) : vec2(0.0f);
  }
  std::unique_ptr<DesktopGame> game_;
  Transform* controls_ = nullptr;
  CharacterControl* hero_ = nullptr;
};

TEST_F(WindowWithControls, AClickOnThePunchButtonMakesThePlayerPunch) {
  const vec2 punch = WindowPointOf("Buttons/Punch");
  SendMouse(SDL_MOUSEBUTTONDOWN, punch);
  SendMouse(SDL_MOUSEBUTTONUP, punch);
  EXPECT_TRUE(AttacksWithin(*game_, *hero_, 10));
}

// Guard is held while the mouse holds its button down, and lowered on release.
TEST_F(WindowWithControls, HoldingTheGuardButtonDownKeepsTheGuardUp) {
  const vec2 guard = WindowPointOf("Buttons/Guard");
  SendMouse(SDL_MOUSEBUTTONDOWN, guard);
  RunFrames(*game_, 20);
  EXPECT_EQ(hero_->_state, AnimStates::DEFENCE);
  SendMouse(SDL_MOUSEBUTTONUP, guard);
  RunFrames(*game_, 20);
  EXPECT_NE(hero_->_state, AnimStates::DEFENCE);
}

TEST_F(WindowWithControls, ADragOnTheStickWalksThePlayerThatWay) {
  const vec2 stick = WindowPointOf("FixedStick");
  for (const float way : {1.0f, -1.0f}) {
    SCOPED_TRACE(way);
    const float startZ = hero_->transform().position().z;
    SendMouse(SDL_MOUSEBUTTONDOWN, stick);
    SendMouse(SDL_MOUSEMOTION, stick + vec2(way * 100, 0));
    RunFrames(*game_, 45);
    const float walked = hero_->transform().position().z - startZ;
    EXPECT_GT(walked * way, 1.0f);
    SendMouse(SDL_MOUSEBUTTONUP, stick + vec2(way * 100, 0));
    RunFrames(*game_, 5);
    // Let go, the stick is at rest and so is the player: a walk would take
    // him about 0.8 further, a thug's blow may push him a little.
    const float z = hero_->transform().position().z;
    RunFrames(*game_, 20);
    EXPECT_LT(std::abs(hero_->transform().position().z - z), 0.3f);
  }
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// A player who has done the tutorial starts the game: the splash, the main
// menu, a click on its play button, and the level plays with the keyboard.
TEST(Window, WithoutALevelTheGameStartsAtTheSplashAndTheMenuLeadsIntoALevel) {
  PlayOptions options = WindowTestOptions();
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 4);
  DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1);
  options.firstScene = true;
  DesktopGame game(options);
  ASSERT_TRUE(game.ready());
  EXPECT_EQ(game.world().activeScene(), kFirstSceneName);
  EXPECT_EQ(game.level(), nullptr);
  for (int frame = 0; frame < 600 && game.world().activeScene() != kMenuSceneName; ++frame)
    game.Frame();
  ASSERT_EQ(game.world().activeScene(), kMenuSceneName);
  RunFrames(game, 90);  // the menu's fade in

  const Button* play = nullptr;
  for (Button* button : game.world().FindObjectsOfType<Button>())
    if (button->onClick == "PlayGame" && button->gameObject().activeInHierarchy()) play = button;
  ASSERT_NE(play, nullptr);
  const vec2 at = WindowPointOf(game, play->transform());
  SendClick(static_cast<int>(at.x), static_cast<int>(at.y));
  for (int frame = 0; frame < 300 && !game.level(); ++frame) game.Frame();
  ASSERT_NE(game.level(), nullptr);
  RunFrames(game, 30);

  CharacterControl* hero = PlayerFighter(game);
  ASSERT_NE(hero, nullptr);
  const float startZ = hero->transform().position().z;
  SendKey(SDLK_RIGHT, true);
  RunFrames(game, 60);
  SendKey(SDLK_RIGHT, false);
  EXPECT_GT(hero->transform().position().z, startZ + 1);
}

// The revive and double-oranges buttons need a rewarded video: the window's
// ad manager starts on the service it is given, at the splash or in a level.
TEST(Window, TheAdManagerLoadsARewardedVideoFromTheWindowsAdService) {
  for (const bool firstScene : {true, false}) {
    AdMediationSettings settings = AdMediationSettings::Defaults();
    settings.initSeconds = 0.01;
    settings.rewarded.fillPercent = 100;
    settings.rewarded.loadSeconds = 0.01;
    SimulatedAdMediation service(settings);
    PlayOptions options = WindowTestOptions();
    options.firstScene = firstScene;
    options.ads = &service;
    DesktopGame game(options);
    ASSERT_TRUE(game.ready());
    ASSERT_NE(VAdsManager::Instance, nullptr) << firstScene;
    // The service answers on its own thread, on the machine's clock.
    for (int frame = 0; frame < 300 && !VAdsManager::Instance->isRvReady(); ++frame) {
      game.Frame();
      SDL_Delay(5);
    }
    EXPECT_TRUE(VAdsManager::Instance->isRvReady()) << firstScene;
  }
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// The share of the picture, on a grid, in the ad card's colour.
float CardShare(const Picture& picture) {
  int card = 0, all = 0;
  for (int y = 5; y < picture.height; y += 20)
    for (int x = 5; x < picture.width; x += 20, ++all) {
      const Pixel p = picture.At(x, y);
      if (p.r < 30 && p.g < 30 && p.b > 20 && p.b < 45) ++card;
    }
  return float(card) / float(std::max(1, all));
}

bool HasYellow(const Picture& picture) {
  for (int y = 0; y < picture.height; y += 2)
    for (int x = 0; x < picture.width; x += 2) {
      const Pixel p = picture.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b < 80) return true;
    }
  return false;
}

void ClickOn(DesktopGame& game, const Button& button) {
  const vec2 at = WindowPointOf(game, button.transform());
  SendClick(static_cast<int>(at.x), static_cast<int>(at.y));
  RunFrames(game, 2);
}

// A daily gift's video from the level-complete panel, as a player sees it:
// the card covers the game and takes the clicks until the service closes the
// video, and the hundred oranges come only then.
TEST(Window, ARewardedVideoCoversTheGameWithItsCardAndPaysWhenItEnds) {
  AdMediationSettings settings = AdMediationSettings::Defaults();
  settings.rewarded.fillPercent = 100;
  settings.rewarded.displayFailPercent = 0;
  settings.rewarded.clickPercent = 0;
  settings.rewarded.watchToRewardPercent = 100;
  SimulatedAdMediation service(settings, SimulatedAdMediation::Clock::Stepped);
  PlayOptions options = WindowTestOptions();
  options.ads = &service;
  options.adSettings = settings;
  DesktopGame game(options);
  ASSERT_TRUE(game.ready());
  double serviceNow = 0;
  for (int frame = 0; frame < 120 && !VAdsManager::Instance->isRvReady(); ++frame) {
    service.AdvanceTo(serviceNow += 0.1);
    game.Frame();
  }
  ASSERT_TRUE(VAdsManager::Instance->isRvReady());

  GamePlayManager& level = *game.level();
  level._gamePlayMenu->LevelCompletedMenu();
  RunFrames(game, 2);
  const int before = level._totalOranges;
  Button* gift = ShownButton(game, "ShowGiftPopup");
  ASSERT_NE(gift, nullptr);
  ClickOn(game, *gift);
  Button* watch = ShownButton(game, "WatchVideoToGetGift");
  ASSERT_NE(watch, nullptr);
  ClickOn(game, *watch);

  const Picture card = game.DrawAndRead();
  EXPECT_GT(CardShare(card), 0.8f);
  EXPECT_TRUE(HasYellow(card)) << "the card names the kind of ad";
  ClickOn(game, *gift);  // under the card
  EXPECT_FALSE(level.giftMenu->activeSelf());
  service.AdvanceTo(serviceNow += settings.rewarded.showSeconds / 2);
  RunFrames(game, 2);
  EXPECT_EQ(level._totalOranges, before) << "no reward before the video ends";
  EXPECT_GT(CardShare(game.DrawAndRead()), 0.8f);

  service.AdvanceTo(serviceNow += settings.rewarded.showSeconds);
  RunFrames(game, 2);
  EXPECT_EQ(level._totalOranges, before + 100);
  EXPECT_LT(CardShare(game.DrawAndRead()), 0.3f);
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// The floating stick chosen in the pause menu: it comes to where the mouse
// lands in its touch area, walks the player as it is dragged, and goes home
// when let go.
TEST(Window, TheFloatingStickComesUnderTheMouseAndWalksThePlayer) {
  PlayOptions options = WindowTestOptions();
  DataFunctions::SaveData(Config::PP_DynmJoy, 1);
  DesktopGame game(options);
  ASSERT_TRUE(game.ready());
  RunFrames(game, 30);  // the first thugs are still on their way
  const Transform* stick = nullptr;
  for (const auto& object : game.world().objects())
    if (object->name == "FloatingStick") stick = &object->transform();
  ASSERT_TRUE(stick && stick->gameObject().activeInHierarchy());
  CharacterControl* hero = PlayerFighter(game);
  ASSERT_NE(hero, nullptr);

  const vec2 home = WindowPointOf(game, *stick);
  const vec2 landing = home + vec2(170, -140);  // up and to the right, inside its touch area
  const float startZ = hero->transform().position().z;
  SendMouse(SDL_MOUSEBUTTONDOWN, landing);
  RunFrames(game, 1);
  EXPECT_LT(glm::length(WindowPointOf(game, *stick) - landing), 2.0f);
  SendMouse(SDL_MOUSEMOTION, landing + vec2(80, 0));
  RunFrames(game, 45);
  EXPECT_GT(hero->transform().position().z - startZ, 1.0f);

  SendMouse(SDL_MOUSEBUTTONUP, landing + vec2(80, 0));
  RunFrames(game, 5);
  EXPECT_LT(glm::length(WindowPointOf(game, *stick) - home), 1.0f);
  const float z = hero->transform().position().z;
  RunFrames(game, 20);
  EXPECT_LT(std::abs(hero->transform().position().z - z), 0.3f);
}

}  // namespace
}  // namespace kf::test
