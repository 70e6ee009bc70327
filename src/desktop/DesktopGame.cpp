#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

#include "desktop/AdOnScreen.h"
#include "desktop/DesktopSystemBridge.h"
#include "desktop/DeviceInput.h"
#include "desktop/MixerAudioBackEnd.h"
#include "desktop/MouseFinger.h"
#include "desktop/ScreenView.h"
#include "desktop/WorldView.h"
#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "menu/MenuScene.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"
#include "progression/DataFunctions.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "sim/InputRecording.h"
#include "sim/RecordedControls.h"
#include "sim/WorldHash.h"
#include "startup/FirstScene.h"
#include "startup/GiftManager.h"

namespace kf {
namespace {

// The devices reach each level's input layer through this: a scene change
// makes a new layer, while the devices and what they hold stay.
class DevicesOfTheDesktop : public InputSource {
 public:
  explicit DevicesOfTheDesktop(DeviceInput& devices) : devices_(devices) {}
  void Sample(const FrameSpan& span, InputFrame& out) override { devices_.Sample(span, out); }

 private:
  DeviceInput& devices_;
};

std::unique_ptr<Clock> MakeClock(const PlayOptions& options) {
  if (options.replay) return std::make_unique<ReplayClock>(*options.replay);
  if (options.fixedStep) return std::make_unique<HeadlessClock>(60);
  return std::make_unique<RealClock>();
}

// The ad cooldowns count on the machine's clock, as the service's notices do.
AdsServices AdsOf(AdMediationService* mediation) {
  AdsServices services;
  services.mediation = mediation;
  services.now = [] { return std::chrono::system_clock::now(); };
  return services;
}

double MachineSeconds() { return double(SDL_GetTicks64()) / 1000.0; }

// The keys, clicks and pad buttons of the player, which an ad on screen takes.
bool IsPlayersInput(Uint32 type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

}  // namespace

DesktopGame::DesktopGame(const PlayOptions& options)
    : options_(options),
      tuning_(std::make_unique<VTrackingManager>()),
      window_(std::make_unique<DesktopWindow>(options.window)),
      world_(std::make_unique<World>(options.seed)),
      clock_(MakeClock(options)),
      recordingClock_(options.record ? std::make_unique<RecordingClock>(*clock_) : nullptr),
      app_(std::make_unique<Application>(*world_, recordingClock_ ? *recordingClock_ : *clock_)),
      devices_(std::make_unique<DeviceInput>()),
      finger_(std::make_unique<MouseFinger>(*devices_)),
      bridge_(std::make_unique<DesktopSystemBridge>()),
      adOnScreen_(options.ads ? std::make_unique<AdOnScreen>(*options.ads, options.adSettings,
                                                             MachineSeconds)
                              : nullptr),
      bindings_(options.controlsFile.empty() ? DefaultBindings()
                                             : LoadBindings(options.controlsFile)) {
  if (!window_->open()) return;
  SystemBridge::Use(bridge_.get());
  if (options.sound) {
    audio_ = std::make_unique<MixerAudioBackEnd>();
    if (audio_->open()) UseAudioBackEnd(audio_.get());
  }
  worldView_ = std::make_unique<WorldView>();
  screenView_ = std::make_unique<ScreenView>();
  if (options.replay) events_ = std::make_unique<EventPlayer>(*options.replay);
  if (options.record) StartRecording();
  ready_ = options.firstScene ? StartFirstScene() : StartLevel();
}

// The scenes the splash and the menu lead to are known to the world, so
// their buttons load them as on the phone.
bool DesktopGame::StartFirstScene() {
  RegisterFirstScene(*world_, AdsOf(adOnScreen_.get()));
  RegisterMenuScene(*world_);
  RegisterLevelScene(*world_);
  if (!world_->LoadScene(std::string(kFirstSceneName))) {
    Log::Error("[DesktopGame] the first scene cannot be loaded");
    return false;
  }
  app_->Step();  // the scene is built at the end of this frame, its ad manager with it
  if (options_.ads) VAdsManager::InitInstance();
  return true;
}

bool DesktopGame::StartLevel() {
  if (adOnScreen_) VAdsManager::Create(*world_, AdsOf(adOnScreen_.get())).InitAds();
  // The first scene's daily gift, which the level's gift button pays through.
  world_->CreateObject("Managers").AddComponent<GiftManager>();
  HandOffLevel(options_.level);
  GamePlayManager* level = LoadLevelScene(*world_, *app_);
  RecordFrame();
  if (!level || !level->levelReady()) {
    Log::Error("[DesktopGame] level " + std::to_string(options_.level.level) + " cannot be played");
    return false;
  }
  FollowLevel();
  AttachDevices();
  return true;
}

DesktopGame::~DesktopGame() {
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
  // The views hold GL objects: they go while the window's context still stands.
  screenView_.reset();
  worldView_.reset();
  // The level's sources go with the world; sound goes back to the silent keeper first.
  world_.reset();
  UseAudioBackEnd(nullptr);
  SystemBridge::Use(nullptr);
}

bool DesktopGame::quitting() const {
  return app_->quitRequested() || (options_.frames > 0 && frame_ >= options_.frames);
}

int DesktopGame::Run() {
  if (!ready()) return 1;
  while (!quitting()) Frame();
  return 0;
}

void DesktopGame::Frame() {
  const Uint64 started = SDL_GetPerformanceCounter();
  HandleEvents();
  AttachDevices();
  if (events_) events_->BeforeFrame(*world_, world_->time().frameCount + 1);
  app_->Step();
  FollowLevel();
  FollowAd();
  ++frame_;
  RecordFrame();
  Draw();
  if (!options_.screenshot.empty() && options_.frames > 0 && frame_ == options_.frames)
    WritePng(options_.screenshot, window_->ReadFrame());
  window_->Present();
  // Without vsync (or when the driver ignores it) the frame rate is held here.
  const int target = app_->targetFrameRate;
  if (target > 0 && !options_.fixedStep) {
    const double spent =
        double(SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency();
    const double rest = 1.0 / target - spent;
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
}

Picture DesktopGame::DrawAndRead() {
  Draw();
  return window_->ReadFrame();
}

void DesktopGame::Draw() {
  const int width = window_->width(), height = window_->height();
  // The game places its screens and world-to-screen points on the canvas.
  // (A replay's canvas keeps the recorded sizes: the street's limits follow them.)
  const CanvasScale canvas = ScaleCanvas(width, height);
  if (Camera* camera = Camera::Main(*world_); camera && !options_.replay)
    if (camera->pixelWidth != int(canvas.size.x) || camera->pixelHeight != int(canvas.size.y)) {
      RecordEvent(int(RecordedEvent::Kind::Screen), int(canvas.size.x), int(canvas.size.y));
      camera->SetScreenSize(int(canvas.size.x), int(canvas.size.y));
    }
  const double now = MachineSeconds();
  bridge_->SetClockNow(now);
  screenView_->SetOverlay(bridge_->Overlay(now));
  screenView_->SetAdCard(adOnScreen_ ? adOnScreen_->CardText() : std::string_view());
  worldView_->Draw(*world_, width, height);
  screenView_->Draw(*world_, width, height, worldView_->viewProjection());
  figures_.drawCalls = worldView_->drawCalls() + screenView_->drawCalls();
}

GamePlayManager* DesktopGame::level() { return level_.Get(); }

void DesktopGame::FollowLevel() {
  if (level_) return;
  GamePlayManager* level = world_->FindObjectOfType<GamePlayManager>();
  if (!level) return;
  level_ = level;
  if (options_.autopilot && !options_.replay && !GiveToAutopilot(*world_, *level, options_.skill))
    Log::Error("[DesktopGame] the autopilot has no fighter to play");
}

void DesktopGame::AttachDevices() {
  Input* input = world_->FindObjectOfType<Input>();
  if (input == attachedInput_ || !input) return;
  if (options_.replay)
    input->AddSource<RecordedInput>(*options_.replay);
  else
    input->AddSource<DevicesOfTheDesktop>(*devices_);
  attachedInput_ = input;
}

void DesktopGame::StartRecording() {
  RecordingHeader& header = options_.record->header;
  header.source = "play";
  header.seed = options_.seed;
  header.level = options_.level.level;
  header.tutorial = options_.level.tutorial;
  header.difficulty = options_.level.difficulty;
  header.fighterTemplate = options_.level.fighterTemplate;
  header.skill = options_.autopilot ? options_.skill : "";
  header.maxSeconds = 0;
  header.protectedValues = DataFunctions::Protected().Entries();
  header.plainValues = DataFunctions::Plain().Entries();
  recording_ = true;
}

// The recording holds the level: it ends with the win or the game over, as
// the headless runner's levels do, and the player plays on unrecorded.
void DesktopGame::RecordFrame() {
  if (!recording_) return;
  kf::RecordFrame(*options_.record, *recordingClock_, world_->FindObjectOfType<Input>());
  if (level_ && (level_->_levelCompleted || level_->gameOverShown)) FinishRecording();
}

void DesktopGame::FinishRecording() {
  if (!recording_) return;
  recording_ = false;
  if (GamePlayManager* level = level_.Get()) options_.record->endHash = WorldHash(*world_, *level);
}

void DesktopGame::RecordEvent(int kind, int width, int height, const std::string& button) {
  if (!recording_) return;
  RecordedEvent event;
  event.frame = world_->time().frameCount + 1;  // it comes before the next frame
  event.kind = static_cast<RecordedEvent::Kind>(kind);
  event.width = width;
  event.height = height;
  event.button = button;
  options_.record->events.push_back(std::move(event));
}

bool DesktopGame::Click(Button& button) {
  RecordEvent(int(RecordedEvent::Kind::Click), 0, 0, ObjectPath(button.gameObject()));
  return button.Click();
}

void DesktopGame::SetPaused(bool paused) {
  RecordEvent(int(paused ? RecordedEvent::Kind::Pause : RecordedEvent::Kind::Resume));
  world_->SetApplicationPaused(paused);
}

// The player's hands are on the ad while it shows: what they held lets go.
void DesktopGame::FollowAd() {
  const bool shown = adOnScreen_ && adOnScreen_->Showing();
  if (shown && !adShown_) {
    devices_->ReleaseAll();
    finger_->LetGo();
  }
  adShown_ = shown;
}

void DesktopGame::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A replay is watched: only closing the window counts, the recording does the rest.
    if (options_.replay && event.type != SDL_QUIT) continue;
    // An ad on screen takes the taps and keys, as it does on a phone.
    if (adShown_ && IsPlayersInput(event.type)) continue;
    switch (event.type) {
      case SDL_QUIT:
        app_->Quit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          HandleMouse(event.button.x, event.button.y, event.type == SDL_MOUSEBUTTONDOWN,
                      event.type == SDL_MOUSEBUTTONUP);
        break;
      case SDL_MOUSEMOTION:
        HandleMouse(event.motion.x, event.motion.y, false, false);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!gamepad_) gamepad_ = SDL_GameControllerOpen(event.cdevice.which);
        bridge_->SetGamepad(gamepad_);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        HandlePadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        HandlePadStick(event.caxis.axis, event.caxis.value);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          devices_->ReleaseAll();
          finger_->LetGo();
          // One notice per going away, and a resume only after a pause.
          if (!inBackground_) SetPaused(true);
          inBackground_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (inBackground_) SetPaused(false);
          inBackground_ = false;
        }
        break;
      default:
        break;
    }
  }
}

