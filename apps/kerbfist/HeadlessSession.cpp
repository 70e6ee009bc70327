/*
 * Opens the save data, analytics and device settings that headless levels run on, and undoes the
 * process-wide parts on closing. Open() goes from folder to setting files to stores to services,
 * and each failure returns null with a message. The constructor points the global DataFunctions at
 * this session's stores and the destructor points it back to in-memory ones, so two sessions must
 * not be open at the same time.
 */
#include "HeadlessSession.h"

#include <fstream>
#include <iterator>

#include "platform/app/InternetReachability.h"
#include "platform/storage/DataDirectory.h"
#include "progression/DataFunctions.h"

namespace kf {
namespace {

// Works on the path text alone, without touching the disk, and gives forward slashes on every
// platform.
std::string Relative(const std::filesystem::path& file, const DataDirectory& directory) {
  return file.lexically_relative(directory.path).generic_string();
}

// Stops at the first file that cannot be written. The result of creating the folder is not looked
// at, because opening the file in a missing folder fails and is caught by the stream check.
bool WriteSettings(const std::filesystem::path& folder, const std::vector<SettingFile>& settings) {
  for (const auto& [name, text] : settings) {
    const std::filesystem::path file = folder / name;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  return true;
}

}  // namespace

// The root folder is only a placeholder to build full paths from: taking it off again leaves the
// names relative to whichever data directory they are used with.
std::vector<std::string> ServiceSettingFileNames() {
  const DataDirectory directory{"/"};
  return {Relative(directory.AdsSettingsFile(), directory),
          Relative(directory.NetworkSettingFile(), directory),
          Relative(directory.RemoteConfigFile(), directory),
          Relative(directory.SecondServiceSettingsFile(), directory)};
}

std::unique_ptr<HeadlessSession> HeadlessSession::Open(const std::string& dataDir,
                                                       const std::vector<RemoteValue>& remote,
                                                       std::string& problem,
                                                       const std::vector<SettingFile>& settings,
                                                       SessionAnalytics analytics) {
  // Owns the temporary folder from here on, so the early returns below also let go of it.
  std::optional<ThrowawayFolder> throwaway =
      dataDir.empty() ? ThrowawayFolder::Create() : std::nullopt;
  if (dataDir.empty() && !throwaway) {
    problem = "cannot make a temporary folder for the save data";
    return nullptr;
  }
  const std::string folder = throwaway ? throwaway->Path().string() : dataDir;
  auto directory = DataDirectory::Resolve(folder);
  if (!directory || !directory->Ensure()) {
    problem = "cannot use the data directory " + folder;
    return nullptr;
  }
  // Settings go only into a throwaway folder; with a given data directory they are ignored and its
  // own files stay as they are. They must be written before the stores, services and ad settings
  // below are opened from the folder.
  if (throwaway && !WriteSettings(directory->path, settings)) {
    problem = "cannot write the service settings into " + folder;
    return nullptr;
  }
  SaveStores stores = SaveStores::Open(*directory);
  if (!stores.ArePersistent()) {
    problem = "cannot use the data directory " + folder;
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<HeadlessSession> session(
      new HeadlessSession(std::move(throwaway), directory->path, std::move(stores)));
  if (analytics == SessionAnalytics::Manager) {
    session->analytics_ = std::make_unique<SimAnalytics>(*directory, remote);
  } else {
    session->services_ = LocalAnalyticsServices::Open(*directory);
    // Without a manager to hand the remote values to, they are set directly on the service that
    // the launches will use.
    for (const auto& [key, value] : remote)
      session->services_.analytics->remoteConfig().SetOverride(key, value);
  }
  InternetReachability::UseSettingFile(directory->NetworkSettingFile());
  session->ads_ = AdMediationSettings::Read(directory->AdsSettingsFile());
  return session;
}

HeadlessSession::HeadlessSession(std::optional<ThrowawayFolder> throwaway,
                                 std::filesystem::path folder, SaveStores stores)
    : throwaway_(std::move(throwaway)), folder_(std::move(folder)), stores_(std::move(stores)) {
  // DataFunctions gets plain pointers while stores_ keeps the ownership, so they hold only as long
  // as this session does.
  DataFunctions::UseStores(stores_.protectedStore.get(), stores_.plain.get());
}

// The order matters: the analytics go first, while the stores are still in place, then the plain
// store is saved. DataFunctions has to leave these stores before the members are destroyed, or it
// would keep pointers to freed objects.
HeadlessSession::~HeadlessSession() {
  analytics_.reset();
  services_ = {};
  stores_.plain->Save();
  DataFunctions::UseInMemoryStores();
  InternetReachability::Reset();
}

std::vector<SettingFile> HeadlessSession::SettingFiles() const {
  std::vector<SettingFile> files;
  for (const std::string& name : ServiceSettingFileNames()) {
    std::ifstream file(folder_ / name, std::ios::binary);
    // A file that is not there is left out instead of being returned as empty text, so the list
    // can be shorter than the list of names.
    if (!file) continue;
    files.emplace_back(name, std::string(std::istreambuf_iterator<char>(file), {}));
  }
  return files;
}

}  // namespace kf
