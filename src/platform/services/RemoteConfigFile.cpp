/*
 * Serves key lookups from values read out of a JSON file and reloads them when the file changes.
 * The watcher thread only compares modification times, raises stale_ and calls the handler; the
 * next Value call does the reading on its own thread. That split lets the two maps go without a
 * lock, provided Value and SetOverride stay on one thread.
 */
#include "platform/services/RemoteConfigFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace kf {
namespace {

constexpr std::string_view kWho = "[RemoteConfigFile] ";

// The number 1.5 becomes "1.5" and true becomes "true"; null, arrays and objects give nothing.
std::optional<std::string> AsText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

}  // namespace

RemoteConfigFile::RemoteConfigFile(std::filesystem::path file, std::chrono::milliseconds pollEvery)
    : file_(std::move(file)), pollEvery_(pollEvery) {}

RemoteConfigFile::~RemoteConfigFile() {
  {
    // Set under the mutex, so the watcher cannot test the flag, miss the wake-up and then sleep
    // through another poll.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
}

RemoteConfigFile::FileStamp RemoteConfigFile::Stamp() const {
  std::error_code error;
  const auto stamp = std::filesystem::last_write_time(file_, error);
  // A missing file has no stamp, which differs from any real one, so creating and removing the
  // file both count as changes.
  if (error) return std::nullopt;
  return stamp;
}

std::optional<std::string> RemoteConfigFile::Value(std::string_view key) {
  // The flag is cleared before the file is read, so a change noticed during Load raises it again
  // for the next lookup. It starts out true, so the first lookup loads even without Watch.
  if (stale_.exchange(false)) Load();
  if (auto found = overrides_.find(key); found != overrides_.end()) return found->second;
  if (auto found = values_.find(key); found != values_.end()) return found->second;
  return std::nullopt;
}

void RemoteConfigFile::SetOverride(std::string_view key, std::string_view text) {
  overrides_[std::string(key)] = std::string(text);
}

// A file that cannot be read keeps the values read before, as a service that
// failed to fetch keeps the last ones it had.
void RemoteConfigFile::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    values_.clear();
    return;
  }
  // A folder opens as a stream of nothing, which would read as a broken file.
  if (std::filesystem::is_directory(file_, error)) {
    Log::Error(std::string(kWho) + file_.string() +
               " is a folder, not a file — keeping the values read before");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error(std::string(kWho) + file_.string() +
               " is not a JSON object of keys to values — keeping the values read before");
    return;
  }
  // Cleared only once the whole document has parsed, so keys deleted from the file disappear while
  // a broken file leaves the old values alone.
  values_.clear();
  for (const auto& [key, value] : document.items()) {
    if (auto valueText = AsText(value))
      values_[key] = *valueText;
    else
      Log::Error(std::string(kWho) + file_.string() + ": the value of '" + key +
                 "' is neither text, a number nor true or false — skipped");
  }
}

void RemoteConfigFile::Watch(std::function<void()> changed) {
  // A second call is ignored and the first handler stays.
  if (watcher_.joinable()) return;
  // Taken before the thread starts, so the watcher reads it without a lock and reports only later
  // changes.
  loadedStamp_ = Stamp();
  watcher_ = std::thread([this, changed = std::move(changed)] { WatchLoop(changed); });
}

void RemoteConfigFile::WatchLoop(std::function<void()> changed) {
  std::unique_lock lock(mutex_);
  // wait_for returns false when the poll time runs out, which leads to a check, and true once
  // stopping_ is set, which ends the loop without waiting out the interval.
  while (!wake_.wait_for(lock, pollEvery_, [this] { return stopping_; })) {
    const FileStamp stamp = Stamp();
    if (stamp == loadedStamp_) continue;
    loadedStamp_ = stamp;
    // Raised before the handler runs, so a lookup it sets off already reloads.
    stale_ = true;
    changed();
  }
}

}  // namespace kf
