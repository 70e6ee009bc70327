// Reading a level layout and checking that it can be played to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "level/LevelDesignScript.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf::test {
namespace {

// Checks how layout JSON turns into a LevelDesignScript and how the layout checks report what they
// find. Tests of reading go through Build, which wraps a list of fields in a one-component
// template, while tests of the rules start from the layout made by Sound and spoil chosen fields.
// CheckLevelLayout is handed a list of known template names and returns the problems it also logs;
// CheckLoadedLevelLayout takes no list and works against the content root. Log captures are opened
// after the layout is prepared wherever just the check's own errors should count.
const std::vector<std::string> kKnown = {"enemies/Thug1", "enemies/Boss1"};

// Holds the world the layouts live in and the last parsed template. Build leaves its template in
// held_, so a second call in one test replaces the first one; Sound uses no template at all.
class LevelLayout : public testing::Test {
 protected:
  // Must run before Build, since the layout text refers to the component by its type name.
  void SetUp() override { RegisterLevelDesignScript(); }

  // Expects the inner fields without enclosing braces. The component is the first in its list,
  // which is why reading errors carry paths that begin with components[0]. The result is null when
  // parsing or instantiating fails, so tests assert on it before reading fields.
  LevelDesignScript* Build(const std::string& layoutFields) {
    held_ = Template::Parse(
        R"({"name": "Level", "components": [{"type": "LevelDesignScript", )" + layoutFields + "}]}",
        "Levels/LevelTest.json");
    GameObject* object = held_ ? Instantiate(world_, *held_) : nullptr;
    return object ? object->GetComponent<LevelDesignScript>() : nullptr;
  }

  // A playable layout: one wave of two thugs.
  LevelDesignScript& Sound() {
    // A new object is made on every call, so changes to one returned layout do not reach the next
    // one.
    LevelDesignScript& layout = world_.CreateObject("Level").AddComponent<LevelDesignScript>();
    // No file was read, so the name that messages start with has to be set by hand.
    layout._source = "Levels/LevelTest.json";
    Wave wave;
    // A cap of 1 or more is needed here because the wave has waweEnemies; otherwise the untouched
    // layout would already be reported.
    wave._maxSpawnEnemyCount = 2;
    wave.waweEnemies = {"enemies/Thug1", "enemies/Thug1"};
    wave._endPoint = 30;
    layout._waves = {wave};
    return layout;
  }

