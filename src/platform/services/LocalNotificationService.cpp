/*
 * Keeps scheduled notifications, one channel and the permission answer in memory, and mirrors the
 * first two to a JSON file. With a data directory, the constructor loads that file and then the
 * settings; after that each change to the schedule or the channel rewrites the whole file through
 * Write. Reading is forgiving: a damaged file is moved aside, a bad field falls back to its
 * default, and an entry without a usable time is dropped. Current gives the installed service, or
 * a shared memory-only one when none is installed.
 */
#include "platform/services/LocalNotificationService.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/MoveAside.h"

namespace kf {
namespace {

constexpr std::string_view kWho = "[LocalNotificationService] ";
using nlohmann::json;

std::optional<json> ReadJsonFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so broken text comes back as a discarded value and is
  // handled together with valid JSON that is not an object.
  json document = json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error(std::string(kWho) + file.string() + " is not a JSON object — moved aside");
    // Moving the file away keeps its content for a look later and lets the next write start afresh
    // under the name.
    MoveAside(file, "damaged");
    return std::nullopt;
  }
  return document;
}

// Written beside its name and then renamed, so a reader never sees half a file.
void WriteJsonFile(const std::filesystem::path& file, const json& document) {
  const std::filesystem::path aside = file.string() + ".new";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << document.dump(2) << '\n';
    // The data must have reached the file before the rename; on failure the function returns and
    // the previous file stays as it was.
    if (!out.flush()) {
      Log::Error(std::string(kWho) + "cannot write " + aside.string());
      return;
    }
  }
  std::error_code error;
  // Narrowed to the owner while the file still has its temporary name, so it never appears under
  // the real one with wider access. A failure here is not reported: the rename below sets the same
  // error object anew.
  std::filesystem::permissions(
      aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
  std::filesystem::rename(aside, file, error);
  if (error)
    Log::Error(std::string(kWho) + "cannot write " + file.string() + ": " + error.message());
}

// Private shares the final return with any value outside the enum, so an unknown setting is
// written as the more guarded "private" rather than "public".
std::string_view VisibilityName(LockScreenVisibility visibility) {
  switch (visibility) {
    case LockScreenVisibility::Public:
      return "public";
    case LockScreenVisibility::Secret:
      return "secret";
    case LockScreenVisibility::Private:
      break;
  }
  return "private";
}

std::string_view ImportanceName(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::High:
      return "high";
    case NotificationImportance::Low:
      return "low";
    case NotificationImportance::Default:
      break;
  }
  return "default";
}

json ChannelJson(const NotificationChannel& channel) {
  return {{"id", channel.id},
          {"name", channel.name},
          {"description", channel.description},
          {"importance", ImportanceName(channel.importance)},
          {"can_bypass_dnd", channel.canBypassDnd},
          {"can_show_badge", channel.canShowBadge},
          {"enable_lights", channel.enableLights},
          {"enable_vibration", channel.enableVibration},
          {"lock_screen_visibility", VisibilityName(channel.lockScreenVisibility)},
          {"group", channel.group}};
}

// A field of the wrong type (a hand-edited or damaged file) reads as its
// default with an error line naming it, rather than stopping the game.
void WrongType(const char* key, const char* wanted) {
  Log::Error(std::string(kWho) + "notifications file: \"" + key + "\" is not " + wanted +
             " — its default is used");
}

std::string TextField(const json& object, const char* key, std::string fallback = {}) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (found->is_string()) return found->get<std::string>();
  WrongType(key, "a text");
  return fallback;
}

int IntField(const json& object, const char* key, int fallback) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  // The range is checked in the wider type before narrowing: 3000000000 is a whole number but does
  // not fit an int, so it is reported and the fallback used. A value written as 3.0 is refused
  // too, since the library holds it as a real.
  if (found->is_number_integer() && found->get<long long>() >= std::numeric_limits<int>::min() &&
      found->get<long long>() <= std::numeric_limits<int>::max())
    return found->get<int>();
  WrongType(key, "a whole number");
  return fallback;
}

bool BoolField(const json& object, const char* key, bool fallback) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (found->is_boolean()) return found->get<bool>();
  WrongType(key, "true or false");
  return fallback;
}

