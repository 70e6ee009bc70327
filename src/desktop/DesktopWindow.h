#pragma once
// The game's window with its OpenGL 3.3 core context. Opening it may fail
// (no display, no GL): then `open()` is false and the reason was logged.
#include <string>

#include "desktop/Picture.h"

struct SDL_Window;

namespace kf {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class DesktopWindow {
 public:
  explicit DesktopWindow(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool open() const { return context_ != nullptr; }
  // The drawable's size in pixels (it changes when the player resizes).
  int width() const;
  int height() const;
  void Present();
  // What the frame drawn so far shows, rows from the top (call it before Present).
  Picture ReadFrame() const;
  SDL_Window* sdlWindow() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace kf
