#pragma once
// Authored content by resource path: "items/2Wrench" is content/items/2Wrench.json.
// A path that would leave the content folder, or names nothing, gives nothing
// and an error line naming it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class Template;

class Resources {
 public:
  // The folder that holds the content (the build's content/ by default).
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& ContentRoot();

  // The file a resource path names, if it is inside the content folder and exists.
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      std::string_view extension = ".json");
  // Whether a resource path names a file inside the content folder, asked
  // quietly: no error line for a path that names nothing.
  static bool Exists(std::string_view path, std::string_view extension = ".json");
  // The whole text of a resource file.
  static std::optional<std::string> ReadText(std::string_view path,
                                             std::string_view extension = ".json");

  // The sprites of an image resource ("hand_tut" is content/hand_tut.png): its
  // sprite names, empty when there is no such image.
  static std::vector<std::string> LoadAllSprites(std::string_view path);

  // An object template, parsed once and kept (null if missing or broken).
  static const Template* Load(std::string_view path);
  // Forgets every loaded template (tests, content reloads).
  static void Unload();
  // Counts the Unloads: a cache of other content read from these files keeps
  // what it read while the count stays the same.
  static unsigned Generation();
};

}  // namespace kf