// Each field is read on its own, so one missing or mistyped entry costs only that field. The
// badge, lights and vibration default to on, bypassing do-not-disturb to off.
NotificationChannel ChannelFrom(const json& entry) {
  NotificationChannel channel;
  channel.id = TextField(entry, "id");
  channel.name = TextField(entry, "name");
  channel.description = TextField(entry, "description");
  channel.canBypassDnd = BoolField(entry, "can_bypass_dnd", false);
  channel.canShowBadge = BoolField(entry, "can_show_badge", true);
  channel.enableLights = BoolField(entry, "enable_lights", true);
  channel.enableVibration = BoolField(entry, "enable_vibration", true);
  channel.group = TextField(entry, "group");
  return channel;
}

// Not owned: whoever installs a service must keep it alive until another one, or null, is
// installed.
NotificationService* installedService = nullptr;

}  // namespace

NotificationService& NotificationService::Current() {
  // Built on the first call and kept until the program ends, so what is scheduled before a service
  // is installed stays in this object and does not move to the installed one.
  static LocalNotificationService inMemory;
  return installedService ? *installedService : inMemory;
}

void NotificationService::Use(NotificationService* service) { installedService = service; }

LocalNotificationService::LocalNotificationService() = default;

LocalNotificationService::LocalNotificationService(const DataDirectory& directory,
                                                   std::optional<int> openedFromFlag)
    : file_(directory.NotificationsFile()), settingsFile_(directory.NotificationSettingsFile()) {
  Load();
  ReadSettings(openedFromFlag);
}

std::string LocalNotificationService::LocalTimeText(LocalTime time) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day from turning negative for times before
  // 1970. Fractions of a second are dropped.
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clockFace(floor<seconds>(time - day));
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clockFace.hours().count(), clockFace.minutes().count(),
                     clockFace.seconds().count());
}

