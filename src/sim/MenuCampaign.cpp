#include "sim/MenuCampaign.h"

#include <array>

#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/InvariantParse.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/UpgradeUI.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessAds.h"
#include "sim/MenuPresses.h"

namespace kf {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kLastTutorialIndex = 3;
// A scene change takes a frame or two; a few seconds is far beyond any.
constexpr int kMostFramesToChangeScene = 5 * kFramesPerSecond;

bool StepUntilScene(World& world, Application& app, std::string_view scene) {
  for (int frame = 0; frame < kMostFramesToChangeScene; ++frame) {
    if (world.activeScene() == scene) return true;
    app.Step();
  }
  return world.activeScene() == scene;
}

MenuManager* OpenMenu(World& world, Application& app) {
  // A level left through its menu button is on its way there already.
  const bool onItsWay = !world.activeScene().empty() && StepUntilScene(world, app, kMenuSceneName);
  if (!onItsWay) {
    if (!world.LoadScene(std::string(kMenuSceneName))) return nullptr;
    if (!StepUntilScene(world, app, kMenuSceneName)) return nullptr;
  }
  app.Step();  // the menu starts before its first frame
  return world.FindObjectOfType<MenuManager>();
}

std::optional<std::string> ChooseDifficulty(World& world, MenuManager& menu, int difficulty) {
  for (std::size_t press = 0; press < Config::Diffuculties.size(); ++press) {
    if (menu._diffuculty == difficulty) return std::nullopt;
    if (!PressShownButton(world, "ChangeDifficulty(1)")) break;
  }
  if (menu._diffuculty == difficulty) return std::nullopt;
  return "the menu cannot choose the difficulty " +
         std::string(Config::Diffuculties[static_cast<std::size_t>(difficulty)]);
}

std::optional<std::string> ChooseFighter(World& world, MenuManager& menu, int id) {
  auto shownId = [&menu] { return menu._playerControl ? menu._playerControl->_id : -1; };
  for (std::size_t press = 0; press < menu._chs.size() && shownId() != id; ++press)
    if (!PressShownButton(world, "SelectChar(1)")) break;
  if (shownId() != id) return "fighter " + std::to_string(id) + " is not in the menu's roster";
  if (!MenuManager::Owns(*menu._playerControl.Get()))
    return "fighter " + std::to_string(id) + " is not owned yet";
  if (menu.EquipHeroBtn && menu.EquipHeroBtn->activeInHierarchy())
    PressShownButton(world, "OnEquipHero");
  return std::nullopt;
}

// The upgrade row's next price, or nothing at the cap or while it cannot be bought.
std::optional<int> PriceToBuy(const UpgradeUI* row) {
  const Button* buy = row ? row->BuyButton() : nullptr;
  if (!buy || !buy->interactable || !buy->isActiveAndEnabled() || !row->Price) return std::nullopt;
  return ParseInvariantInt32(row->Price->text);
}

// Buys the cheapest upgrade the balance affords until none is affordable.
void BuyCheapestUpgrades(MenuManager& menu, MenuLevelRun& record) {
  const std::array<const UpgradeUI*, 4> rows = {menu._healthUI.Get(), menu._weaponTecniqueUI.Get(),
                                                menu._punchPowerUI.Get(), menu._kickPowerUI.Get()};
  for (;;) {
    const UpgradeUI* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const UpgradeUI* row : rows)
      if (const auto price = PriceToBuy(row);
          price && *price <= menu._orangeCount && (!cheapest || *price < cheapestPrice)) {
        cheapest = row;
        cheapestPrice = *price;
      }
    if (!cheapest || !cheapest->BuyButton()->Click()) return;
    ++record.upgradesBought;
    record.orangesSpent += cheapestPrice;
  }
}

std::optional<std::string> ChooseLevel(World& world, MenuManager& menu, int level) {
  if (menu.TutorialMode()) return std::string("the menu offers the tutorial, not levels");
  if (level > menu._lastLevel)
    return "level " + std::to_string(level) + " is not open yet (the menu offers 1 to " +
           std::to_string(menu._lastLevel) + ")";
  while (menu._level > level)
    if (!PressShownButton(world, "SelectLevel(-1)")) break;
  while (menu._level < level)
    if (!PressShownButton(world, "SelectLevel(1)")) break;
  if (menu._level != level) return "the menu cannot choose level " + std::to_string(level);
  return std::nullopt;
}

