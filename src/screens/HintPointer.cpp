/*
 * Runs the one pointing hand that hints share: a static show call finds or builds it, stores the
 * target, and places hand and caption in screen pixels. A button target is placed once, while a
 * street object is followed from Update until it is gone or switched off. The hand is placed
 * before its caption, because the caption's position is worked out from where the hand ended up.
 * Hiding only switches the hand off and keeps it for the next hint; its destruction clears the
 * shared handle, so a later show builds a new one.
 */
#include "screens/HintPointer.h"

#include <string>

#include "audio/MakeNoise.h"
#include "level/GamePlayManager.h"
#include "level/HandPointer.h"
#include "platform/core/LineText.h"
#include "platform/core/Log.h"
#include "platform/core/Phase.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Widgets.h"
#include "screens/ButtonPulse.h"
#include "screens/HintCaptionPlace.h"
#include "screens/ScreenOrder.h"

namespace kf {
namespace {

// Set near the end of GetOrCreate, after the last check that can fail, so a failed build leaves it
// empty and the next show tries again.
Handle<HintPointer> instance;

constexpr std::string_view kHandSprite = "hand_tut";
constexpr vec2 kHandSize{128, 128};
// The width holds only until a caption is placed, when CaptionWidth replaces it; the height of 60
// stays.
constexpr vec2 kLabelSize{600, 60};
constexpr int kLabelFontSize = 34;
constexpr vec4 kLabelOutlineColor{0, 0, 0, 0.9f};
constexpr vec2 kLabelOutlineOffset{2, -2};
// Room for the longest caption, kept from the start: a hint shown in a fight allocates nothing.
constexpr std::size_t kLabelRoom = 64;
// The hand's tip sits this far below the point it is placed at.
constexpr float kHandDrop = 100;
// A caption's width, for placing it: a little more than its letters take
// (wide ones like "W" take two thirds of the font size).
constexpr float kLetterWidth = 0.7f;  // of the font size
constexpr float kCaptionPadding = 16;
// A hand whose object lies off the screen keeps this far inside its edges.
constexpr float kEdgeMargin = 16;
// Room for the buttons of the busiest screen.
constexpr std::size_t kKeepClearRoom = 64;

// The hand held by the level manager comes first; a search of the scene is the fallback when there
// is no manager or its handle is empty.
HandPointer* FindHandPointer(World& world) {
  if (const GamePlayManager* level = world.FindObjectOfType<GamePlayManager>())
    if (HandPointer* hand = level->_handPointer.Get()) return hand;
  return world.FindObjectOfType<HandPointer>();
}

// The hand's widgets without its go-on behaviour, in the same place under `parent`.
GameObject& CopyHand(const GameObject& hand, Transform& parent) {
  GameObject& copy = hand.world().CreateObject("HintPointer", &parent);
  copy.transform().SetLocalPosition(hand.transform().localPosition());
  // Upright, whichever way the go-on hand is turned: the hint's own hand
  // points up at what it shows.
  copy.transform().SetLocalScale(hand.transform().localScale());
  if (const RectTransform* rect = hand.GetComponent<RectTransform>()) {
    RectTransform& copied = copy.AddComponent<RectTransform>();
    copied.anchorMin = rect->anchorMin;
    copied.anchorMax = rect->anchorMax;
    copied.pivot = rect->pivot;
    copied.anchoredPosition = rect->anchoredPosition;
    copied.sizeDelta = rect->sizeDelta;
  }
  // A hand without an Image gives a copy without one, which GetOrCreate detects and destroys.
  if (const Image* image = hand.GetComponent<Image>()) {
    Image& copied = copy.AddComponent<Image>();
    copied.sprite = image->sprite;
    copied.color = image->color;
    copied.fillAmount = image->fillAmount;
  }
  return copy;
}

// Counts the characters of UTF-8 text by leaving out continuation bytes, whose top two bits are
// 10, so "é" counts once though it takes two bytes. Ten letters at font size 34 give 10 * 0.7 * 34
// + 16 = 254 pixels.
float CaptionWidth(std::string_view caption, int fontSize) {
  int letters = 0;
  for (const char c : caption) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return float(letters) * kLetterWidth * float(fontSize) + kCaptionPadding;
}

bool IsPressable(const GameObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<TouchButton>() ||
         object.GetComponent<TouchStick>();
}

// The shown buttons under `from`, leaving out `skipped` and what lies under it.
void AddShownButtons(const Transform& from, const GameObject* skipped, vec2 screenSize,
                     std::vector<ScreenRect>& into) {
  for (const Transform* child : from.children()) {
    const GameObject& object = child->gameObject();
    // The object's own flag is enough, since the walk comes down from above and does not enter a
    // switched-off branch.
    if (!object.activeSelf() || &object == skipped) continue;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && IsPressable(object)) {
      vec2 pivot;
      into.push_back(PlaceOnScreen(*rect, screenSize, pivot));
    }
    // Goes on below pressable objects and those without a RectTransform too, so nested buttons are
    // listed as well.
    AddShownButtons(*child, skipped, screenSize, into);
  }
}

AnimationCurve FallbackAlphaCurve() {
  return AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}, CurveInterpolation::Linear);
}

}  // namespace