std::optional<LocalTime> LocalNotificationService::ParseLocalTimeText(std::string_view text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // A string view need not end in a zero byte, which sscanf relies on.
  const std::string copy(text);
  char tail = 0;
  // The extra %c catches anything after the seconds: "2026-12-24T20:31:05" fills six fields and
  // passes, the same text with a Z fills seven and is refused, and a date alone fills three and is
  // refused.
  if (std::sscanf(copy.c_str(), "%d-%u-%uT%u:%u:%u%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  const year_month_day date{year(y), month(mo), day(d)};
  // The scan accepts any numbers, so the calendar check is what turns away 2026-02-30, and the
  // limits turn away 24:00:00 and a leap second.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return LocalTime(local_days(date).time_since_epoch() + hours(h) + minutes(mi) + seconds(s));
}

void LocalNotificationService::ReadSettings(std::optional<int> openedFromFlag) {
  // Set before the file is read, so the command line's id holds even when there is no settings
  // file.
  openedFrom_ = openedFromFlag;
  std::optional<json> settings = ReadJsonFile(settingsFile_);
  if (!settings) return;
  if (auto permission = settings->find("permission"); permission != settings->end()) {
    // Any other value, including one that is not a text, is logged and leaves the answer at its
    // default.
    if (*permission == "allowed")
      answer_ = PermissionStatus::Allowed;
    else if (*permission == "denied")
      answer_ = PermissionStatus::Denied;
    else
      Log::Error(std::string(kWho) + settingsFile_.string() + ": permission " + permission->dump() +
                 " is neither \"allowed\" nor \"denied\" — allowed");
  }
  auto opened = settings->find("opened_from");
  if (opened == settings->end()) return;
  if (opened->is_number_integer() && opened->get<long long>() > 0 &&
      opened->get<long long>() <= std::numeric_limits<int>::max()) {
    // A file entry only fills the gap when the command line named nothing. Either way, and also
    // when the entry is invalid, it is erased below, so it cannot count for a later start.
    if (!openedFrom_) openedFrom_ = opened->get<int>();
  } else {
    Log::Error(std::string(kWho) + settingsFile_.string() + ": opened_from " + opened->dump() +
               " is no notification id — ignored");
  }
  // A tap opens the app once.
  settings->erase("opened_from");
  // Writes the document as it was read, minus that entry, so the permission and any other keys are
  // kept.
  WriteJsonFile(settingsFile_, *settings);
}

void LocalNotificationService::Load() {
  std::optional<json> document = ReadJsonFile(file_);
  if (!document) return;
  // Ids start at 1 even if the file holds zero or a negative number, which matches the settings
  // check that accepts only positive ids.
  nextId_ = std::max(1, IntField(*document, "next_id", 1));
  // A null channel, as Write stores when none is registered, is skipped here and leaves the member
  // empty.
  if (auto channel = document->find("channel"); channel != document->end() && channel->is_object())
    channel_ = ChannelFrom(*channel);
  const auto list = document->find("scheduled");
  if (list == document->end() || !list->is_array()) return;
  for (const json& entry : *list) {
    if (!entry.is_object()) continue;
    // A missing or mistyped time reads as empty text, which does not parse either, so both cases
    // end in the same message. The dropped entry also leaves the file at the next Write.
    const auto fireTime = ParseLocalTimeText(TextField(entry, "fire_time"));
    if (!fireTime) {
      Log::Error(std::string(kWho) + file_.string() +
                 ": a notification without a fire_time "
                 "YYYY-MM-DDTHH:MM:SS — dropped");
      continue;
    }
    ScheduledNotification scheduled;
    scheduled.id = IntField(entry, "id", 0);
    scheduled.channel = TextField(entry, "channel");
    scheduled.notification.title = TextField(entry, "title");
    scheduled.notification.text = TextField(entry, "text");
    scheduled.notification.fireTime = *fireTime;
    scheduled.notification.largeIcon = TextField(entry, "large_icon");
    scheduled.notification.smallIcon = TextField(entry, "small_icon");
    scheduled_.push_back(std::move(scheduled));
  }
}

// Rebuilds the whole document from memory, so keys that Load does not know are not carried over.
// Field names and the time format must stay in step with Load, or entries would be lost at the
// next start.
void LocalNotificationService::Write() const {
  if (file_.empty()) return;
  json list = json::array();
  for (const ScheduledNotification& scheduled : scheduled_)
    list.push_back({{"id", scheduled.id},
                    {"channel", scheduled.channel},
                    {"title", scheduled.notification.title},
                    {"text", scheduled.notification.text},
                    {"fire_time", LocalTimeText(scheduled.notification.fireTime)},
                    {"large_icon", scheduled.notification.largeIcon},
                    {"small_icon", scheduled.notification.smallIcon}});
  json document = {{"next_id", nextId_}, {"scheduled", std::move(list)}};
  document["channel"] = channel_ ? ChannelJson(*channel_) : json(nullptr);
  WriteJsonFile(file_, document);
}

std::optional<int> LocalNotificationService::OpenedFromNotification() { return openedFrom_; }

void LocalNotificationService::CancelAll() {
  // The id counter is left alone, so a notification scheduled after this does not take the id of a
  // cancelled one.
  scheduled_.clear();
  Write();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  // There is room for one channel: registering another replaces it, whatever its id.
  channel_ = channel;
  Write();
}

void LocalNotificationService::RequestPermission() {
  requested_ = true;
  // Each new request opens the dialog afresh, so the next status look reports Pending once more.
  looked_ = false;
}

PermissionStatus LocalNotificationService::PermissionRequestStatus() {
  // Without a request the stored answer is given at once. After one, the first call returns
  // Pending and the second the answer, so a caller has to ask repeatedly rather than once.
  if (!requested_) return answer_;
  // The system dialog takes a moment: the first look finds it still open.
  if (!looked_) {
    looked_ = true;
    return PermissionStatus::Pending;
  }
  return answer_;
}

int LocalNotificationService::Schedule(const Notification& notification,
                                       std::string_view channelId) {
  // With the counter at 3 this notification gets 3 and the file then says next_id 4, so a later
  // launch continues from there. The counter must move before Write for that to hold.
  const int id = nextId_++;
  scheduled_.push_back({id, std::string(channelId), notification});
  Write();
  return id;
}

}  // namespace kf
