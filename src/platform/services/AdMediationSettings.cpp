/*
 * Builds the ad settings by laying a JSON text over built-in defaults. Read fetches the file's
 * text and passes it to Parse, which sends each top-level key to a SettingsReader check. A check
 * writes its target only after the value has passed, so one wrong entry costs an error line and
 * leaves the other settings untouched.
 */
#include "platform/services/AdMediationSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace kf {
namespace {

using nlohmann::json;

// Reports a wrong setting with its file and field; the default stays.
class SettingsReader {
 public:
  explicit SettingsReader(std::string_view file) : file_(file) {}

  void Wrong(const std::string& field, std::string_view what) const {
    Log::Error("[AdMediationSettings] " + file_ + ": " + field + " " + std::string(what) +
               " — its default stays");
  }

  // The type is tested first, so 40.0 is refused although it equals a whole number. The range is
  // tested as long long before narrowing: 4294967297 is refused here, where a 32-bit int could
  // have turned it into 1.
  void Percent(const json& value, const std::string& field, int& into) const {
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 100)
      return Wrong(field, "is not a whole number from 0 to 100");
    into = value.get<int>();
  }
  // Whole numbers pass as well as fractions, and both 0 and 3600 are allowed.
  void Seconds(const json& value, const std::string& field, double& into) const {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600)
      return Wrong(field, "is not a number of seconds from 0 to 3600");
    into = value.get<double>();
  }
  void Revenue(const json& value, const std::string& field, double& into) const {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1000)
      return Wrong(field, "is not an amount from 0 to 1000");
    into = value.get<double>();
  }
  // The list is taken whole or not at all, and it replaces the default names instead of adding to
  // them.
  void Networks(const json& value, const std::string& field, std::vector<std::string>& into) const {
    std::vector<std::string> names;
    if (value.is_array())
      for (const json& name : value)
        if (name.is_string() && !name.get<std::string>().empty())
          names.push_back(name.get<std::string>());
    // Entries that are not text or are empty were skipped above, so a shorter result betrays them:
    // ["A", 5] gives one name for two entries and is refused. A value that is no array leaves no
    // names and fails too.
    if (names.empty() || names.size() != value.size())
      return Wrong(field, "is not a list of one or more network names");
    into = std::move(names);
  }

  // Each key is judged by itself, and errors carry the full path, such as "rewarded.fill_percent".
  // The same keys are accepted for every format, including those that only matter for rewarded
  // videos.
  void Format(const json& value, const std::string& field, AdFormatSettings& into) const {
    if (!value.is_object()) return Wrong(field, "is not an object of settings");
    for (const auto& [key, setting] : value.items()) {
      const std::string name = field + "." + key;
      if (key == "fill_percent")
        Percent(setting, name, into.fillPercent);
      else if (key == "load_seconds")
        Seconds(setting, name, into.loadSeconds);
      else if (key == "networks")
        Networks(setting, name, into.networks);
      else if (key == "admob_percent")
        Percent(setting, name, into.admobPercent);
      else if (key == "display_fail_percent")
        Percent(setting, name, into.displayFailPercent);
      else if (key == "click_percent")
        Percent(setting, name, into.clickPercent);
      else if (key == "revenue")
        Revenue(setting, name, into.revenue);
      else if (key == "watch_to_reward_percent")
        Percent(setting, name, into.watchToRewardPercent);
      else if (key == "show_seconds")
        Seconds(setting, name, into.showSeconds);
      else
        Unknown(name);
    }
  }

  void Unknown(const std::string& field) const {
    Log::Error("[AdMediationSettings] " + file_ + ": " + field + " is no setting — ignored");
  }

 private:
  std::string file_;
};

}  // namespace

// Sets only what differs from the member initialisers, so interstitials keep those unchanged and
// app-open ads keep their revenue of 0.004.
AdMediationSettings AdMediationSettings::Defaults() {
  AdMediationSettings settings;
  settings.rewarded.revenue = 0.012;
  settings.rewarded.showSeconds = 30;
  settings.rewarded.watchToRewardPercent = 90;
  settings.rewarded.fillPercent = 85;
  settings.appOpen.showSeconds = 4;
  settings.appOpen.fillPercent = 80;
  return settings;
}

AdMediationSettings AdMediationSettings::Read(const std::filesystem::path& file) {
  std::error_code error;
  // With the error code, a failed check does not throw; it counts as an absent file and gives the
  // defaults without an error line.
  if (!std::filesystem::exists(file, error)) return Defaults();
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

AdMediationSettings AdMediationSettings::Parse(std::string_view text, std::string_view fileName) {
  AdMediationSettings settings = Defaults();
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // which the next test catches.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error("[AdMediationSettings] " + std::string(fileName) +
               " is not a JSON object of settings — the defaults stay");
    return settings;
  }
  const SettingsReader reader(fileName);
  for (const auto& [key, value] : document.items()) {
    if (key == "seed") {
      // The parser marks whole numbers without a minus sign as unsigned, so -1 and 1.5 are both
      // refused and the default seed stays.
      if (value.is_number_unsigned())
        settings.seed = value.get<std::uint64_t>();
      else
        reader.Wrong(key, "is not a whole number of 0 or more");
    } else if (key == "init_seconds") {
      reader.Seconds(value, key, settings.initSeconds);
    } else if (key == "interstitial") {
      reader.Format(value, key, settings.interstitial);
    } else if (key == "rewarded") {
      reader.Format(value, key, settings.rewarded);
    } else if (key == "app_open") {
      reader.Format(value, key, settings.appOpen);
    } else {
      reader.Unknown(key);
    }
  }
  return settings;
}

}  // namespace kf
