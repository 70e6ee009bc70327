#pragma once
// Where the save data lives: --data-dir when given, else $XDG_DATA_HOME/kerbfist,
// else ~/.local/share/kerbfist. The file names of both stores and of the device
// key are fixed inside that folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kf {

// Reads one environment variable; absent gives nullopt. Tests pass their own.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvironmentLookup ProcessEnvironment();

struct DataDirectory {
  std::filesystem::path path;

  // An empty override means "no --data-dir". Without any usable home folder the
  // result is nullopt, with an error line.
  static std::optional<DataDirectory> Resolve(std::string_view overrideDir,
                                              const EnvironmentLookup& environment);
  static std::optional<DataDirectory> Resolve(std::string_view overrideDir = {});

  // Creates the folder (and its parents) when missing; false with an error line
  // when it cannot be created or is not a folder.
  bool Ensure() const;
  // Why the folder cannot be read: "is a file, not a folder" or "does not
  // exist"; nothing when it is a folder.
  std::optional<std::string> NotAFolder() const;

  std::filesystem::path PlainStoreFile() const { return path / "plain_store.db"; }
  std::filesystem::path ProtectedStoreFile() const { return path / "protected_store.db"; }
  std::filesystem::path DeviceKeyFile() const { return path / "device.key"; }
  // What the local stand-ins of the outside services read and write.
  std::filesystem::path AnalyticsFolder() const { return path / "analytics"; }
  std::filesystem::path EventsFile() const { return AnalyticsFolder() / "events.jsonl"; }
  std::filesystem::path SecondEventsFile() const { return AnalyticsFolder() / "events2.jsonl"; }
  std::filesystem::path SecondServiceSettingsFile() const {
    return AnalyticsFolder() / "second_service.json";
  }
  std::filesystem::path RemoteConfigFile() const { return path / "remote_config.json"; }
  // Says whether the device counts as online (InternetReachability).
  std::filesystem::path NetworkSettingFile() const { return path / "network.json"; }
  // How the simulated ad mediation service behaves (AdMediationSettings).
  std::filesystem::path AdsSettingsFile() const { return path / "ads.json"; }
  std::filesystem::path NotificationsFile() const { return path / "notifications.json"; }
  std::filesystem::path NotificationSettingsFile() const {
    return path / "notification_settings.json";
  }
};

}  // namespace kf
