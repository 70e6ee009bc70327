#include "platform/storage/MoveAside.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace kf {

namespace fs = std::filesystem;

namespace {

// The journal files SQLite keeps beside a database; they belong to it and must
// not be replayed into the fresh file that takes its place.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string TimeStamp() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return fmt::format("{:%Y%m%d-%H%M%S}", now);
}

// A free name: the stamped one, or the stamped one with -2, -3, … when a file
// was already moved aside within the same second.
fs::path FreeName(const fs::path& file, std::string_view label) {
  const std::string base = file.string() + "." + std::string(label) + "-" + TimeStamp();
  fs::path candidate = base;
  for (int n = 2; fs::exists(candidate) || fs::exists(candidate.string() + "-wal"); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view label) {
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  const fs::path target = FreeName(file, label);
  fs::rename(file, target, error);
  if (error) {
    Log::Error("[MoveAside] cannot move " + file.string() + " aside: " + error.message());
    return std::nullopt;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = file.string() + suffix;
    if (!fs::exists(companion, error)) continue;
    fs::rename(companion, target.string() + suffix, error);
    if (error)
      Log::Error("[MoveAside] cannot move " + companion.string() + " aside: " + error.message());
  }
  return target;
}

}  // namespace kf