void DesktopGame::HandleKey(int sdlKey, bool down, bool repeat) {
  if (repeat) return;  // a held key is one press
  const Control control = bindings_.ControlOf(sdlKey);
  if (control == Control::Count) return;
  if (control == Control::Pause) {
    if (down) ClickPauseButton();
    return;
  }
  const KeyCode key = InfoOf(control).key;
  if (down)
    devices_->Press(key);
  else
    devices_->Release(key);
}

// The mouse is a finger: a click is a press and a release on the same
// button, as a tap is; on the touch controls it holds and drags.
void DesktopGame::HandleMouse(int x, int y, bool down, bool up) {
  // Mouse positions are in window points; the picture may have more pixels (high DPI).
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_->sdlWindow(), &windowWidth, &windowHeight);
  const float scale = windowWidth > 0 ? float(window_->width()) / float(windowWidth) : 1.0f;
  const vec2 point = screenView_->CanvasPoint(vec2(x, y) * scale, window_->height());
  if (down) finger_->Down(screenView_->TargetAt(point), point);
  if (up) {
    if (Button* tapped = finger_->Up(screenView_->TargetAt(point))) Click(*tapped);
  }
  if (!down && !up) finger_->Move(point);
  screenView_->SetPointer(point, finger_->pressedButton(), finger_->heldButton());
}

