#pragma once
// Remote tuning values served from remote_config.json in the data directory:
// one JSON object of key to value, handed over as text as a real service
// hands them (a number is its JSON text, true and false their words). A
// designer edits the file while the game runs; a watcher thread polls its
// modification time and, on a change, calls the handler (which hands the
// notice to the main loop). The file is read on the main loop only, at the
// first lookup after a change, so its error lines are the game's own.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace kf {

class RemoteConfigFile {
 public:
  explicit RemoteConfigFile(std::filesystem::path file,
                            std::chrono::milliseconds pollEvery = std::chrono::milliseconds(250));
  ~RemoteConfigFile();
  RemoteConfigFile(const RemoteConfigFile&) = delete;
  RemoteConfigFile& operator=(const RemoteConfigFile&) = delete;

  // The text for `key`: an override, else the file's value, else nothing.
  std::optional<std::string> Value(std::string_view key);
  // A value that wins over the file for the rest of the run (a designer's
  // try from the command line).
  void SetOverride(std::string_view key, std::string_view text);

  // Starts watching; `changed` runs on the watcher thread after each change
  // of the file (created, rewritten or removed).
  void Watch(std::function<void()> changed);

 private:
  using FileStamp = std::optional<std::filesystem::file_time_type>;
  FileStamp Stamp() const;
  void Load();
  void WatchLoop(std::function<void()> changed);

  std::filesystem::path file_;
  std::chrono::milliseconds pollEvery_;
  std::map<std::string, std::string, std::less<>> values_;     // main loop only
  std::map<std::string, std::string, std::less<>> overrides_;  // main loop only
  std::atomic<bool> stale_{true};
  FileStamp loadedStamp_;  // watcher thread only, after start

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace kf
