#pragma once
// Whether the device can reach the internet, as the phone reports it: not at
// all, through mobile data, or through a local network. A desktop or headless
// run is online unless its data directory's setting file says otherwise:
//
//   network.json   {"internet": "offline"}     (or "mobile", "local")
//
// The file is read at each question, so a tester can go offline and back
// while the game runs (the no-internet dialog asks at its start, on return to
// the foreground and on retry, never per frame).
#include <filesystem>
#include <optional>
#include <string_view>

namespace kf {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// The setting's text read as a reachability; nullopt (with an error line
// naming `source`) for text that is no such setting.
std::optional<NetworkReachability> ParseReachabilitySetting(std::string_view text,
                                                            std::string_view source);

class InternetReachability {
 public:
  // What the device reports now.
  static NetworkReachability Current();
  static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }

  // From now on the answer comes from `file` (a missing file: online; a damaged
  // one: online, with an error line naming it).
  static void UseSettingFile(std::filesystem::path file);
  // A fixed answer, for tests.
  static void UseFixed(NetworkReachability reachability);
  // Back to always online, with no file.
  static void Reset();
};

}  // namespace kf