HintPointer* HintPointer::Instance() { return instance.Get(); }

// Without a HandPointer, a Canvas above it or an Image on the copy, the result is null. A missing
// sprite or an empty curve only costs an error line and a fallback.
HintPointer* HintPointer::GetOrCreate(World& world) {
  if (HintPointer* existing = instance.Get()) return existing;
  HandPointer* hand = FindHandPointer(world);
  if (!hand) {
    Log::Error("[HintPointer] No HandPointer in scene — hint skipped");
    return nullptr;
  }
  if (!hand->GetComponentInParent<Canvas>()) {
    Log::Error("[HintPointer] HandPointer has no parent Canvas — hint skipped");
    return nullptr;
  }
  // The copy hangs from the root canvas, so the hint does not depend on whether the go-on hand, or
  // a panel around it, is switched on.
  Canvas* root = RootCanvas(hand->gameObject());
  GameObject& copy = CopyHand(hand->gameObject(), root->transform());
  Image* image = copy.GetComponent<Image>();
  if (!image) {
    Log::Error("[HintPointer] HandPointer clone has no Image — hint skipped");
    // Without this each later attempt would leave one more half-built copy under the canvas.
    world.Destroy(copy);
    return nullptr;
  }
  const std::vector<std::string> sprites = Resources::LoadAllSprites(kHandSprite);
  RectTransform* rect = copy.GetComponent<RectTransform>();
  if (!sprites.empty()) {
    // Sprite and size change together; when the sprite is missing, the go-on hand's picture keeps
    // the size copied with it.
    image->sprite = sprites.front();
    if (rect) rect->sizeDelta = kHandSize;
  } else {
    Log::Error("[HintPointer] Resources/hand_tut sprite not found — keeping HandPointer sprite");
  }

  HintPointer& hint = copy.AddComponent<HintPointer>();
  hint._image = image;
  hint._rect = rect;
  hint._canvas = root;
  hint._alphaCurve = hand->alphaCurve;
  if (hint._alphaCurve.keys().empty()) {
    Log::Error("[HintPointer] HandPointer.alphaCurve missing/empty — using fallback 0-1-0 curve");
    hint._alphaCurve = FallbackAlphaCurve();
  }
  // Needs _canvas, set above, to look for a font to borrow.
  hint.CreateLabel();
  hint._keepClear.reserve(kKeepClearRoom);
  ButtonPulse::Prepare(&copy);  // a hint shown in a fight then makes nothing
  copy.SetActive(false);
  instance = &hint;
  Log::Info("[HintPointer] Created from HandPointer clone under '" + root->gameObject().name + "'");
  return &hint;
}

