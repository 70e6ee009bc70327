#pragma once
// What `sim` and `replay` play levels in: the save data of a data directory,
// or of a throwaway folder when none is given (the player's own save is never
// touched), the analytics of a launch with the designer's remote values, the
// device's network setting and the simulated ad service's settings.
// Closing it saves the plain store and lets go of all of them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SimAnalytics.h"
#include "ThrowawayFolder.h"
#include "platform/services/AdMediationSettings.h"
#include "platform/storage/SaveStores.h"

namespace kf {

// NAME relative to the data directory, TEXT.
using SettingFile = std::pair<std::string, std::string>;

// The names of the data directory's files that set how the outside services
// behave (ads, network, remote tuning, the second analytics service): what a
// recording keeps so that its replay meets the same services.
std::vector<std::string> ServiceSettingFileNames();

// Who makes the analytics manager: the session, for levels played in it, or
// each launch played in it (the session only opens the services).
enum class SessionAnalytics { Manager, ServicesForLaunches };

class HeadlessSession {
 public:
  // Nothing, with what went wrong in `problem`, when the save data cannot be
  // used. `settings` are written into a throwaway folder before anything reads it.
  static std::unique_ptr<HeadlessSession> Open(
      const std::string& dataDir, const std::vector<RemoteValue>& remote, std::string& problem,
      const std::vector<SettingFile>& settings = {},
      SessionAnalytics analytics = SessionAnalytics::Manager);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  const AdMediationSettings& ads() const { return ads_; }
  // The data directory's analytics services, for the launches to use
  // (SessionAnalytics::ServicesForLaunches; otherwise empty).
  LocalAnalyticsServices& services() { return services_; }
  // The service setting files the folder holds, as they are now.
  std::vector<SettingFile> SettingFiles() const;
  // The data directory in use (the throwaway folder when none was given).
  DataDirectory directory() const { return DataDirectory{folder_}; }

 private:
  HeadlessSession(std::optional<ThrowawayFolder> throwaway, std::filesystem::path folder,
                  SaveStores stores);

  std::optional<ThrowawayFolder> throwaway_;  // goes last, after everything in it
  std::filesystem::path folder_;
  SaveStores stores_;
  std::unique_ptr<SimAnalytics> analytics_;
  LocalAnalyticsServices services_;
  AdMediationSettings ads_;
};

}  // namespace kf
