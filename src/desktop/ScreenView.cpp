#include "desktop/ScreenView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/Atlas.h"
#include "desktop/GlyphCache.h"
#include "desktop/HintHandPlace.h"
#include "desktop/QuadBatch.h"
#include "desktop/RichText.h"
#include "desktop/SpriteCache.h"
#include "desktop/TextPopLook.h"
#include "platform/anim/Animator.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "screens/HintPointer.h"

namespace kf {
namespace {

// Room for every sprite of the game and the printable glyphs of every text
// size a screen uses, up to a window of about 2560 × 1440.
constexpr int kAtlasSize = 4096;
constexpr int kQuadRoom = 16384;
// A sprite that is missing shows as its colour mixed with this, so it stands out.
constexpr glm::vec4 kMissingTint{1.0f, 0.3f, 0.9f, 1.0f};
// Turned less than this, an image is drawn upright.
constexpr float kUprightDegrees = 0.01f;

bool HasRect(const Transform* transform) {
  return transform && transform->gameObject().GetComponent<RectTransform>();
}

// A widget turned about the screen's axis is drawn turned around its pivot.
// Only its own picture or text turns: the widgets under it stand upright,
// and it takes clicks in its upright rectangle.
bool IsUpright(float degrees) {
  return std::abs(std::remainder(degrees, 360.0f)) < kUprightDegrees;
}

std::array<vec2, 4> TurnedCorners(vec2 min, vec2 max, vec2 pivot, float degrees) {
  const float turn = glm::radians(degrees);
  const float c = std::cos(turn), s = std::sin(turn);
  auto turned = [&](vec2 corner) {
    const vec2 d = corner - pivot;
    return pivot + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  };
  return {turned(min), turned({max.x, min.y}), turned(max), turned({min.x, max.y})};
}

// A hint's caption names what its hand points at. While the hand is out of
// sight (its object behind the camera, as the street is behind the
// level-complete camera) the caption is not drawn either: it would float
// over whatever screen is up.
bool IsHintWithoutItsHand(const GameObject& object) {
  const HintPointer* hint = object.GetComponent<HintPointer>();
  if (!hint) return false;
  const Image* hand = hint->_image.Get();
  return !hand || !hand->enabled();
}

const Outline* OutlineOf(const GameObject& object) {
  const Outline* outline = object.GetComponent<Outline>();
  return outline && outline->enabled() ? outline : nullptr;
}

// The smallest rectangle holding both; one of size 0 holds nothing.
CanvasRect Union(const CanvasRect& a, const CanvasRect& b) {
  if (a.size.x <= 0 || a.size.y <= 0) return b;
  if (b.size.x <= 0 || b.size.y <= 0) return a;
  const vec2 min = glm::min(a.min, b.min);
  return {min, glm::max(a.min + a.size, b.min + b.size) - min};
}

}  // namespace

CanvasScale ScaleCanvas(int windowWidth, int windowHeight) {
  CanvasScale scale;
  const float w = std::max(1, windowWidth), h = std::max(1, windowHeight);
  scale.pixelsPerUnit = std::sqrt((w / kReferenceCanvas.x) * (h / kReferenceCanvas.y));
  scale.size = vec2(w, h) / scale.pixelsPerUnit;
  return scale;
}

CanvasRect PlaceRect(const RectTransform& rect, const CanvasRect& parent) {
  const vec2 anchorFrom = parent.min + rect.anchorMin * parent.size;
  const vec2 anchorTo = parent.min + rect.anchorMax * parent.size;
  const vec2 scale(rect.transform().localScale());
  const vec2 size = (anchorTo - anchorFrom + rect.sizeDelta) * scale;
  const vec2 pivotAt = anchorFrom + (anchorTo - anchorFrom) * rect.pivot + rect.anchoredPosition;
  return {pivotAt - rect.pivot * size, size};
}

namespace {

// The largest rectangle of that width-to-height ratio centred in `area`.
CanvasRect FitAspect(const CanvasRect& area, float aspect) {
  if (area.size.x <= 0 || area.size.y <= 0) return area;
  vec2 size = area.size;
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  return {area.min + (area.size - size) * 0.5f, size};
}

}  // namespace

ScreenView::ScreenView()
    : atlas_(std::make_unique<Atlas>(kAtlasSize)),
      glyphs_(std::make_unique<GlyphCache>(*atlas_)),
      sprites_(std::make_unique<SpriteCache>(*atlas_)),
      quads_(std::make_unique<QuadBatch>(kQuadRoom)) {
  drawnParents_.reserve(256);
  targets_.reserve(256);
}

vec2 ScreenView::CanvasPoint(vec2 windowPixel, int windowHeight) const {
  return vec2(windowPixel.x, float(windowHeight) - windowPixel.y) / canvas_.pixelsPerUnit;
}

ScreenTarget ScreenView::TargetAt(vec2 point) const {
  for (auto target = targets_.rbegin(); target != targets_.rend(); ++target) {
    const CanvasRect& r = target->rect;
    if (point.x < r.min.x || point.y < r.min.y || point.x > r.min.x + r.size.x ||
        point.y > r.min.y + r.size.y)
      continue;
    Button* button = target->button.Get();
    TouchButton* touchButton = target->touchButton.Get();
    TouchStick* stick = target->stick.Get();
    const Component* live = button        ? static_cast<const Component*>(button)
                            : touchButton ? static_cast<const Component*>(touchButton)
                                          : stick;
    if (!live || !live->isActiveAndEnabled() || !GroupsAllowInteraction(live->gameObject()) ||
        (button && !button->interactable))
      continue;
    return {button, touchButton, stick, r};
  }
  return {};
}

// A floating stick takes a touch anywhere in its touch area around it.
void ScreenView::AddTarget(const GameObject& object, const CanvasRect& area) {
  if (Button* button = object.GetComponent<Button>()) targets_.push_back({button, {}, {}, area});
  if (TouchButton* button = object.GetComponent<TouchButton>())
    targets_.push_back({{}, button, {}, area});
  if (TouchStick* stick = object.GetComponent<TouchStick>()) {
    CanvasRect reach = area;
    if (stick->floating) {
      const vec2 size = glm::max(area.size, stick->touchArea);
      reach = {area.min + area.size * 0.5f - size * 0.5f, size};
    }
    targets_.push_back({{}, {}, stick, reach});
  }
}

ScreenView::~ScreenView() = default;

void ScreenView::Draw(const World& world, int width, int height,
                      const glm::mat4& worldViewProjection) {
  canvas_ = ScaleCanvas(width, height);
  if (world.objects().size() != preparedObjects_ || canvas_.pixelsPerUnit != preparedUnit_)
    Prepare(world);
  quads_->Clear();
  drawnParents_.clear();
  hovered_ = TargetAt(pointer_).button;
  targets_.clear();
  const CanvasRect screen{vec2(0.0f), canvas_.size};
  DrawFloatingTexts(world, worldViewProjection);
  for (const auto& owned : world.objects()) {
    const GameObject& object = *owned;
    const Transform* parent = object.transform().parent();
    if (!object.GetComponent<RectTransform>() || HasRect(parent)) continue;
    // A top widget: its siblings are drawn with it, in their order.
    if (!parent) {
      if (object.activeInHierarchy()) DrawWidget(object, screen, 1);
      continue;
    }
    const GameObject* holder = &parent->gameObject();
    if (std::find(drawnParents_.begin(), drawnParents_.end(), holder) != drawnParents_.end())
      continue;
    drawnParents_.push_back(holder);
    if (holder->activeInHierarchy()) DrawChildrenOf(*holder, screen, 1);
  }
  DrawAdCard(adCard_);
  DrawOverlay(overlay_);
  quads_->Draw(atlas_->texture(), width, height);
  drawCalls_ = quads_->count() > 0 ? 1 : 0;
}

int ScreenView::PixelSize(int canvasSize) const {
  return std::max(1, static_cast<int>(std::lround(float(canvasSize) * canvas_.pixelsPerUnit)));
}

void ScreenView::Prepare(const World& world) {
  preparedObjects_ = world.objects().size();
  preparedUnit_ = canvas_.pixelsPerUnit;
  if (!glyphs_->ready()) return;
  for (const auto& object : world.objects()) {
    if (const Text* text = object->GetComponent<Text>()) {
      RichTextReader reader(text->text, text->color, text->fontSize);
      int lastSize = -1;
      for (RichChar c; reader.Next(c);) {
        if (c.size == lastSize) continue;
        lastSize = c.size;
        glyphs_->Warm(PixelSize(c.size));
      }
      glyphs_->Warm(PixelSize(text->fontSize));  // an empty text fills in later
    }
    if (const Image* image = object->GetComponent<Image>(); image && !image->sprite.empty())
      sprites_->Get(image->sprite);
  }
}

// Texts with no rectangle float in the world (damage numbers) where the
// camera sees them, under every screen.
void ScreenView::DrawFloatingTexts(const World& world, const glm::mat4& worldViewProjection) {
  for (const auto& owned : world.objects()) {
    const GameObject& object = *owned;
    const Text* text = object.GetComponent<Text>();
    if (!text || object.GetComponent<RectTransform>() || !object.activeInHierarchy()) continue;
    const glm::vec4 clip = worldViewProjection * glm::vec4(object.transform().position(), 1);
    if (clip.w <= 0) continue;
    const vec2 at = (vec2(clip) / clip.w * 0.5f + 0.5f) * canvas_.size;
    DrawString(
        text->text, text->color, text->fontSize,
        {{at - vec2(200, 50), vec2(400, 100)}, TextAlignment::MiddleCenter, OutlineOf(object), 1});
  }
}

// Lit under the mouse, darker while held down, greyed and faded while it
// cannot be pressed, as the phone's buttons tint.
glm::vec4 ScreenView::ButtonLook(const GameObject& object) {
  if (held_ && held_.Is(object.GetComponent<TouchButton>())) return {0.7f, 0.7f, 0.7f, 1};
  Button* button = object.GetComponent<Button>();
  if (!button) return glm::vec4(1.0f);
  if (!button->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (pressed_.Is(button)) return {0.7f, 0.7f, 0.7f, 1};
  if (hovered_.Is(button)) return {1.2f, 1.2f, 1.2f, 1};
  return glm::vec4(1.0f);
}

void ScreenView::DrawChildrenOf(const GameObject& parent, const CanvasRect& area, float alpha) {
  for (const Transform* child : parent.transform().children())
    if (child->gameObject().activeSelf()) DrawWidget(child->gameObject(), area, alpha);
}

void ScreenView::DrawWidget(const GameObject& object, const CanvasRect& parentArea, float alpha) {
  // The top rectangle is the canvas itself and spans the screen, as the camera's
  // screen-to-local conversion has it.
  const auto* rect = object.GetComponent<RectTransform>();
  const bool isCanvas = !HasRect(object.transform().parent());
  const CanvasRect area = rect && !isCanvas ? PlaceRect(*rect, parentArea) : parentArea;
  if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
  if (alpha <= 0 || IsHintWithoutItsHand(object)) return;
  AddTarget(object, area);
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled())
    DrawImage(*image, HintHandArea(object, area), alpha);
  if (const auto* text = object.GetComponent<Text>(); text && text->enabled())
    DrawText(*text, area, area.min + area.size * (rect ? rect->pivot : vec2(0.5f)), alpha);
  DrawChildrenOf(object, area, alpha);
}

// An image's sprite (or plain colour) stretched over its rectangle, turned
// with its widget about the pivot.
void ScreenView::DrawImage(const Image& image, const CanvasRect& area, float alpha) {
  const GameObject& object = image.gameObject();
  const auto* rect = object.GetComponent<RectTransform>();
  const float unit = canvas_.pixelsPerUnit;
  const AtlasRegion* region = image.sprite.empty() ? &atlas_->white() : sprites_->Get(image.sprite);
  glm::vec4 color = image.color * ButtonLook(object);
  if (!region) {
    region = &atlas_->white();
    color = glm::mix(color, kMissingTint, 0.5f);
  }
  color.a *= alpha;
  // A filled image shows its left part, as bars and timers fill.
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  AtlasRegion shown = *region;
  shown.uvMax.x = region->uvMin.x + (region->uvMax.x - region->uvMin.x) * fill;
  CanvasRect shownArea = area;
  if (image.preserveAspect && region->width > 0 && region->height > 0)
    shownArea = FitAspect(area, float(region->width) / float(region->height));
  const vec2 min = shownArea.min * unit;
  const vec2 max = (shownArea.min + shownArea.size * vec2(fill, 1)) * unit;
  const float turn = object.transform().localEulerAngles().z;
  const vec2 pivot = (area.min + area.size * (rect ? rect->pivot : vec2(0.5f))) * unit;
  if (IsUpright(turn))
    quads_->Add(min, max, shown, color);
  else
    quads_->Add(TurnedCorners(min, max, pivot, turn), shown, color);
}

// A hint's hand that points at a button is drawn clear of the button's
// caption; its own caption, under it, stays where the game put it.
CanvasRect ScreenView::HintHandArea(const GameObject& object, const CanvasRect& area) {
  const HintPointer* hint = object.GetComponent<HintPointer>();
  const GameObject* target = hint && !hint->_worldMode ? hint->_uiTarget.Get() : nullptr;
  if (!target || !target->GetComponent<RectTransform>()) return area;
  const CanvasRect button = OnCanvas(target->transform());
  CanvasRect letters;
  AddLettersUnder(*target, button, letters);
  return HandClearOfCaption(area, button, letters);
}

CanvasRect ScreenView::OnCanvas(const Transform& widget) const {
  const Transform* parent = widget.parent();
  const RectTransform* rect = widget.gameObject().GetComponent<RectTransform>();
  // The top rectangle is the canvas, spanning the screen.
  if (!rect || !HasRect(parent)) return {vec2(0.0f), canvas_.size};
  return PlaceRect(*rect, OnCanvas(*parent));
}

void ScreenView::AddLettersUnder(const GameObject& widget, const CanvasRect& area,
                                 CanvasRect& letters) {
  if (const Text* text = widget.GetComponent<Text>(); text && text->enabled())
    letters = Union(letters, LettersOf(*text, area));
  for (const Transform* child : widget.transform().children()) {
    const GameObject& object = child->gameObject();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (object.activeSelf() && rect) AddLettersUnder(object, PlaceRect(*rect, area), letters);
  }
}

// A text set in its rectangle as its alignment says, over its outline when it
// has one, and turned with its widget (a HUD pop is tilted); a pop grows in
// and fades away as its animator plays.
void ScreenView::DrawText(const Text& text, const CanvasRect& area, vec2 pivot, float alpha) {
  const PopLook pop = PopLookOf(text.gameObject().GetComponent<Animator>());
  if (pop.alpha <= 0) return;
  DrawString(text.text, text.color, text.fontSize,
             {area, text.alignment, OutlineOf(text.gameObject()), alpha * pop.alpha, pop.scale,
              text.transform().localEulerAngles().z, pivot});
}

// A short message over everything at the bottom of the screen, as the
// phone shows a toast.
void ScreenView::DrawOverlay(std::string_view message) {
  if (message.empty()) return;
  const float unit = canvas_.pixelsPerUnit;
  const CanvasRect box{{canvas_.size.x / 2 - 520, 90}, {1040, 110}};
  quads_->Add(box.min * unit, (box.min + box.size) * unit, atlas_->white(),
              {0.05f, 0.05f, 0.08f, 0.85f});
  DrawString(message, glm::vec4(1.0f), 36, {box});
}

// An ad covers the phone's whole screen: the card hides the game behind it.
void ScreenView::DrawAdCard(std::string_view text) {
  if (text.empty()) return;
  const float unit = canvas_.pixelsPerUnit;
  const CanvasRect screen{vec2(0.0f), canvas_.size};
  quads_->Add(screen.min * unit, (screen.min + screen.size) * unit, atlas_->white(),
              {0.06f, 0.07f, 0.12f, 1.0f});
  DrawString(text, glm::vec4(1.0f), 48, {screen});
}

void ScreenView::DrawString(std::string_view string, glm::vec4 baseColor, int fontSize,
                            const TextStyle& style) {
  if (!glyphs_->ready() || string.empty()) return;
  if (const Outline* outline = style.outline) {
    // Four copies pushed out along the outline's distance, as the phone's outline draws.
    const vec2 d = outline->effectDistance * canvas_.pixelsPerUnit;
    for (const vec2 offset : {vec2(d.x, d.y), vec2(-d.x, d.y), vec2(d.x, -d.y), vec2(-d.x, -d.y)})
      AddGlyphs(string, baseColor, fontSize, style, offset, outline->effectColor);
  }
  AddGlyphs(string, baseColor, fontSize, style, vec2(0.0f), glm::vec4(0.0f));
}

int ScreenView::MeasureLines(std::string_view string, glm::vec4 baseColor, int fontSize) {
  lineWidths_.fill(0);
  lineHeights_.fill(0);
  int lines = 1;
  RichTextReader reader(string, baseColor, fontSize);
  for (RichChar c; reader.Next(c);) {
    const int pixels = PixelSize(c.size);
    if (c.code == '\n') {
      if (lines < kMaxLines) ++lines;
      continue;
    }
    lineWidths_[lines - 1] += glyphs_->Get(c.code, pixels).advance;
    lineHeights_[lines - 1] = std::max(lineHeights_[lines - 1], glyphs_->LineHeight(pixels));
  }
  for (int i = 0; i < lines; ++i)
    if (lineHeights_[i] == 0) lineHeights_[i] = glyphs_->LineHeight(PixelSize(fontSize));
  return lines;
}

CanvasRect ScreenView::LettersOf(const Text& text, const CanvasRect& area) {
  if (!glyphs_->ready() || text.text.empty()) return {};
  const int lines = MeasureLines(text.text, text.color, text.fontSize);
  float widest = 0, total = 0;
  for (int i = 0; i < lines; ++i) {
    widest = std::max(widest, lineWidths_[i]);
    total += lineHeights_[i];
  }
  const vec2 size = vec2(widest, total) / canvas_.pixelsPerUnit;
  if (text.alignment == TextAlignment::MiddleCenter)
    return {area.min + (area.size - size) * 0.5f, size};
  return {{area.min.x, area.min.y + area.size.y - size.y}, size};
}

void ScreenView::AddGlyphs(std::string_view string, glm::vec4 baseColor, int fontSize,
                           const TextStyle& style, vec2 offset, glm::vec4 colorOverride) {
  const float unit = canvas_.pixelsPerUnit;
  const int lines = MeasureLines(string, baseColor, fontSize);
  float total = 0;
  for (int i = 0; i < lines; ++i) total += lineHeights_[i];
  const bool centred = style.alignment == TextAlignment::MiddleCenter;
  const vec2 min = style.area.min * unit + offset;
  const vec2 size = style.area.size * unit;
  // Centred lines sit around the middle; upper-left ones start at the top-left corner.
  auto lineStart = [&](int line) {
    return centred ? min.x + size.x / 2 - lineWidths_[line] / 2 : min.x;
  };
  const float top = centred ? min.y + size.y / 2 + total / 2 : min.y + size.y;
  const vec2 middle = min + size * 0.5f;
  const bool upright = IsUpright(style.turn);
  const vec2 pivot = style.pivot * unit;
  int line = 0;
  float penX = lineStart(0);
  float baseline = top - lineHeights_[0] * 0.8f;
  RichTextReader reader(string, baseColor, fontSize);
  for (RichChar c; reader.Next(c);) {
    if (c.code == '\n') {
      if (line + 1 >= lines) continue;
      baseline -= lineHeights_[line] * 0.2f + lineHeights_[line + 1] * 0.8f;
      ++line;
      penX = lineStart(line);
      continue;
    }
    const Glyph& glyph = glyphs_->Get(c.code, PixelSize(c.size));
    if (glyph.region.width > 0) {
      glm::vec4 color = colorOverride.a > 0 ? colorOverride : c.color;
      color.a *= style.alpha;
      const vec2 at(penX + glyph.left, baseline + glyph.top - glyph.region.height);
      const vec2 from = middle + (at - middle) * style.scale;
      const vec2 glyphSize = vec2(glyph.region.width, glyph.region.height) * style.scale;
      if (upright)
        quads_->Add(from, from + glyphSize, glyph.region, color);
      else
        quads_->Add(TurnedCorners(from, from + glyphSize, pivot, style.turn), glyph.region, color);
    }
    penX += glyph.advance;
  }
}

}  // namespace kf