void HintPointer::CreateLabel() {
  // As a child of the hand the caption moves with it and is switched off with it, and its position
  // is an offset from the hand.
  GameObject& holder = world().CreateObject("HintLabel", &transform());
  RectTransform& rect = holder.AddComponent<RectTransform>();
  rect.anchoredPosition = {0, LabelOffsetY};
  rect.sizeDelta = kLabelSize;
  Text& label = holder.AddComponent<Text>();
  const Canvas* root = _canvas.Get();
  const Text* borrowed = root ? root->GetComponentInChildren<Text>(true) : nullptr;
  // The new label already hangs under the same canvas, so the search can come back with the label
  // itself, which has no font to lend.
  if (borrowed && borrowed != &label) {
    label.font = borrowed->font;
  } else {
    Log::Error(
        "[HintPointer] No Text found in the Canvas to borrow a font from — using the "
        "built-in font");
  }
  label.fontSize = kLabelFontSize;
  label.color = glm::vec4(1.0f);
  label.alignment = TextAlignment::MiddleCenter;
  label.overflow = true;
  label.raycastTarget = false;
  label.text.reserve(kLabelRoom);
  // Read over any screen or street behind it.
  Outline& outline = holder.AddComponent<Outline>();
  outline.effectColor = kLabelOutlineColor;
  outline.effectDistance = kLabelOutlineOffset;
  _label = &label;
}

// Takes over from a hint already showing without hiding it first: the mode switches and the world
// target is dropped, so a late HideWorld for the old object no longer matches. BeginShow has to
// come before the caption is placed, since PlaceLabelBeside measures the text stored there.
void HintPointer::ShowUI(GameObject* uiTarget, std::string_view label) {
  if (!uiTarget) {
    Log::Error("[HintPointer] ShowUI: uiTarget is null — skip");
    return;
  }
  HintPointer* hint = GetOrCreate(uiTarget->world());
  if (!hint) return;
  hint->_worldMode = false;
  hint->_uiTarget = uiTarget;
  hint->_worldTarget.Reset();
  hint->BeginShow(label);
  hint->PlaceOverUITarget();
  if (const RectTransform* rect = uiTarget->GetComponent<RectTransform>())
    hint->PlaceLabelBeside(*rect);
}

void HintPointer::ShowWorld(GameObject* worldTarget, std::string_view label) {
  if (!worldTarget) {
    Log::Error("[HintPointer] ShowWorld: worldTarget is null — skip");
    return;
  }
  HintPointer* hint = GetOrCreate(worldTarget->world());
  if (!hint) return;
  hint->_worldMode = true;
  hint->_worldTarget = worldTarget;
  hint->_uiTarget.Reset();
  hint->BeginShow(label);
  hint->PlaceOverWorldTarget();
}

void HintPointer::Hide() {
  if (HintPointer* hint = instance.Get()) hint->HideShown();
}

// Lets a caller withdraw its own hint without closing one that has since moved to another target.
void HintPointer::HideUI(const GameObject* uiTarget) {
  HintPointer* hint = instance.Get();
  if (hint && hint->_showing && !hint->_worldMode && hint->_uiTarget.Is(uiTarget))
    hint->HideShown();
}

void HintPointer::HideWorld(const GameObject* worldTarget) {
  HintPointer* hint = instance.Get();
  if (hint && hint->_showing && hint->_worldMode && hint->_worldTarget.Is(worldTarget))
    hint->HideShown();
}

// The common start of both kinds of hint. The caller sets mode and target before it and places the
// hand after it.
void HintPointer::BeginShow(std::string_view label) {
  _showing = true;
  _t = 1;
  gameObject().SetActive(true);
  BringToFront(gameObject());
  ButtonPulse::SetPulse(&gameObject(), true);
  if (Image* image = _image.Get()) {
    image->SetEnabled(true);
    // Transparent until the first Update, which draws the hand opaque.
    image->color = glm::vec4(glm::vec3(_baseColor), 0.0f);
  }
  if (Text* caption = _label.Get()) {
    // Writes into the room reserved by CreateLabel, so a caption of up to 64 bytes needs no new
    // memory.
    caption->text.assign(label);
    caption->gameObject().SetActive(!label.empty());
  }
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX("HandPointer");
  Log::Info(LineText() << "[HintPointer] Show (" << (_worldMode ? "world" : "ui") << ", label='"
                       << label << "')");
}

