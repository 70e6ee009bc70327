/*
 * Builds the chapter popup from its template, fills it and ties its claim button to its end. Show
 * checks the template and the root canvas before it makes anything, then hands the chapter's
 * numbers to Setup, and Setup binds the button to Close. The file-wide handle openPopup names the
 * popup now open; Show sets it, and Show, Close and OnDestroy clear it. When Show cannot build the
 * popup, it runs the close action itself, so a caller waiting on that action still goes on.
 */
#include "screens/ChapterCompleteUI.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "screens/ButtonPulse.h"
#include "screens/RootScreen.h"
#include "screens/ScreenOrder.h"

namespace kf {
namespace {

Handle<ChapterCompleteUI> openPopup;

constexpr std::string_view kChapterSprite = "ui_chapter/image_chap_";
// Sprites live under the content's sprites folder, where the screens' front end finds them.
constexpr std::string_view kSpriteFolder = "sprites/";

// Shows the chapter picture `index` in `image`, or hides the image without one.
void ShowChapterPicture(Image& image, int index) {
  const std::optional<std::string> sprite = ChapterCompleteUI::LoadChapterSprite(index);
  // Set both ways, so an image hidden by an earlier call without a sprite comes back once one is
  // found.
  image.SetEnabled(sprite.has_value());
  if (!sprite) return;
  image.sprite = *sprite;
  image.preserveAspect = true;
}

// A key left out gives an empty handle silently, while an object lacking the widget is reported
// here with its name.
template <typename T>
Handle<T> OptionalWidget(const Fields& fields, std::string_view key) {
  if (!fields.Has(key)) return {};
  GameObject* object = fields.ObjectAt(key);  // logs a path that names nothing
  if (!object) return {};
  T* widget = object->GetComponent<T>();
  if (!widget) fields.Error(key, "names \"" + object->name + "\", which lacks the widget");
  return widget;
}

// Ends each path of Show that gives up, so the close action runs although no popup opened.
void SkippedWithoutPopup(const Action& onClose) { ChapterCompleteUI::InvokeClose(onClose); }

}  // namespace

// A popup already marked for destruction counts as none, even while the handle still finds it.
ChapterCompleteUI* ChapterCompleteUI::Instance() {
  ChapterCompleteUI* popup = openPopup.Get();
  return popup && !popup->IsBeingDestroyed() ? popup : nullptr;
}

void ChapterCompleteUI::Show(World& world, int chapterNumber, int chapterImageIndex,
                             int nextChapterImageIndex, int reward, Action onClose) {
  const Template* popupTemplate = Resources::Load(TemplatePath);
  if (!popupTemplate) {
    Log::Error("[ChapterCompleteUI] Popup template '" + std::string(TemplatePath) +
               "' not found in Resources — popup skipped (reward already granted)");
    return SkippedWithoutPopup(onClose);
  }
  Canvas* root = FindRootCanvas(world);
  if (!root) {
    Log::Error(
        "[ChapterCompleteUI] No Canvas found in scene — popup skipped (reward already "
        "granted)");
    return SkippedWithoutPopup(onClose);
  }
  if (ChapterCompleteUI* shown = Instance()) {
    Log::Error("[ChapterCompleteUI] Show called while a popup is already open — replacing it");
    world.Destroy(shown->gameObject());
    openPopup.Reset();
  }
  // The popup is made under the root canvas and then brought to the front, since the screen
  // beneath it already has its own content there.
  GameObject* object = Instantiate(world, *popupTemplate, &root->transform());
  if (!object) return SkippedWithoutPopup(onClose);
  object->name = std::string(TemplatePath);
  BringToFront(*object);
  ChapterCompleteUI* popup = object->GetComponent<ChapterCompleteUI>();
  if (!popup) {
    Log::Error("[ChapterCompleteUI] Template '" + std::string(TemplatePath) +
               "' has no ChapterCompleteUI component on its root — popup skipped (reward "
               "already granted)");
    world.Destroy(*object);
    return SkippedWithoutPopup(onClose);
  }
  // The action is moved only here, after the last early return, because each of those returns
  // still has to call it.
  popup->_onClose = std::move(onClose);
  popup->Setup(chapterNumber, chapterImageIndex, nextChapterImageIndex, reward);
  // Activated after Setup, so the texts and pictures are in place before the popup is switched on.
  object->SetActive(true);
  openPopup = popup;
  Log::Info("[ChapterCompleteUI] Shown: chapter " + std::to_string(chapterNumber) + ", reward " +
            std::to_string(reward));
}

// Each part is filled on its own: a missing title, picture or reward text is logged and the others
// are still set. The next-chapter widgets are optional here and are skipped without a log line
// when empty.
void ChapterCompleteUI::Setup(int chapterNumber, int chapterImageIndex, int nextChapterImageIndex,
                              int reward) {
  if (Text* title = _titleText.Get())
    title->text = "CHAPTER " + std::to_string(chapterNumber) + " COMPLETE!";
  else
    Log::Error("[ChapterCompleteUI] _titleText is null — assign in Inspector");

  if (Image* picture = _chapterImage.Get())
    ShowChapterPicture(*picture, chapterImageIndex);
  else
    Log::Error("[ChapterCompleteUI] _chapterImage is null — assign in Inspector");

  if (Text* rewardText = _rewardText.Get())
    rewardText->text = "+" + std::to_string(reward);
  else
    Log::Error("[ChapterCompleteUI] _rewardText is null — assign in Inspector");

  // The last chapter has no next one to preview.
  const bool hasNext = chapterNumber < TotalChapters;
  // With 16 chapters, chapter 15 shows the group and the caption "Next: Chapter 16"; chapter 16
  // hides the group and leaves its picture and caption untouched.
  if (GameObject* next = _nextGroup.Get()) next->SetActive(hasNext);
  if (hasNext) {
    if (Image* nextPicture = _nextChapterImage.Get())
      ShowChapterPicture(*nextPicture, nextChapterImageIndex);
    if (Text* caption = _nextChapterLabel.Get())
      caption->text = "Next: Chapter " + std::to_string(chapterNumber + 1);
  }

  GameObject* claim = _claimButton.Get();
  if (!claim) {
    Log::Error("[ChapterCompleteUI] _claimButton is null — assign in Inspector");
    return;
  }
  if (Button* button = claim->GetComponent<Button>()) {
    button->RemoveListeners(kClose);  // bound once however often the popup is set up
    button->AddListener(std::string(kClose), [this] { Close(); });
  } else {
    Log::Error("[ChapterCompleteUI] _claimButton has no Button component");
  }
  ButtonPulse::SetPulse(claim, true);
}

void ChapterCompleteUI::Close() {
  if (IsBeingDestroyed()) return;  // a second press in the frame it closed
  Log::Info("[ChapterCompleteUI] Closed");
  // The pulse is switched off first, which also puts the button back to its base scale.
  if (GameObject* claim = _claimButton.Get()) ButtonPulse::SetPulse(claim, false);
  // The action is taken out of the popup before the popup is destroyed, and runs last. By then the
  // handle is cleared, so an action that calls Show again finds no open popup to replace.
  Action callback = std::move(_onClose);
  _onClose = nullptr;
  world().Destroy(gameObject());
  if (openPopup.Is(this)) openPopup.Reset();
  InvokeClose(callback);
}

// Accepts 1 to 8: index 8 gives "ui_chapter/image_chap_8", while 0 or 9 is logged and gives none.
// The sprites folder is put in front only to check that the sprite exists; the returned name goes
// without it, as Image::sprite is given it.
std::optional<std::string> ChapterCompleteUI::LoadChapterSprite(int index) {
  if (index <= 0 || index > ChapterImageCount) {
    Log::Error("[ChapterCompleteUI] Chapter image index out of range: " + std::to_string(index));
    return std::nullopt;
  }
  const std::string sprite = std::string(kChapterSprite) + std::to_string(index);
  if (Resources::LoadAllSprites(std::string(kSpriteFolder) + sprite).empty()) {
    Log::Error("[ChapterCompleteUI] Sprite " + sprite + " not found");
    return std::nullopt;
  }
  return sprite;
}

Canvas* ChapterCompleteUI::FindRootCanvas(World& world) { return FindRootScreen(world); }

void ChapterCompleteUI::InvokeClose(const Action& callback) {
  if (callback) callback();
}

// Keys that are left out are not reported here; Setup logs the empty handles that matter to it.
void ChapterCompleteUI::ReadFields(const Fields& fields) {
  _titleText = OptionalWidget<Text>(fields, "_titleText");
  _chapterImage = OptionalWidget<Image>(fields, "_chapterImage");
  _rewardText = OptionalWidget<Text>(fields, "_rewardText");
  if (fields.Has("_nextGroup")) _nextGroup = fields.ObjectAt("_nextGroup");
  _nextChapterImage = OptionalWidget<Image>(fields, "_nextChapterImage");
  _nextChapterLabel = OptionalWidget<Text>(fields, "_nextChapterLabel");
  if (fields.Has("_claimButton")) _claimButton = fields.ObjectAt("_claimButton");
}

// However the popup goes (closed, replaced, the scene's end), it is no longer the open one.
void ChapterCompleteUI::OnDestroy() {
  // The comparison matters when a popup is replaced: if the old one's OnDestroy comes after the
  // new one was stored, it must not clear the new one's handle.
  if (openPopup.Is(this)) openPopup.Reset();
}

}  // namespace kf