// The pad's buttons as the touch controls' keys; Start works the pause button.
void DesktopGame::HandlePadButton(int button, bool down) {
  KeyCode key;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      key = KeyCode::Space;
      break;
    case SDL_CONTROLLER_BUTTON_X:
      key = KeyCode::Z;
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      key = KeyCode::X;
      break;
    case SDL_CONTROLLER_BUTTON_B:
      key = KeyCode::C;
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      key = KeyCode::V;
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      key = KeyCode::Q;
      break;
    case SDL_CONTROLLER_BUTTON_BACK:
      key = KeyCode::Escape;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      key = KeyCode::UpArrow;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      key = KeyCode::DownArrow;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      key = KeyCode::LeftArrow;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      key = KeyCode::RightArrow;
      break;
    case SDL_CONTROLLER_BUTTON_START:
      if (down) ClickPauseButton();
      return;
    default:
      return;
  }
  if (down)
    devices_->Press(key);
  else
    devices_->Release(key);
}

// The left stick is the on-screen stick; a little play around the middle is rest.
void DesktopGame::HandlePadStick(int axis, int value) {
  constexpr float kRest = 0.2f;
  float amount = static_cast<float>(value) / 32767.0f;
  if (std::abs(amount) < kRest) amount = 0;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) devices_->SetStick(AxisIndex(kLeftRightAxis), amount);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) devices_->SetStick(AxisIndex(kUpDownAxis), -amount);
}

// P works the screen's pause button, as a tap on it would.
void DesktopGame::ClickPauseButton() {
  for (Button* button : world_->FindObjectsOfType<Button>())
    if (button->gameObject().name.find("Pause") != std::string::npos && Click(*button)) return;
  Log::Info("[DesktopGame] no pause button on the screen");
}

}  // namespace kf