// A second call returns at once, so hiding twice neither repeats the log line nor touches the
// pulse.
void HintPointer::HideShown() {
  if (!_showing) return;
  _showing = false;
  _worldTarget.Reset();
  _uiTarget.Reset();
  ButtonPulse::SetPulse(&gameObject(), false);
  gameObject().SetActive(false);
  Log::Info("[HintPointer] Hidden");
}

// A button's hint stays where ShowUI put it and lasts until it is hidden or replaced. A street
// hint is placed anew each frame and ends itself once its object is destroyed or switched off, by
// its own flag or a parent's.
void HintPointer::Update() {
  if (!_showing) return;
  if (_worldMode) {
    const GameObject* target = _worldTarget.Get();
    if (!target || !target->activeInHierarchy()) {
      Log::Info("[HintPointer] World target gone — auto hide");
      HideShown();
      return;
    }
    PlaceOverWorldTarget();
  }
  // Unscaled time keeps the phase running while the game's time is stopped.
  _t = FallingPhase(_t, BlinkSpeed, world().time().unscaledDeltaTime);
  if (Image* image = _image.Get()) image->color = glm::vec4(glm::vec3(_baseColor), 1.0f);
}

void HintPointer::OnDestroy() {
  // Only the current hand clears the handle, so the destruction of an older one cannot drop its
  // successor.
  if (instance.Is(this)) instance.Reset();
}

// Adds 60 pixels here, and PlaceAtScreenPoint takes off 100, so the hand is put 40 below the
// target's point: a button at height 300 is passed on as 360 and ends as 260.
void HintPointer::PlaceOverUITarget() {
  const GameObject* target = _uiTarget.Get();
  const RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // Measured on the target's own root canvas, which need not be the one the hand hangs from.
  const vec2 screenSize = ScreenSizeOf(RootCanvas(*target), world());
  PlaceAtScreenPoint(ScreenPointOf(*rect, screenSize) + vec2(0, TargetOffsetY));
}

// A target behind the camera (or with no camera to see it) keeps the hint on,
// with the hand out of sight until the target is in view again. A target
// beside the screen has the hand at the edge on its side, where the player
// walks to find it, raised above any button it would cover there.
void HintPointer::PlaceOverWorldTarget() {
  const GameObject* target = _worldTarget.Get();
  const Camera* camera = Camera::Main(world());
  Image* image = _image.Get();
  const vec3 point =
      camera && target ? camera->WorldToScreenPoint(target->transform().position()) : vec3(0);
  if (!camera || !target || point.z < 0) {
    if (image) image->SetEnabled(false);
    return;
  }
  if (image) image->SetEnabled(true);
  // The order matters: the hand goes over the target first, KeepHandInSight then measures and
  // corrects that position, and the caption is laid out from the final one. Starting from the
  // target each frame keeps the corrections from adding up.
  PlaceAtScreenPoint(vec2(point.x, point.y + TargetOffsetY));
  KeepHandInSight(vec2(point.x, point.y + TargetOffsetY));
  PlaceLabelAboveHand();
}

// Expects the hand to stand at `placedAt` already, because it works from the rectangle the hand
// really covers.
void HintPointer::KeepHandInSight(vec2 placedAt) {
  const vec2 screenSize = ScreenSizeOf(_canvas.Get(), world());
  const ScreenRect hand = HandOnScreen(screenSize);
  const vec2 margin(kEdgeMargin);
  // Shifting the rectangle by the margin and shrinking the screen by twice the margin leaves a
  // free border on each side. On a screen 1000 wide, a hand 128 wide has its left edge kept
  // between 16 and 856.
  ScreenRect kept = KeptOnScreen({hand.min - margin, hand.size}, screenSize - 2.0f * margin);
  kept.min += margin;
  if (kept.min == hand.min) return;  // in sight: right over the target
  // Null leaves out no button, since the target here is an object in the street.
  FindWhatToKeepClear(nullptr);
  // Only the height changes, so the hand stays on its side of the screen. A button from height 20
  // to 110 lifts the hand's lower edge to 126.
  for (const ScreenRect& button : _keepClear)
    if (Overlap(kept, button)) kept.min.y = button.min.y + button.size.y + kEdgeMargin;
  // Moves the hand by the difference of the two corners: a left edge at -84 that belongs at 16
  // shifts the point 100 to the right.
  PlaceAtScreenPoint(placedAt + kept.min - hand.min);
}

