// Feeds arbitrary bytes as the files the local stand-ins of the outside
// services read from the data directory: the first byte chooses the scheduled
// notifications, the notification settings, the second analytics service's
// settings or the remote tuning values; the rest is the file. A damaged file
// must be named and read as absent or in part, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/LocalSecondAnalyticsService.h"
#include "platform/services/RemoteConfigFile.h"
#include "platform/storage/DataDirectory.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("kerbfist-service-files-fuzz-" + std::to_string(getpid()));
  }();
  return folder;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kf::Log::SetStderrEnabled(false);
  Folder();  // made before the handler is registered, so it outlives it
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kf::DataDirectory directory{Folder()};
  fs::remove_all(directory.path);
  fs::create_directories(directory.path);
  switch (data[0] % 4) {
    case 0: {
      Write(directory.path / "notifications.json", data + 1, size - 1);
      kf::LocalNotificationService service(directory, std::nullopt);
      service.Scheduled();
      service.CancelAll();
      break;
    }
    case 1: {
      Write(directory.path / "notification_settings.json", data + 1, size - 1);
      kf::LocalNotificationService service(directory, std::nullopt);
      service.OpenedFromNotification();
      service.RequestPermission();
      service.PermissionRequestStatus();
      service.PermissionRequestStatus();
      break;
    }
    case 2: {
      Write(directory.SecondServiceSettingsFile(), data + 1, size - 1);
      kf::LocalSecondAnalyticsService service(directory.SecondEventsFile(),
                                              directory.SecondServiceSettingsFile());
      service.ConfiguredStatus();
      break;
    }
    default: {
      Write(directory.RemoteConfigFile(), data + 1, size - 1);
      kf::RemoteConfigFile values(directory.RemoteConfigFile());
      values.Value("level_values_multiplier");
      values.Value("inter_fail_min_level");
      break;
    }
  }
  return 0;
}
