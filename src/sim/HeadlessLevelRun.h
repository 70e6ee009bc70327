#pragma once
// One level played headless by the autopilot, as the designers' tools, the
// tests and the benchmarks run it: the hand-off and the stored difficulty are
// filled as the main menu fills them, the level scene is built in a world of
// its own with the given seed, and frames of 1/60 s run as fast as the
// machine allows until the win or the game over has run, or the time limit.
// The runner works the level's menus through their buttons: on the game-over
// panel it takes the second chance when allowed to (for oranges, or for a
// rewarded video), on the level-complete panel the double offer when asked,
// and in the end it leaves for the main menu as a player would, through the
// open panel's menu button (or the pause menu's, when the time runs out), so
// the level reports its end itself.
//
// The run reads and writes the save data through DataFunctions, in whatever
// stores are in use (the data directory's, or memory in tests). It plays with
// the analytics manager's remote tuning at its shipped defaults, as the game
// does before any refresh arrives.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sim/LevelLaunch.h"

namespace kf {

class GamePlayManager;
class World;
struct AdMediationSettings;
struct InputRecording;

// Which second chance the autopilot takes on the game-over panel.
enum class ReviveChoice { Never, Oranges, Video };
inline constexpr std::string_view kReviveChoiceNames[] = {"never", "oranges", "video"};

// The level as the menu would choose it, and how the autopilot plays it.
struct HeadlessLevelOptions : LevelChoice {
  std::string skill = "average";  // an autopilot preset
  std::uint64_t seed = 1;
  float maxSeconds = 600;  // of simulated frames; the level's slow motion counts at full length
  ReviveChoice revive = ReviveChoice::Never;
  bool takeDouble = false;  // the level-complete panel's double-the-oranges offer
};

struct HeadlessLevelResult {
  std::string result = "error";  // "win", "lose", "timeout" or "error"
  std::string error;             // what went wrong, for "error"
  long frames = 0;
  double gameSeconds = 0;  // game time the level ran, slow motion and hit-stops included
  int wavesCleared = 0;
  int wavesTotal = 0;
  int kills = 0;
  float damageDealt = 0;
  float damageTaken = 0;
  int ultimatesUsed = 0;  // presses of the ultimate button
  float rageAtEnd = 0;    // the rage meter in percent when the run ended
  int orangesCollected = 0;
  int balance = 0;              // "OC" in the store afterwards
  int openedLevel = 0;          // the difficulty's opened level in the store afterwards
  int eventsSent = 0;           // analytics events the level sent, its end included
  std::uint64_t worldHash = 0;  // the level's state when the run ended (WorldHash)
  int revives = 0;              // second chances taken
  int reviveSpent = 0;          // oranges the revive took
  int doubleBonus = 0;          // oranges the double offer added
};

// Called after every frame of play with the frame's number (from 1).
using LevelFrameObserver = std::function<void(long frame, World& world, GamePlayManager& level)>;

// With `ads` the level's world holds the ad manager on the simulated service
// of those settings, as the game's first scene does; without, no ads run.
// With `record`, its header gets the level, the seed and the stores as the run
// started, its frames every frame's seconds and controls, and its end the hash.
HeadlessLevelResult RunHeadlessLevel(const HeadlessLevelOptions& options,
                                     const LevelFrameObserver& observer = {},
                                     const AdMediationSettings* ads = nullptr,
                                     InputRecording* record = nullptr);

// The recorded level played again: the stores as they were when it started,
// then every frame's seconds and controls as recorded, no autopilot, and the
// ads of `ads` when the recording had them. It ends where the recording ends,
// or sooner at the win or the game over.
// Both stores as the recording's run found them, whatever they hold now.
void RestoreRecordedStores(const InputRecording& recording);

HeadlessLevelResult ReplayHeadlessLevel(const InputRecording& recording,
                                        const AdMediationSettings* ads = nullptr,
                                        const LevelFrameObserver& observer = {});

class Application;
class HeadlessAds;

// Plays a level scene already loaded in `world` (the main menu's play button
// loaded it), as RunHeadlessLevel plays the one it builds: the autopilot takes
// the player's fighter and frames run until the win or the game over has run,
// or the time limit, and the level is left for the menu through its panel's
// menu button. The events counted are those the analytics manager sent since
// `eventsBefore`; the run's ads, when it has any, hear of every frame.
HeadlessLevelResult PlayLoadedLevel(World& world, Application& app, GamePlayManager& level,
                                    const HeadlessLevelOptions& options, int eventsBefore,
                                    HeadlessAds* ads = nullptr,
                                    const LevelFrameObserver& observer = {});

}  // namespace kf