ScreenRect HintPointer::HandOnScreen(vec2 screenSize) const {
  const RectTransform* rect = _rect.Get();
  if (!rect) return {};
  vec2 pivot;
  return PlaceOnScreen(*rect, screenSize, pivot);
}

// Rebuilds the list from the buttons shown at this moment; clearing keeps the reserved room.
// `target` and what lies under it are left out, so a button does not count as its own neighbour.
void HintPointer::FindWhatToKeepClear(const GameObject* target) {
  _keepClear.clear();
  const Canvas* root = _canvas.Get();
  if (!root) return;
  const vec2 screenSize = ScreenSizeOf(root, world());
  AddShownButtons(root->transform(), target, screenSize, _keepClear);
}

// Beside the button, clear of the other buttons and of the hand itself.
void HintPointer::PlaceLabelBeside(const RectTransform& target) {
  // An empty caption has nothing to place, and BeginShow has switched its object off.
  Text* caption = _label.Get();
  RectTransform* captionRect = caption ? caption->GetComponent<RectTransform>() : nullptr;
  if (!captionRect || caption->text.empty()) return;
  const vec2 screenSize = ScreenSizeOf(_canvas.Get(), world());
  FindWhatToKeepClear(&target.gameObject());
  const ScreenRect hand = HandOnScreen(screenSize);
  // Added after the list is rebuilt, which would otherwise wipe it out again.
  _keepClear.push_back(hand);
  vec2 targetPivot;
  const ScreenRect button = PlaceOnScreen(target, screenSize, targetPivot);
  const vec2 size(CaptionWidth(caption->text, caption->fontSize), kLabelSize.y);
  const ScreenRect spot = PlaceHintCaption(button, size, screenSize, _keepClear);
  captionRect->sizeDelta = size;
  // The difference of the two centres, as the caption hangs from the hand: a spot centred at (500,
  // 400) with the hand's centre at (460, 260) gives (40, 140).
  captionRect->anchoredPosition = spot.min + spot.size * 0.5f - (hand.min + hand.size * 0.5f);
}

// Above the hand, moved along as far as it takes to keep its letters on the screen.
void HintPointer::PlaceLabelAboveHand() {
  // Uses the same margin method as KeepHandInSight. With the hand's centre at x = 80 and a caption
  // 254 wide, the left edge would be at -47; it is kept at 16, so the caption moves 63 to the
  // right of the hand's centre.
  Text* caption = _label.Get();
  RectTransform* rect = caption ? caption->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const vec2 screenSize = ScreenSizeOf(_canvas.Get(), world());
  const ScreenRect hand = HandOnScreen(screenSize);
  const vec2 handCentre = hand.min + hand.size * 0.5f;
  const vec2 letters(CaptionWidth(caption->text, caption->fontSize), kLabelSize.y);
  rect->sizeDelta = letters;
  const ScreenRect above{handCentre + vec2(0, LabelOffsetY) - letters * 0.5f, letters};
  const vec2 margin(kEdgeMargin);
  ScreenRect kept = KeptOnScreen({above.min - margin, above.size}, screenSize - 2.0f * margin);
  kept.min += margin;
  rect->anchoredPosition = vec2(0, LabelOffsetY) + (kept.min - above.min);
}

// Takes screen pixels and turns them into an offset from the parent's own screen point, so the
// parent must have a RectTransform; without one the hand stays where it was.
void HintPointer::PlaceAtScreenPoint(vec2 screenPoint) {
  RectTransform* rect = _rect.Get();
  Transform* parent = transform().parent();
  const RectTransform* parentRect =
      parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect || !parentRect) {
    Log::Error("[HintPointer] parent is not a RectTransform — cannot position the hand");
    return;
  }
  const vec2 screenSize = ScreenSizeOf(_canvas.Get(), world());
  const vec2 local = screenPoint - ScreenPointOf(*parentRect, screenSize);
  SetLocalPosition(*rect, vec2(local.x, local.y - kHandDrop), screenSize);
}

}  // namespace kf
