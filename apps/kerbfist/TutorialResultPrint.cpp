/*
 * Prints the outcome of a tutorial run to stdout, as text or as JSON lines. Both printers go
 * through the steps in order and then add the closing state, and a run without steps prints
 * nothing. The text leaves out lines that do not apply to a step, while each step's JSON object
 * has the same keys.
 */
#include "TutorialResultPrint.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"
#include "sim/TutorialRun.h"

namespace kf {
namespace {

// Stays a number so that JSON gets no quoted text: 1.23456 becomes 1234.56, rounds to 1235 and
// gives 1.235.
double ThreeDecimals(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

void PrintTutorialText(const TutorialRunResult& run) {
  for (const TutorialStep& step : run.steps) {
    fmt::print("{}: {} after {} game seconds, {} oranges collected\n", step.name, step.result,
               ThreeDecimalsText(step.gameSeconds), step.orangesCollected);
    if (!step.forced.empty())
      fmt::print("  forced upgrade     {} for {} oranges (next level locked until then: {})\n",
                 step.forced, step.forcedPrice, step.nextLockedWhileForced ? "yes" : "no");
    if (step.result == "win") fmt::print("  balance (OC)       {}\n", step.balance);
  }
  if (run.steps.empty()) return;  // refused before it played
  fmt::print("tutorial index (TutorialInd)  {}\n", run.tutorialIndex);
  fmt::print("forced punch upgrade done     {}\n", run.punchForceDone ? "yes" : "no");
  fmt::print("forced weapon upgrade done    {}\n", run.ultForceDone ? "yes" : "no");
}

void PrintTutorialJson(const TutorialRunResult& run) {
  for (const TutorialStep& step : run.steps) {
    // ordered_json keeps the keys in the order written here; the default json type would sort them
    // by name.
    const nlohmann::ordered_json line = {
        {"step", step.name},
        {"result", step.result},
        {"game_seconds", ThreeDecimals(step.gameSeconds)},
        {"oranges_collected", step.orangesCollected},
        {"forced_upgrade", step.forced},
        {"next_locked_while_forced", step.nextLockedWhileForced},
        {"forced_price", step.forcedPrice},
        {"balance", step.balance},
    };
    // dump without an indent keeps each object on one line.
    fmt::print("{}\n", line.dump());
  }
  if (run.steps.empty()) return;
  const nlohmann::ordered_json summary = {{"tutorial_index", run.tutorialIndex},
                                          {"forced_punch_done", run.punchForceDone},
                                          {"forced_weapon_done", run.ultForceDone}};
  fmt::print("{}\n", summary.dump());
}

}  // namespace kf
