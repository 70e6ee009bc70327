/*
 * Builds two kinds of message on the root screen, an unlock banner and a teaser, each as a new
 * object that animates itself. A show call destroys the earlier message of its own kind, builds
 * the next through Create and remembers it in a handle; the other kind is left alone. Update then
 * swells the message from nothing and, if it was given a lifetime, destroys it when that runs out.
 */
#include "screens/MilestoneBannerUI.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "screens/RootScreen.h"
#include "screens/ScreenOrder.h"

namespace kf {
namespace {

Handle<MilestoneBannerUI> shownBanner;
Handle<MilestoneBannerUI> shownTeaser;

constexpr std::string_view kBannerName = "MilestoneUnlockBanner";
constexpr std::string_view kTeaserName = "MilestoneTeaser";
constexpr vec4 kOutlineColor{0, 0, 0, 0.9f};
constexpr vec2 kOutlineOffset{2, -2};

std::string NameOrUnknown(std::string_view name) {
  return name.empty() ? std::string("???") : std::string(name);
}

std::string UpperCase(std::string text) {
  // Works byte by byte; the unsigned parameter matters because toupper is undefined for negative
  // values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Destroys the message's whole object, text and outline included; an empty handle does nothing.
void DestroyShown(const Handle<MilestoneBannerUI>& shown) {
  if (MilestoneBannerUI* message = shown.Get()) message->world().Destroy(message->gameObject());
}

// Smooth at both ends: the message swells from nothing and settles at full size.
float PopIn(float progress) {
  // Clamped because the last frame usually carries the progress past 1, where the curve would turn
  // down again. A quarter of the way gives 3 * 0.0625 - 2 * 0.015625, about 0.16, and half way
  // gives 0.5.
  const float q = std::clamp(progress, 0.0f, 1.0f);
  return 3 * q * q - 2 * q * q * q;
}

// A message on its way out is no longer the one shown.
MilestoneBannerUI* Live(const Handle<MilestoneBannerUI>& shown) {
  MilestoneBannerUI* message = shown.Get();
  return message && !message->IsBeingDestroyed() ? message : nullptr;
}

}  // namespace

MilestoneBannerUI* MilestoneBannerUI::Banner() { return Live(shownBanner); }
MilestoneBannerUI* MilestoneBannerUI::Teaser() { return Live(shownTeaser); }

void MilestoneBannerUI::ShowUnlockBanner(World& world, std::string_view characterName) {
  DestroyShown(shownBanner);
  // Emptied before Create, so a failed build does not leave the handle on the message just
  // destroyed.
  shownBanner.Reset();
  const std::string text = "NEW CHARACTER UNLOCKED!\n<size=72><color=" + std::string(HighlightHex) +
                           ">" + UpperCase(NameOrUnknown(characterName)) + "</color></size>";
  MilestoneBannerUI* banner =
      Create(world, std::string(kBannerName), text, BannerPos, BannerFontSize, BannerLifetime);
  if (!banner) return;
  shownBanner = banner;
  Log::Info("[MilestoneBannerUI] Unlock banner shown: " + std::string(characterName));
}

void MilestoneBannerUI::ShowTeaser(World& world, int levelsRemaining,
                                   std::string_view characterName) {
  if (levelsRemaining <= 0) {
    Log::Error("[MilestoneBannerUI] ShowTeaser: levelsRemaining = " +
               std::to_string(levelsRemaining) + " — skip");
    return;
  }
  DestroyShown(shownTeaser);
  shownTeaser.Reset();
  const std::string name = NameOrUnknown(characterName);
  const std::string text =
      std::to_string(levelsRemaining) + " more level" + (levelsRemaining >= 2 ? "s" : "") +
      " to unlock <color=" + std::string(HighlightHex) + ">" + name + "</color>";
  // A lifetime of 0 switches off the countdown in Update, so the teaser stays until something
  // destroys it.
  MilestoneBannerUI* teaser =
      Create(world, std::string(kTeaserName), text, TeaserPos, TeaserFontSize, 0);
  if (!teaser) return;
  shownTeaser = teaser;
  Log::Info("[MilestoneBannerUI] Teaser shown: " + std::to_string(levelsRemaining) +
            " level(s) → " + name);
}

// Returns null only when there is no root screen. The object starts at scale zero and relies on
// Update to make it visible.
MilestoneBannerUI* MilestoneBannerUI::Create(World& world, std::string goName, std::string richText,
                                             vec2 anchoredPos, int fontSize, float lifetime) {
  Canvas* root = FindRootScreen(world);
  if (!root) {
    Log::Error("[MilestoneBannerUI] No Canvas found in scene — " + goName + " skipped");
    return nullptr;
  }
  // Borrowed before the message's own text exists, which names no font.
  std::string font = BorrowFont(*root);
  GameObject& object = world.CreateObject(std::move(goName), &root->transform());
  RectTransform& rect = object.AddComponent<RectTransform>();
  // Anchors and pivot at the centre make `anchoredPos` an offset from the middle of the root
  // screen.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = anchoredPos;
  rect.sizeDelta = Size;
  BringToFront(object);

  Text& text = object.AddComponent<Text>();
  text.font = std::move(font);
  text.fontSize = fontSize;
  text.color = vec4(1.0f);
  text.alignment = TextAlignment::MiddleCenter;
  text.overflow = true;
  text.raycastTarget = false;
  text.text = std::move(richText);

  Outline& outline = object.AddComponent<Outline>();
  outline.effectColor = kOutlineColor;
  outline.effectDistance = kOutlineOffset;

  MilestoneBannerUI& message = object.AddComponent<MilestoneBannerUI>();
  message._lifeRemaining = lifetime;
  message._scaleT = 0;
  // Set here so the message cannot be drawn at full size before its first Update.
  object.transform().SetLocalScale(vec3(0, 0, 1));
  return &message;
}

// Returns the first font that a text under the root names; an empty result stands for the built-in
// font.
std::string MilestoneBannerUI::BorrowFont(const Canvas& root) {
  std::vector<Text*> texts;
  root.gameObject().GetComponentsInChildren(texts, true);
  for (const Text* text : texts)
    if (!text->font.empty()) return text->font;
  // Texts that name no font are drawn in the built-in one, which is then the screen's font.
  if (texts.empty())
    Log::Error(
        "[MilestoneBannerUI] No Text found in Canvas to borrow a font from — using the "
        "built-in font");
  return {};
}

void MilestoneBannerUI::Update() {
  // Unscaled time lets a message grow and expire even while the game's time is stopped.
  const float frame = world().time().unscaledDeltaTime;
  // Ends once the progress has reached 1; the clamp in PopIn makes that last step exactly full
  // size.
  if (_scaleT < 1) {
    _scaleT += frame / ScaleInDuration;
    const float scale = PopIn(_scaleT);
    transform().SetLocalScale(vec3(scale, scale, 1));
  }
  // The lifetime runs from the first Update, so it includes the time spent swelling. A message
  // created with 0 does not enter this block.
  if (_lifeRemaining > 0) {
    _lifeRemaining -= frame;
    if (_lifeRemaining <= 0) world().Destroy(gameObject());
  }
}

}  // namespace kf
