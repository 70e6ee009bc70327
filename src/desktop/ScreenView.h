#pragma once
// Draws the screens' widgets over the world: every rectangle with its anchors
// and pivot on a reference canvas of 1920 × 1080 scaled to the window,
// images (sprites, colour, fill amount), texts through the glyph atlas, groups
// with their opacity, in sibling order; and, beneath them all, the texts
// that float in the world (damage numbers) where the camera sees them. One
// draw call.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Atlas;
class Button;
class GameObject;
class GlyphCache;
class Image;
class QuadBatch;
class SpriteCache;
class Text;
class TouchButton;
class TouchStick;
class Transform;
class World;

inline constexpr vec2 kReferenceCanvas{1920.0f, 1080.0f};

// The canvas the window shows: its size in canvas pixels and the window
// pixels per canvas pixel (width and height weigh alike).
struct CanvasScale {
  vec2 size{kReferenceCanvas};
  float pixelsPerUnit = 1;
};
CanvasScale ScaleCanvas(int windowWidth, int windowHeight);

// Where a widget's rectangle lies in its parent's, in canvas pixels from the
// bottom-left: the anchors, pivot, position and size of a RectTransform.
struct CanvasRect {
  vec2 min{0.0f};
  vec2 size{0.0f};
};
class RectTransform;
CanvasRect PlaceRect(const RectTransform& rect, const CanvasRect& parent);

// What lies under a finger: a button of the screens or one of the touch
// controls, and where it was drawn.
struct ScreenTarget {
  Button* button = nullptr;
  TouchButton* touchButton = nullptr;
  TouchStick* stick = nullptr;
  CanvasRect rect;
};

class ScreenView {
 public:
  ScreenView();
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

  void Draw(const World& world, int width, int height, const glm::mat4& worldViewProjection);
  int drawCalls() const { return drawCalls_; }
  const CanvasScale& canvas() const { return canvas_; }

  // The mouse stands for a finger: the button it is over (by the last
  // frame's picture) looks lit, the one it holds down looks pressed.
  // Window pixels from the top-left.
  vec2 CanvasPoint(vec2 windowPixel, int windowHeight) const;
  // The topmost live button or touch control there; all null for none.
  ScreenTarget TargetAt(vec2 canvasPoint) const;
  // A toast or prompt of the system bridge, drawn over the screens; empty for none.
  void SetOverlay(std::string_view message) { overlay_ = message; }
  // The card of an ad on screen (rich text), covering the whole window; empty for none.
  void SetAdCard(std::string_view text) { adCard_ = text; }
  // Where the mouse is, and the button or touch button it holds down.
  void SetPointer(vec2 canvasPoint, Handle<Button> pressed, Handle<TouchButton> held) {
    pointer_ = canvasPoint;
    pressed_ = pressed;
    held_ = held;
  }

 private:
  // Every text's sizes and every image's sprite of the world, shown or not,
  // made ready before they are drawn: a panel that opens later is drawn
  // from the atlas, without loading or rasterising in its frame.
  void Prepare(const World& world);
  // A font size of the canvas in the window's pixels.
  int PixelSize(int canvasSize) const;
  void DrawFloatingTexts(const World& world, const glm::mat4& worldViewProjection);
  void DrawChildrenOf(const GameObject& parent, const CanvasRect& area, float alpha);
  void DrawWidget(const GameObject& object, const CanvasRect& parentArea, float alpha);
  void DrawImage(const Image& image, const CanvasRect& area, float alpha);
  // Where a hint's hand is drawn: `area`, or clear of the caption of the
  // button it points at.
  CanvasRect HintHandArea(const GameObject& object, const CanvasRect& area);
  // A widget's rectangle placed through every rectangle above it.
  CanvasRect OnCanvas(const Transform& widget) const;
  // Adds the letters of every caption shown under `widget` (placed in
  // `area`) to `letters`.
  void AddLettersUnder(const GameObject& widget, const CanvasRect& area, CanvasRect& letters);
  // Where a text's letters lie in its rectangle, by its alignment.
  CanvasRect LettersOf(const Text& text, const CanvasRect& area);
  // Fills the width and height of each line of the string; returns the lines.
  int MeasureLines(std::string_view string, glm::vec4 baseColor, int fontSize);
  // How one text is set: its rectangle, alignment and the outline drawn behind it.
  struct TextStyle {
    CanvasRect area;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    const Outline* outline = nullptr;
    float alpha = 1;
    float scale = 1;  // of the glyphs about the area's middle, as a pop grows
    float turn = 0;   // degrees counter-clockwise about `pivot` (canvas pixels)
    vec2 pivot{0.0f};
  };
  // `pivot`: the point of the canvas the text's widget turns about.
  void DrawText(const Text& text, const CanvasRect& area, vec2 pivot, float alpha);
  void DrawString(std::string_view string, glm::vec4 baseColor, int fontSize,
                  const TextStyle& style);
  // The glyphs of the string, moved by `offset` pixels; `colorOverride` (when
  // its alpha is above 0) replaces every colour, as an outline draws.
  void AddGlyphs(std::string_view string, glm::vec4 baseColor, int fontSize, const TextStyle& style,
                 vec2 offset, glm::vec4 colorOverride);
  void DrawOverlay(std::string_view message);
  void DrawAdCard(std::string_view text);
  glm::vec4 ButtonLook(const GameObject& object);

  std::unique_ptr<Atlas> atlas_;
  std::unique_ptr<GlyphCache> glyphs_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<QuadBatch> quads_;
  struct Target {
    Handle<Button> button;
    Handle<TouchButton> touchButton;
    Handle<TouchStick> stick;
    CanvasRect rect;
  };
  void AddTarget(const GameObject& object, const CanvasRect& area);
  std::vector<const GameObject*> drawnParents_;
  std::vector<Target> targets_;  // the buttons and touch controls drawn, the topmost last
  vec2 pointer_{-1.0f};
  std::string_view overlay_;
  std::string_view adCard_;
  Handle<Button> pressed_;
  Handle<TouchButton> held_;
  Handle<Button> hovered_;
  CanvasScale canvas_;
  std::size_t preparedObjects_ = 0;  // the world's objects when last prepared
  float preparedUnit_ = 0;
  int drawCalls_ = 0;
  // Per line of the text being set: its width and height in pixels.
  static constexpr int kMaxLines = 16;
  std::array<float, kMaxLines> lineWidths_{};
  std::array<float, kMaxLines> lineHeights_{};
};

}  // namespace kf