// A campaign stopped after buying in the menu says what it bought: the
// purchases are in the save, but the level they were bought for is never
// played to report them.
std::string WithPurchases(const std::string& problem, const MenuLevelRun& record) {
  if (record.upgradesBought == 0) return problem;
  const bool one = record.upgradesBought == 1;
  return problem + ", after " + std::to_string(record.upgradesBought) +
         (one ? " upgrade" : " upgrades") + " bought in the menu for " +
         std::to_string(record.orangesSpent) + " oranges";
}

// The rest of a level from the menu, once the fighter is chosen and shown.
std::optional<std::string> ChooseAndPlayLevel(World& world, Application& app, MenuManager& menu,
                                              const MenuCampaignOptions& options, int level,
                                              HeadlessAds* ads, MenuLevelRun& record,
                                              const LevelFrameObserver& observer) {
  PressShownButton(world, "OpenMainPanel");
  if (auto problem = ChooseDifficulty(world, menu, options.play.difficulty)) return problem;
  if (auto problem = ChooseLevel(world, menu, level)) return problem;

  const int eventsBefore = VTrackingManager::Instance->SessionEventCount();
  if (!PressShownButton(world, "PlayGame"))
    return std::string("the menu's play button does not answer");
  if (!StepUntilScene(world, app, kLevelSceneName))
    return std::string("the level scene cannot be built");
  GamePlayManager* played = world.FindObjectOfType<GamePlayManager>();
  if (!played) return std::string("the level scene has no level manager");
  HeadlessLevelOptions levelOptions = options.play;
  levelOptions.level = level;
  record.run = PlayLoadedLevel(world, app, *played, levelOptions, eventsBefore, ads, observer);
  if (record.run.result == "error") return record.run.error;
  return std::nullopt;
}

}  // namespace

bool SkipTutorialForLevels() {
  bool opened = false;
  for (int difficulty = 0; difficulty < static_cast<int>(Config::Diffuculties.size()); ++difficulty)
    opened = opened || DataFunctions::GetOpenedLevel(difficulty) > 0;
  const bool skipped = !opened && DataFunctions::GetTutorialIndex() <= kLastTutorialIndex;
  if (skipped) DataFunctions::SaveData(Config::PP_Tutorial_Index, kLastTutorialIndex + 1);
  DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1);
  return skipped;
}

std::optional<std::string> PlayLevelFromMenu(World& world, Application& app, MenuManager& menu,
                                             const MenuCampaignOptions& options, int level,
                                             HeadlessAds* ads, MenuLevelRun& record,
                                             const LevelFrameObserver& observer) {
  record.level = level;
  PressShownButton(world, "OpenHeroPanel");
  if (auto problem = ChooseFighter(world, menu, options.fighterId)) return problem;
  if (options.buyUpgrades) BuyCheapestUpgrades(menu, record);
  record.fightersOwned = menu.CountOwnedCharacters();
  if (auto problem = ChooseAndPlayLevel(world, app, menu, options, level, ads, record, observer))
    return WithPurchases(*problem, record);
  return std::nullopt;
}

std::optional<std::string> RunCampaignFromMenu(
    const MenuCampaignOptions& options, const std::function<void(const MenuLevelRun&)>& report) {
  // As a headless level: the launch's analytics manager, or one of our own
  // with the shipped tuning.
  const VTrackingManager tuning;
  std::optional<HeadlessAds> ads;  // made before the world, so it goes after it
  World world(options.play.seed);
  HeadlessClock clock(kFramesPerSecond);
  Application app(world, clock);
  if (options.ads) ads.emplace(world, *options.ads);
  RegisterMenuScene(world);
  RegisterLevelScene(world);

  int tries = 0;
  for (int level = options.firstLevel; level <= options.lastLevel;) {
    MenuManager* menu = OpenMenu(world, app);
    if (!menu) return std::string("the menu scene cannot be built");
    MenuLevelRun record;
    if (auto problem =
            PlayLevelFromMenu(world, app, *menu, options, level, ads ? &*ads : nullptr, record))
      return problem;
    record.attempt = ++tries;
    report(record);
    // A level lost is played again, as a player would, until it is won or
    // its tries are used up (then the next one is played if it is open).
    if (record.run.result == "win" || tries >= options.triesPerLevel) {
      ++level;
      tries = 0;
    }
  }
  // Back to the menu once more, where fighters earned on the last level are handed over.
  if (!OpenMenu(world, app)) return std::string("the menu scene cannot be built");
  return std::nullopt;
}

}  // namespace kf
