/*
 * Chooses the folder that holds the save data and gets it ready. Resolve only works out a path,
 * from the override or the environment, and leaves the disk alone; Ensure then creates the folder,
 * and NotAFolder explains an unusable path without changing it. The environment comes in as a
 * function, so the choice can run on other variables than the process's own.
 */
#include "platform/storage/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace kf {

namespace fs = std::filesystem;

EnvironmentLookup ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::optional<DataDirectory> DataDirectory::Resolve(std::string_view overrideDir,
                                                    const EnvironmentLookup& environment) {
  // The override is used as given, relative or not, with no subfolder added: "/tmp/a" stays
  // /tmp/a, while XDG_DATA_HOME=/tmp/a gives /tmp/a/kerbfist.
  if (!overrideDir.empty()) return DataDirectory{fs::path(overrideDir)};
  // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
  const auto xdg = environment("XDG_DATA_HOME");
  if (xdg && !xdg->empty() && fs::path(*xdg).is_absolute())
    return DataDirectory{fs::path(*xdg) / "kerbfist"};
  const auto home = environment("HOME");
  if (home && !home->empty())
    return DataDirectory{fs::path(*home) / ".local" / "share" / "kerbfist"};
  Log::Error("[DataDirectory] neither XDG_DATA_HOME nor HOME is set — pass --data-dir");
  return std::nullopt;
}

std::optional<DataDirectory> DataDirectory::Resolve(std::string_view overrideDir) {
  return Resolve(overrideDir, ProcessEnvironment());
}

bool DataDirectory::Ensure() const {
  std::error_code error;
  // A file in the way is told as a file, as every reader of the folder tells it.
  if (fs::exists(path, error) && !fs::is_directory(path, error)) {
    Log::Error("[DataDirectory] " + path.string() + " is a file, not a folder");
    return false;
  }
  // For a folder that already exists this returns false without an error, so success is judged by
  // the error code.
  fs::create_directories(path, error);
  if (error) {
    Log::Error("[DataDirectory] cannot create " + path.string() + ": " + error.message());
    return false;
  }
  if (!fs::is_directory(path, error)) {
    Log::Error("[DataDirectory] " + path.string() + " is a file, not a folder");
    return false;
  }
  return true;
}

std::optional<std::string> DataDirectory::NotAFolder() const {
  std::error_code error;
  if (fs::is_directory(path, error)) return std::nullopt;
  if (fs::exists(path, error)) return "is a file, not a folder";
  return "does not exist";
}

}  // namespace kf
