// Every file of content/ is read by the loader of its kind without a single
// error line, and a key that no reader asks for, planted in any kind of file,
// is named with its file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/AudioClips.h"
#include "fighters/MoveLibrary.h"
#include "level/LevelScene.h"
#include "menu/MenuScene.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/audio/AudioAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/TempDataDirectory.h"
#include "startup/FirstScene.h"

namespace kf {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

enum class Kind {
  Template,
  MoveSet,
  AttackSet,
  Combos,
  GrabSet,
  ReactionSet,
  Controller,
  Clip,
  AudioCatalogue,
  AudioList,
  DesktopPoses  // read by the desktop front end alone; its own tests check it
};

// The kind of a content file by where it lies; the first prefix that fits wins.
Kind KindOf(std::string_view path) {
  struct Place {
    std::string_view prefix;
    Kind kind;
  };
  static constexpr Place kPlaces[] = {
      {"anim/clips/", Kind::Clip},
      {"anim/Poses", Kind::DesktopPoses},
      {"anim/", Kind::Controller},
      {"moves/attacks/", Kind::AttackSet},
      {"items/moves/", Kind::AttackSet},
      {"moves/combos/", Kind::Combos},
      {"moves/grabs/", Kind::GrabSet},
      {"moves/reactions/", Kind::ReactionSet},
      {"moves/", Kind::MoveSet},
      {"audio/Clips", Kind::AudioCatalogue},
      {"audio/Effects", Kind::AudioList},
      {"audio/Music", Kind::AudioList},
      {"screens/ButtonPulseClip", Kind::Clip},
      {"screens/ButtonPulse", Kind::Controller},
      {"screens/TextPopClip", Kind::Clip},
      {"screens/TextPop", Kind::Controller},
      {"splash/Splash", Kind::Controller},
      {"splash/", Kind::Clip},
  };
  for (const Place& place : kPlaces)
    if (path.starts_with(place.prefix)) return place.kind;
  return Kind::Template;
}

// Reads the file at `path` (a resource path) as the game reads its kind.
void Load(World& world, const std::string& path) {
  switch (KindOf(path)) {
    case Kind::Template:
      Instantiate(world, path);
      break;
    case Kind::MoveSet:
      MoveLibrary::LoadMoveSet(path);
      break;
    case Kind::AttackSet:
      MoveLibrary::AttackSetAt(path);
      break;
    case Kind::Combos:  // a fighter's combos, or one combo's moves
      if (Json::parse(*Resources::ReadText(path)).contains("_combos"))
        MoveLibrary::ComboSetAt(path);
      else
        MoveLibrary::ComboMovementSetAt(path);
      break;
    case Kind::GrabSet:
      MoveLibrary::GrabSetAt(path);
      break;
    case Kind::ReactionSet:
      MoveLibrary::ReactionSetAt(path);
      break;
    case Kind::Controller:
      AnimationAssets::LoadController(path);
      break;
    case Kind::Clip:
      AnimationAssets::LoadClip(path);
      break;
    case Kind::AudioCatalogue:
      AudioAssets::ParseCatalogue(*Resources::ReadText(path), path + ".json");
      break;
    case Kind::AudioList:
      LoadAudioList(path);
      break;
    case Kind::DesktopPoses:
      break;
  }
}

std::vector<std::string> ResourcePathsIn(const fs::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().extension() == ".json")
      paths.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ContentFiles : public testing::Test {
 protected:
  void SetUp() override {
    UseContent(KERBFIST_CONTENT_DIR);
    RegisterLevelScene(world_);
    RegisterMenuScene(world_);
    RegisterFirstScene(world_);
  }
  void TearDown() override { UseContent(KERBFIST_CONTENT_DIR); }
  static void UseContent(const fs::path& root) {
    Resources::SetContentRoot(root);
    MoveLibrary::Unload();
    AnimationAssets::Unload();
    AudioAssets::Unload();
  }
  World world_;
};

TEST_F(ContentFiles, EveryFileLoadsWithoutAnErrorLine) {
  const std::vector<std::string> paths = ResourcePathsIn(KERBFIST_CONTENT_DIR);
  ASSERT_GT(paths.size(), 250u);
  for (const std::string& path : paths) {
    LogCapture log;
    Load(world_, path);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << path;
  }
}

// Where a case plants its key: in a component of a template, found by its
// type, or in an object of the document at a known place (inside the
// component, when both are given).
struct Planting {
  std::string path;
  std::string component;                 // a template's component type, or empty
  std::function<Json&(Json&)> objectAt;  // the object in the document or component
  std::string objectPath;                // and its place as a report names it
  std::string key;
  Json value = 1;
};

// Plants the key and gives its field as a report names it.
std::string Plant(const Planting& planting, Json& document) {
  Json* object = &document;
  std::string place = planting.objectPath;
  if (!planting.component.empty()) {
    Json& components = document["components"];
    size_t i = 0;
    while (i < components.size() && components[i]["type"] != planting.component) ++i;
    if (i == components.size()) {
      ADD_FAILURE() << planting.path << " has no " << planting.component;
      return {};
    }
    object = &components[i];
    place = "components[" + std::to_string(i) + "]" + (place.empty() ? "" : "." + place);
  }
  if (planting.objectAt) object = &planting.objectAt(*object);
  (*object)[planting.key] = planting.value;
  return place.empty() ? planting.key : place + "." + planting.key;
}

// A copy of the content with one key planted; its field as a report names it.
std::string PlantInCopy(const Planting& planting, const TempDataDirectory& copy) {
  fs::copy(KERBFIST_CONTENT_DIR, copy.Path(), fs::copy_options::recursive);
  const fs::path file = copy.Path() / (planting.path + ".json");
  Json document = Json::parse(std::ifstream(file));
  const std::string field = Plant(planting, document);
  std::ofstream(file) << document.dump(2);
  return field;
}

TEST_F(ContentFiles, AFieldNoReaderKnowsIsNamedWithItsFileInEveryKindOfFile) {
  const auto root = [](Json& document) -> Json& { return document; };
  const Planting cases[] = {
      {"enemies/Thug1", "EnemyControl", {}, {}, "_healthh"},
      {"fighters/Lumberjack", "CharacterControl", {}, {}, "_sped"},
      {"Levels/Level1", "LevelDesignScript", {}, {}, "_wavez"},
      {"items/2Wrench", "Weapons", {}, {}, "_damagee"},
      {"props/Barrel", "BreakableObj", {}, {}, "_helth"},
      {"moves/Thug", {}, root, {}, "_kickz"},
      {"moves/attacks/RoxyJabChain",
       {},
       [](Json& document) -> Json& { return document["_attacks"][0]["Attack"]; },
       "_attacks[0].Attack",
       "_animationSped"},
      {"anim/clips/Punch1", {}, root, {}, "lenght"},
      {"anim/Fighter",
       {},
       [](Json& document) -> Json& { return document["layers"][0]; },
       "layers[0]",
       "wieght"},
      {"audio/Effects",
       {},
       [](Json& document) -> Json& { return document["AudioList"][0]; },
       "AudioList[0]",
       "volum"},
  };
  for (const Planting& c : cases) {
    SCOPED_TRACE(c.path);
    TempDataDirectory copy;
    const std::string field = PlantInCopy(c, copy);
    UseContent(copy.Path());
    LogCapture log;
    Load(world_, c.path);
    EXPECT_TRUE(log.ContainsError("[Content] " + c.path + ".json: unknown field '" + field + "'"))
        << testing::PrintToString(log.Errors());
  }
}

// A clip rate of 0 or below never plays a move to its end, and a hit box or
// collider with a side below 0 finds nothing: each is refused where it is
// written, naming the file and the field, in every kind of file that holds one.
TEST_F(ContentFiles, ARateOrASizeNoFightCanUseIsRefusedWithItsFileAndField) {
  struct Case {
    Planting planting;
    std::string problem;
  };
  const auto at = [](auto... steps) {
    return [steps...](Json& object) -> Json& {
      Json* inner = &object;
      ((inner = &(*inner)[steps]), ...);
      return *inner;
    };
  };
  const std::string empty = ", not above 0 in x and y: the hit box would be empty";
  const std::string box = ", but no side of a box may be below 0";
  const std::string still = ", not above 0: the clip would never play to its end";
  const Case cases[] = {
      {{"fighters/Lumberjack", "BoxCollider", {}, {}, "size", {0.6, -1.8, 0.6}},
       "is [0.6, -1.8, 0.6]" + box},
      {{"enemies/Thug1", "BoxCollider", {}, {}, "size", {-0.6, 1.8, 0.6}},
       "is [-0.6, 1.8, 0.6]" + box},
      {{"items/2Wrench", "BoxCollider", {}, {}, "size", {0.12, 0.12, -0.5}},
       "is [0.12, 0.12, -0.5]" + box},
      {{"props/Barrel", "BoxCollider", {}, {}, "size", {0.7, -1, 0.7}}, "is [0.7, -1, 0.7]" + box},
      {{"props/Box", "BreakableObj", at("_liftAnimation"), "_liftAnimation", "_animationSpeed", 0},
       "is 0" + still},
      {{"moves/Lumberjack", {}, at("_idle"), "_idle", "_animationSpeed", -1}, "is -1" + still},
      {{"moves/attacks/RoxyJabChain",
        {},
        at("_attacks", 0, "Attack"),
        "_attacks[0].Attack",
        "_animationSpeed",
        -0.5},
       "is -0.5" + still},
      {{"moves/attacks/RoxyJabChain",
        {},
        at("_attacks", 0),
        "_attacks[0]",
        "CollSize",
        {-1.2, 0.7}},
       "is [-1.2, 0.7]" + empty},
      {{"items/moves/WeaponThrow", {}, at("_attacks", 0), "_attacks[0]", "CollSize", {0.8, 0}},
       "is [0.8, 0]" + empty},
      {{"moves/grabs/FlyingTackle", {}, at("_grabbCombos", 0), "_grabbCombos[0]", "_animSpeed", 0},
       "is 0" + still},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planting.path);
    TempDataDirectory copy;
    const std::string field = PlantInCopy(c.planting, copy);
    UseContent(copy.Path());
    LogCapture log;
    Load(world_, c.planting.path);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[Content] " + c.planting.path +
                                                     ".json: field '" + field + "' " + c.problem});
  }
}

}  // namespace
}  // namespace kf
