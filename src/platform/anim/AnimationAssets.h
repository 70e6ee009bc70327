#pragma once
// Loads controllers and clips from content by resource path and keeps each
// once ("anim/Fighter" is content/anim/Fighter.json). A broken file gives
// nothing and an error line per problem naming the file and the field; the
// failure is kept too, so the file is not read and reported again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace kf {

class AnimationAssets {
 public:
  static std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
  static std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);

  // From text, without the cache; `path` names the asset in messages.
  static std::shared_ptr<const AnimatorController> ParseController(const std::string& text,
                                                                   std::string path);
  static std::shared_ptr<const AnimationClip> ParseClip(const std::string& text, std::string path);

  // The operations clip events may name (the game's event receivers answer
  // these); a clip naming another is reported when it loads. Empty, the
  // default, checks nothing. Clips already loaded are not read again.
  static void SetEventOperations(std::vector<std::string> operations);
  // Adds the operations of one more kind of receiver (the fighters', the splash's).
  static void AddEventOperations(const std::vector<std::string>& operations);

  // Forgets every loaded asset (tests, content reloads). Animators keep what they hold.
  static void Unload();
};

}  // namespace kf
