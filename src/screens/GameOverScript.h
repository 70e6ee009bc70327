#pragma once
// The game-over panel: a taunt, how far the player got, the oranges of this
// attempt and in total, and, while the level's one second chance is unspent,
// the revive offers with the price in oranges. The level manager fills it at
// game over; the menu's handlers run its buttons.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;

class GameOverScript : public Component {
 public:
  using Component::Component;

  // Taunts for a player who got past 15 % of the level, and for one who fell sooner.
  std::vector<std::string> GetupMessages = {"Stand Up And FIGHT!",
                                            "Giving Up That Easy?",
                                            "HEY! Gang Is Still There!",
                                            "Can't Reach To BOSS?",
                                            "Get Up! You Have More To Fight.",
                                            "Hey! Give Yourself Up To This!",
                                            "Hey! Beat Them. They Are Not Real!"};
  std::vector<std::string> GetupMessagesEarly = {"Wow! That Was Quick!", "Is That All You Got!",
                                                 "Do You Know You Can Punch?",
                                                 "Why Don't You Kick Next Time!"};

  Handle<Text> _getupMessageText;
  Handle<Text> _levelCompletedPercentText;
  Handle<Text> _collectedOrangesText;
  Handle<Text> _totalOrangesCountText;
  Handle<Button> _reviveForOrangeBtn;  // always enabled; the menu binds ReviveForOrange
  Handle<Text> _reviveForOrangeCountText;
  Handle<GameObject> _leftSide;      // the second-chance offers
  Handle<RectTransform> _rightSide;  // the rest of the panel

  // Widget references are paths from the panel's root; the taunt lists may be
  // authored too, else the fixed ones above stay.
  void ReadFields(const Fields& fields);

  void FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                  int reviveForOrangeCount);

 private:
  void ReadTaunts(const Fields& fields, const char* key, std::vector<std::string>& taunts);
  const std::string* PickTaunt(float percent);
};

}  // namespace kf
