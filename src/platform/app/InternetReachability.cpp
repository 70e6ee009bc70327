/*
 * Answers the reachability question from a fixed value, else from a setting file, else with the
 * default of online through a local network. The choice sits in one static Source, which
 * UseSettingFile, UseFixed and Reset each replace whole. With a file in use, Current() reads and
 * parses it anew at each call, and a file that is missing, unreadable or malformed ends as online.
 */
#include "platform/app/InternetReachability.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace kf {
namespace {

constexpr std::string_view kKey = "internet";

struct Setting {
  std::string_view word;
  NetworkReachability reachability;
};
constexpr Setting kSettings[] = {
    {"offline", NetworkReachability::NotReachable},
    {"mobile", NetworkReachability::ReachableViaCarrierDataNetwork},
    {"local", NetworkReachability::ReachableViaLocalAreaNetwork},
};

// At most one of the two is set, since each writer replaces the whole struct. Both empty means the
// default answer.
struct Source {
  std::optional<std::filesystem::path> file;
  std::optional<NetworkReachability> fixed;
};
Source& InUse() {
  static Source source;
  return source;
}

void Problem(std::string_view source, const std::string& what) {
  Log::Error("[InternetReachability] " + std::string(source) + ": " + what +
             " — the device counts as online");
}

NetworkReachability ReadSettingFile(const std::filesystem::path& file) {
  std::error_code error;
  // This overload reports trouble through the error code instead of throwing. A file that is not
  // found counts as online without an error line.
  if (!std::filesystem::exists(file, error))
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    Problem(file.string(), "cannot be read");
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return ParseReachabilitySetting(text.str(), file.string())
      .value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace

std::optional<NetworkReachability> ParseReachabilitySetting(std::string_view text,
                                                            std::string_view source) {
  // With exceptions turned off, broken JSON comes back as a discarded value and shares the error
  // path with valid JSON that is no object, such as [1].
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Problem(source, "is not a JSON object");
    return std::nullopt;
  }
  const auto found = document.find(kKey);
  // An object without the key is a valid setting, so it gives online and no error line.
  if (found == document.end()) return NetworkReachability::ReachableViaLocalAreaNetwork;
  // Words match exactly, so "Offline" or a bare false falls through to the error, which quotes the
  // value found.
  if (found->is_string())
    for (const Setting& setting : kSettings)
      if (found->get_ref<const std::string&>() == setting.word) return setting.reachability;
  Problem(source,
          "\"internet\" is " + found->dump() + ", not one of \"offline\", \"mobile\", \"local\"");
  return std::nullopt;
}

NetworkReachability InternetReachability::Current() {
  const Source& source = InUse();
  if (source.fixed) return *source.fixed;
  if (source.file) return ReadSettingFile(*source.file);
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void InternetReachability::UseSettingFile(std::filesystem::path file) {
  InUse() = Source{std::move(file), std::nullopt};
}

void InternetReachability::UseFixed(NetworkReachability reachability) {
  InUse() = Source{std::nullopt, reachability};
}

void InternetReachability::Reset() { InUse() = Source{}; }

}  // namespace kf
