// Feeds arbitrary bytes as the files the local stand-ins of the outside
// services read from the data directory: the first byte chooses the scheduled
// notifications, the notification settings, the second analytics service's
// settings or the remote tuning values; the rest is the file. A damaged file
// must be named and read as absent or in part, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/LocalSecondAnalyticsService.h"
#include "platform/services/RemoteConfigFile.h"
#include "platform/storage/DataDirectory.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kf::Log::SetStderrEnabled(false);
  kf::fuzz::ScratchFolder("service-files");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kf::DataDirectory directory{kf::fuzz::ScratchFolder("service-files")};
  fs::remove_all(directory.path);
  fs::create_directories(directory.path);
  switch (data[0] % 4) {
    case 0: {
      kf::fuzz::WriteBytes(directory.path / "notifications.json", data + 1, size - 1);
      kf::LocalNotificationService service(directory, std::nullopt);
      service.Scheduled();
      service.CancelAll();
      break;
    }
    case 1: {
      kf::fuzz::WriteBytes(directory.path / "notification_settings.json", data + 1, size - 1);
      kf::LocalNotificationService service(directory, std::nullopt);
      service.OpenedFromNotification();
      service.RequestPermission();
      service.PermissionRequestStatus();
      service.PermissionRequestStatus();
      break;
    }
    case 2: {
      kf::fuzz::WriteBytes(directory.SecondServiceSettingsFile(), data + 1, size - 1);
      kf::LocalSecondAnalyticsService service(directory.SecondEventsFile(),
                                              directory.SecondServiceSettingsFile());
      service.ConfiguredStatus();
      break;
    }
    default: {
      kf::fuzz::WriteBytes(directory.RemoteConfigFile(), data + 1, size - 1);
      kf::RemoteConfigFile values(directory.RemoteConfigFile());
      values.Value("level_values_multiplier");
      values.Value("inter_fail_min_level");
      break;
    }
  }
  return 0;
}
