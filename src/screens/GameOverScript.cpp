/*
 * Fills the game-over panel: a random taunt, the percentage reached, the orange counts and the
 * revive offer. ReadFields collects the widgets and lets authored taunts replace the fixed ones;
 * FillValues then writes one result into them. Two taunt lists are kept, and the percentage
 * decides which one PickTaunt draws from.
 */
#include "screens/GameOverScript.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "screens/PanelWidgets.h"

namespace kf {

namespace {

// At 15 % or less the player barely started: the early taunts mock that.
constexpr float kEarlyTauntPercent = 15.0f;
// Two lines on the revive button; {0} is the price.
constexpr std::string_view kReviveCaption = "Revive for\n{0} Oranges";

// A price of 50 gives "Revive for", a line break, then "50 Oranges". The 3 is the length of "{0}";
// the caption must keep that placeholder, since replace throws when find returns no position.
std::string ReviveCaption(int price) {
  std::string caption(kReviveCaption);
  caption.replace(caption.find("{0}"), 3, std::to_string(price));
  return caption;
}

}  // namespace

void GameOverScript::ReadFields(const Fields& fields) {
  ReadTaunts(fields, "GetupMessages", GetupMessages);
  ReadTaunts(fields, "GetupMessagesEarly", GetupMessagesEarly);
  _getupMessageText = panel::RequiredWidget<Text>(fields, "_getupMessageText");
  _levelCompletedPercentText = panel::RequiredWidget<Text>(fields, "_levelCompletedPercentText");
  _collectedOrangesText = panel::RequiredWidget<Text>(fields, "_collectedOrangesText");
  _totalOrangesCountText = panel::RequiredWidget<Text>(fields, "_totalOrangesCountText");
  _reviveForOrangeBtn = panel::RequiredWidget<Button>(fields, "_reviveForOrangeBtn");
  _reviveForOrangeCountText = panel::RequiredWidget<Text>(fields, "_reviveForOrangeCountText");
  _leftSide = panel::RequiredObject(fields, "_leftSide");
  _rightSide = panel::RequiredWidget<RectTransform>(fields, "_rightSide");
}

// An authored list replaces the fixed one only when it has something to say.
void GameOverScript::ReadTaunts(const Fields& fields, const char* key,
                                std::vector<std::string>& taunts) {
  // Read into a separate list, so a key that is absent or empty leaves the fixed taunts untouched.
  std::vector<std::string> authored;
  if (!fields.Read(key, authored)) return;
  if (authored.empty()) {
    fields.Error(key, "is empty — the fixed taunts stay");
    return;
  }
  taunts = std::move(authored);
}

void GameOverScript::FillValues(float percent, int collectedOranges, int totalOranges,
                                bool secondChanceUsed, int reviveForOrangeCount) {
  // Without a taunt the text keeps what it showed, and the other values are still filled in.
  if (const std::string* taunt = PickTaunt(percent)) panel::SetText(_getupMessageText, *taunt);
  panel::SetText(_levelCompletedPercentText, "% " + OneDecimalText(percent));
  panel::SetText(_collectedOrangesText, std::to_string(collectedOranges));
  panel::SetText(_totalOrangesCountText, std::to_string(totalOranges));
  // Once the second chance is used the left side is hidden and the revive price is not written.
  panel::SetShown(_leftSide, !secondChanceUsed);
  if (!secondChanceUsed)
    panel::SetText(_reviveForOrangeCountText, ReviveCaption(reviveForOrangeCount));
}

// The limit itself counts as early: 15.0 draws from GetupMessagesEarly, 15.1 from GetupMessages.
// The result points into the member list, so it must be used before that list changes; FillValues
// copies the text at once.
const std::string* GameOverScript::PickTaunt(float percent) {
  const std::vector<std::string>& taunts =
      percent > kEarlyTauntPercent ? GetupMessages : GetupMessagesEarly;
  if (taunts.empty()) {
    Log::Error("[GameOverScript] no taunts to pick from — the taunt stays as it was");
    return nullptr;
  }
  return &taunts[world().random().Range(0, static_cast<int>(taunts.size()))];
}

}  // namespace kf
