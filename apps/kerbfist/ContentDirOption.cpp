/*
 * Registers the content folder option and, once parsing is complete, checks the chosen folder
 * before making it the content root. The built-in folder passes through the same check, so a
 * missing one is reported in the same way.
 */
#include "ContentDirOption.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>

#include "level/LevelScene.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

constexpr int kFailed = 1;

// Every level is built from the level scene, so a folder without it is no
// content folder (a typo, or the folder above content/).
std::string ProblemWith(const fs::path& folder) {
  // With an error_code the filesystem calls report failure through their result instead of
  // throwing, so an unreadable path ends up as one of the messages below.
  std::error_code error;
  if (fs::exists(folder, error) && !fs::is_directory(folder, error))
    return fmt::format("content folder \"{}\" is a file, not a folder", folder.string());
  if (!fs::is_directory(folder, error))
    return fmt::format("content folder \"{}\" does not exist", folder.string());
  const std::string scene = std::string(kLevelSceneTemplate) + ".json";
  if (!fs::is_regular_file(folder / scene, error))
    return fmt::format("content folder \"{}\" holds no game content (no {})", folder.string(),
                       scene);
  return {};
}

}  // namespace

void AddContentDirOption(CLI::App& app) {
  // The callback runs after this function has returned, so the option's text lives in a shared
  // pointer that the callback holds too.
  auto folder = std::make_shared<std::string>();
  app.add_option("--content-dir", *folder, "content folder to read (default: the built-in one)")
      ->envname("KERBFIST_CONTENT_DIR");
  app.parse_complete_callback([folder] {
    const fs::path chosen = folder->empty() ? Resources::ContentRoot() : fs::path(*folder);
    if (const std::string problem = ProblemWith(chosen); !problem.empty()) {
      fmt::print(stderr, "kerbfist: {}\n", problem);
      // Thrown out of the parse, so the root below is not set and no command runs on a refused
      // folder.
      throw CLI::RuntimeError(kFailed);
    }
    Resources::SetContentRoot(chosen);
  });
}

}  // namespace kf
