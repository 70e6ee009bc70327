#pragma once
// The popup of a finished chapter on the level-complete screen, made from its
// template: the title, the chapter's picture, the bonus (already paid when it
// opens), a preview of the next chapter, and a pulsing claim button that
// closes it. One shows at a time. The popup never holds back the reward:
// whatever keeps it from being built is logged and the close action still runs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace kf {

class Canvas;
class Fields;
class Image;
class Text;

class ChapterCompleteUI : public Component {
 public:
  using Component::Component;

  static constexpr int TotalChapters = 16;
  static constexpr std::string_view TemplatePath = "ChapterCompleteUI";
  // Chapter pictures are "ui_chapter/image_chap_1" to "_8".
  static constexpr int ChapterImageCount = 8;

  Handle<Text> _titleText;
  Handle<Image> _chapterImage;
  Handle<Text> _rewardText;
  Handle<GameObject> _nextGroup;
  Handle<Image> _nextChapterImage;
  Handle<Text> _nextChapterLabel;
  Handle<GameObject> _claimButton;
  // Called once, when the popup goes away.
  Action _onClose;

  static void Show(World& world, int chapterNumber, int chapterImageIndex,
                   int nextChapterImageIndex, int reward, Action onClose = {});
  // The open popup, or null.
  static ChapterCompleteUI* Instance();

  void Setup(int chapterNumber, int chapterImageIndex, int nextChapterImageIndex, int reward);
  // The claim button's handler.
  void Close();
  // The sprite of a chapter picture, or none (with an error line).
  static std::optional<std::string> LoadChapterSprite(int index);
  static Canvas* FindRootCanvas(World& world);
  static void InvokeClose(const Action& callback);

  // Widget references are paths from the popup's root; a missing one is
  // reported when the popup is set up.
  void ReadFields(const Fields& fields);
  void OnDestroy() override;

  static constexpr std::string_view kClose = "Close";
};

}  // namespace kf