  World world_;
  std::unique_ptr<Template> held_;
};

// The drop values differ from the defaults checked in the next test (6 against 1 for the period, 5
// against 6 for the damage, 20 against 0 for the percentage), so a field that is skipped while
// reading shows up as a wrong value.
TEST_F(LevelLayout, EveryFieldIsReadFromTheLayoutFile) {
  LogCapture log;
  const LevelDesignScript* layout = Build(R"(
      "_level": 7, "_specialBossScene": true, "_up": -3, "_down": 3, "_startPoint": -4.5,
      "_giveWeapons": [{"_weapon": 2, "_percent": 30}],
      "_dropPercent": 20, "_dropCratefreqSecond": 6, "_dropCreateDamage": 5,
      "_dropCrate": {"_bananaChance": 40, "_weapons": [1, 6], "_spawnChance": 50},
      "_waves": [{"_maxSpawnEnemyCount": 3, "_endPoint": 25.5,
                  "stillEnemies": [{"_enemy": "enemies/Boss1", "_position": [1, 0, 12]}],
                  "waweEnemies": ["enemies/Thug1"], "bossEnemies": ["enemies/Boss1"]}],
      "_props": [{"_position": [2, 0, 8]}],
      "_lyingWeapons": [{"_weapon": 3, "_position": [-1, 0, 14]}])");
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(layout->_level, 7);
  EXPECT_TRUE(layout->_specialBossScene);
  EXPECT_FLOAT_EQ(layout->_up, -3);
  EXPECT_FLOAT_EQ(layout->_down, 3);
  EXPECT_FLOAT_EQ(layout->_startPoint, -4.5f);
  ASSERT_EQ(layout->_giveWeapons.size(), 1u);
  EXPECT_EQ(layout->_giveWeapons[0]._weapon, 2);
  EXPECT_EQ(layout->_giveWeapons[0]._percent, 30);
  EXPECT_EQ(layout->_dropPercent, 20);
  EXPECT_FLOAT_EQ(layout->_dropCratefreqSecond, 6);
  EXPECT_FLOAT_EQ(layout->_dropCreateDamage, 5);
  EXPECT_EQ(layout->_dropCrate._bananaChance, 40);
  EXPECT_EQ(layout->_dropCrate._weapons, (std::vector<int>{1, 6}));
  EXPECT_EQ(layout->_dropCrate._spawnChance, 50);
  ASSERT_EQ(layout->_waves.size(), 1u);
  const Wave& wave = layout->_waves[0];
  EXPECT_EQ(wave._maxSpawnEnemyCount, 3);
  EXPECT_FLOAT_EQ(wave._endPoint, 25.5f);
  ASSERT_EQ(wave.stillEnemies.size(), 1u);
  EXPECT_EQ(wave.stillEnemies[0]._enemy, "enemies/Boss1");
  EXPECT_EQ(wave.stillEnemies[0]._position, vec3(1, 0, 12));
  EXPECT_EQ(wave.waweEnemies, std::vector<std::string>{"enemies/Thug1"});
  EXPECT_EQ(wave.bossEnemies, std::vector<std::string>{"enemies/Boss1"});
  // The lists with a leading underscore are separate members from those filled by the file, and
  // reading must leave them empty.
  EXPECT_TRUE(wave._stillEnemies.empty() && wave._waveEnemies.empty() && wave._bossEnemies.empty());
  ASSERT_EQ(layout->_props.size(), 1u);
  EXPECT_EQ(layout->_props[0]._position, vec3(2, 0, 8));
  ASSERT_EQ(layout->_lyingWeapons.size(), 1u);
  EXPECT_EQ(layout->_lyingWeapons[0]._weapon, 3);
  EXPECT_EQ(layout->_lyingWeapons[0]._position, vec3(-1, 0, 14));
  EXPECT_EQ(layout->_source, "Levels/LevelTest.json");
  // Reading without errors and passing the check are two separate things; this layout has to do
  // both.
  EXPECT_TRUE(CheckLevelLayout(*layout, kKnown).empty());
}

TEST_F(LevelLayout, UnsetFieldsKeepTheirDefaults) {
  // The wave names one enemy and no cap, so both the layout's and the wave's own defaults are
  // visible.
  const LevelDesignScript* layout = Build(R"("_waves": [{"waweEnemies": ["enemies/Thug1"]}])");
  ASSERT_NE(layout, nullptr);
  EXPECT_FLOAT_EQ(layout->_dropCratefreqSecond, 1);
  EXPECT_FLOAT_EQ(layout->_dropCreateDamage, 6);
  EXPECT_EQ(layout->_dropPercent, 0);
  EXPECT_EQ(layout->_waves[0]._maxSpawnEnemyCount, 1);
}

TEST_F(LevelLayout, AMisspeltOrMistypedFieldIsReportedWithFileAndField) {
  LogCapture log;
  // The two mistakes are written in one order and reported in the other: the mistyped _endPoint
  // comes first, then the unknown field. The result of Build is not needed, since the errors alone
  // are compared.
  Build(R"("_waves": [{"waveEnemies": ["enemies/Thug1"], "_endPoint": "far"}])");
  EXPECT_EQ(
      log.Errors(),
      (std::vector<std::string>{
          "[Content] Levels/LevelTest.json: field 'components[0]._waves[0]._endPoint' must be a "
          "number",
          "[Content] Levels/LevelTest.json: unknown field 'components[0]._waves[0].waveEnemies' "
          "(did you mean 'waweEnemies'?)"}));
}

TEST_F(LevelLayout, TheRunTimeRulesKeepEveryLevelAbleToEnd) {
  Wave wave;
  EXPECT_FALSE(wave.HasEnemies());
  // A single boss is enough, even with the other enemy lists empty.
  wave.bossEnemies = {"enemies/Boss1"};
  EXPECT_TRUE(wave.HasEnemies());
  for (const auto& [cap, counted] :
       std::vector<std::pair<int, int>>{{-2, 1}, {0, 1}, {1, 1}, {4, 4}}) {
    // The stored cap may be too low, but SpawnCap never counts it below 1: -2 and 0 give 1, while
    // 4 stays 4.
    wave._maxSpawnEnemyCount = cap;
    EXPECT_EQ(wave.SpawnCap(), counted) << cap;
  }
  LevelDesignScript& layout = Sound();
  for (const auto& [period, counted] :
       std::vector<std::pair<float, float>>{{0, 1}, {-3, 1}, {0.5f, 0.5f}, {6, 6}}) {
    // This is a replacement and not a lower limit of 1 s: 0 and -3 become 1, but 0.5 stays 0.5.
    layout._dropCratefreqSecond = period;
    EXPECT_FLOAT_EQ(layout.CratePeriod(), counted) << period;
  }
}

TEST_F(LevelLayout, TheCheckReportsWhatWouldKeepALevelFromEndingWithFileAndField) {
  struct Case {
    const char* what;
    // Spoils a fresh Sound layout, so a case lists just what differs from one wave of two thugs
    // with cap 2.
    std::function<void(LevelDesignScript&)> change;
    std::vector<std::string> fields;  // the fields named, in order
  };
  const std::vector<Case> cases = {
      {"sound", [](LevelDesignScript&) {}, {}},
      {"no waves", [](LevelDesignScript& l) { l._waves.clear(); }, {"_waves"}},
      {"no enemies at all",
       [](LevelDesignScript& l) {
         // Reported three times: once for the layout as a whole, then once for either wave. With
         // one good wave left, as in the next case, the entry for the whole layout is gone.
         l._waves = {Wave{}, Wave{}};
       },
       {"_waves", "_waves[0]", "_waves[1]"}},
      {"an empty wave among others",
       [](LevelDesignScript& l) { l._waves.push_back(Wave{}); },
       {"_waves[1]"}},
      {"cap 0 with wave enemies",
       [](LevelDesignScript& l) { l._waves[0]._maxSpawnEnemyCount = 0; },
       {"_waves[0]._maxSpawnEnemyCount"}},
      {"cap 0 on a boss-only wave is never used",
       [](LevelDesignScript& l) {
         // The cap applies to waweEnemies. With that list cleared and a boss in its place, a cap
         // of 0 is no problem.
         l._waves[0].waweEnemies.clear();
         l._waves[0].bossEnemies = {"enemies/Boss1"};
         l._waves[0]._maxSpawnEnemyCount = 0;
       },
       {}},
      {"crate period 0 while crates drop",
       [](LevelDesignScript& l) {
         // The period is judged just when crates can drop. Sound leaves _dropPercent at 0, so the
         // case after this one sets the same period and expects no report.
         l._dropPercent = 20;
         l._dropCratefreqSecond = 0;
       },
       {"_dropCratefreqSecond"}},
      {"crate period 0 without crates",
       [](LevelDesignScript& l) { l._dropCratefreqSecond = 0; },
       {}},
      {"unknown templates",
       [](LevelDesignScript& l) {
         // Names must match exactly: a lower-case t or a missing enemies/ prefix makes a template
         // unknown. Reports follow the order still, wave, boss, not the order of these
         // assignments.
         l._waves[0].waweEnemies[1] = "enemies/Thug9";
         l._waves[0].stillEnemies = {StillEnemy{"enemies/thug1", vec3(0, 0, 10)}};
         l._waves[0].bossEnemies = {"Boss1"};
       },
       {"_waves[0].stillEnemies[0]._enemy", "_waves[0].waweEnemies[1]",
        "_waves[0].bossEnemies[0]"}},
      {"weapons that do not exist and chances beyond 100",
       [](LevelDesignScript& l) {
         // Weapon 0 is refused in a crate and on the ground, and 8 as a given weapon, while 7 on
         // the ground passes. Both ends of the percentage range are tried, with 120 and -1. The
         // period keeps its default of 1, so dropping crates adds no further report.
         l._dropPercent = 120;
         l._dropCrate._weapons = {1, 0};
         l._giveWeapons = {GiveWeapon{8, 30}, GiveWeapon{2, -1}};
         l._lyingWeapons = {LyingWeapon{0, vec3(0)}, LyingWeapon{7, vec3(0)}};
       },
       {"_dropPercent", "_dropCrate._weapons[1]", "_giveWeapons[0]._weapon",
        "_giveWeapons[1]._percent", "_lyingWeapons[0]._weapon"}},
  };
  for (const Case& c : cases) {
    LevelDesignScript& layout = Sound();
    c.change(layout);
    // Opened after the change, so the comparison with the returned problems sees nothing from
    // setting up.
    LogCapture log;
    const std::vector<std::string> problems = CheckLevelLayout(layout, kKnown);
    std::vector<std::string> fields;
    for (const std::string& problem : problems) {
      // The marker is 7 characters long, so the cut starts right behind the opening quote and runs
      // to the next one: "field '_waves[1]' has no enemies" yields _waves[1].
      const size_t from = problem.find("field '") + 7;
      fields.push_back(problem.substr(from, problem.find('\'', from) - from));
    }
    EXPECT_EQ(fields, c.fields) << c.what;
    // The check returns the same texts it logs, in the same order.
    EXPECT_EQ(log.Errors(), problems) << c.what;
  }
}

TEST_F(LevelLayout, TheCheckSaysWhatIsWrongAndWhatHappensInstead) {
  LevelDesignScript& layout = Sound();
  // The expected order is that of the check and not of these lines: first the cap and the enemy
  // names of wave 0, then wave 1, and last the crate period of the layout.
  layout._waves[0]._maxSpawnEnemyCount = 0;
  layout._waves.push_back(Wave{});
  // Needed for the period below to be reported at all.
  layout._dropPercent = 10;
  layout._dropCratefreqSecond = -1;
  layout._waves[0].waweEnemies[0] = "enemies/Thug9";
  EXPECT_EQ(CheckLevelLayout(layout, kKnown),
            (std::vector<std::string>{"[LevelDesignScript] Levels/LevelTest.json: field "
                                      "'_waves[0]._maxSpawnEnemyCount' is 0, below 1 — "
                                      "counts as 1",
                                      "[LevelDesignScript] Levels/LevelTest.json: field "
                                      "'_waves[0].waweEnemies[0]' names the unknown enemy "
                                      "template \"enemies/Thug9\"",
                                      "[LevelDesignScript] Levels/LevelTest.json: field "
                                      "'_waves[1]' has no enemies — it is cleared as soon "
                                      "as it starts",
                                      "[LevelDesignScript] Levels/LevelTest.json: field "
                                      "'_dropCratefreqSecond' is 0 or below while crates "
                                      "drop — counts as 1 s"}));
}

// On the game's load path an enemy file that is there but broken is told once,
// by the loader, with what is wrong in it; only a template without a file is
// called unknown, at each field that names it.
TEST_F(LevelLayout, ABrokenEnemyFileIsToldOnceAndNeverAsAnUnknownTemplate) {
  TempDataDirectory content;
  std::filesystem::create_directories(content.Path() / "enemies");
  const std::filesystem::path file = content.Path() / "enemies" / "Thug.json";
  // N stands for the index in the list and is filled in by the lambda below. No other capital N
  // may come before it, because the first one found is replaced.
  const std::string unknown =
      "[LevelDesignScript] Levels/LevelTest.json: field '_waves[0].waweEnemies[N]' names the "
      "unknown enemy template \"enemies/Thug\"";
  const auto at = [&unknown](char index) {
    std::string line = unknown;
    line[line.find('N')] = index;
    return line;
  };
  struct Case {
    const char* what;
    const char* text;  // null: no file
    std::vector<std::string> errors;
  };
  // The missing file costs three errors for two uses: one from the resource loader and one for
  // each list entry. The broken file costs one, although it is named just as often.
  const Case cases[] = {
      {"broken", R"({"name": "Thug", )", {"[Content] enemies/Thug.json is not valid JSON"}},
      {"sound", R"({"name": "Thug"})", {}},
      {"missing",
       nullptr,
       {"[Resources] no resource at \"enemies/Thug\" (" +
            std::filesystem::weakly_canonical(file).string() + ")",
        at('0'), at('1')}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case wrote; on the first pass there is no file, which remove
    // accepts.
    std::filesystem::remove(file);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check loads it.
    if (c.text) std::ofstream(file) << c.text;
    Resources::SetContentRoot(content.Path());
    LevelDesignScript& layout = Sound();
    // The same name twice tells errors given once per file from errors given once per field.
    layout._waves[0].waweEnemies = {"enemies/Thug", "enemies/Thug"};
    LogCapture log;
    CheckLoadedLevelLayout(layout);
    EXPECT_EQ(log.Errors(), c.errors) << c.what;
  }
  // The content root is shared by the whole process, so it is pointed back at the real content for
  // the tests that follow.
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
}

}  // namespace
}  // namespace kf::test
