// Fighters know the world around them only as their scene: a stand-in scene
// that writes down what it is asked shows a fight's feedback, reports and
// lookups all go through it, and a fighter with no scene still fights.
#include <string>
#include <vector>

#include "arena/StreetWeapons.h"
#include "arena/Weapons.h"
#include "fighters/FightFixture.h"
#include "fighters/FighterScene.h"

namespace kf::test {
namespace {

// A scene that plays nothing and decides nothing: sounds, shots, damage numbers and deaths go into
// lists, other calls into counters and sums. Lookups give fixed answers, null or false, except the
// bounds, the keep-inside switch and the weapons, which a test can change while fighters use them.
class RecordingScene final : public FighterScene {
 public:
  using FighterScene::FighterScene;

  void PlaySFX(std::string_view sound) override { sounds.emplace_back(sound); }
  void PlayMusic(std::string_view name) override { music.emplace_back(name); }
  void ShakeCamera(float) override { ++shakes; }
  void PushCamera(float) override { ++pushes; }
  void FrameCamera(CameraShot shot) override { shots.push_back(shot); }
  void StopTime(float) override { ++hitStops; }
  void PowerUpColor(bool) override {}
  // Keeps only where the number appeared and whose side it was for; the amount is checked through
  // the damage reports instead.
  void ShowFloatingDamage(vec3 at, float, bool overEnemy, int) override {
    numbers.push_back({at, overEnemy});
  }
  void HapticPulse(bool) override { ++haptics; }
  void ReportDamageTaken(float damage) override { taken += damage; }
  void ReportDamageDealt(float damage) override { dealt += damage; }
  void ReportWeaponPicked() override { ++weaponPicks; }
  void PlayerDie() override { ++playerDeaths; }
  void EnemyDie(EnemyControl& enemy) override { dead.emplace_back(&enemy); }
  void PickOrange(Orange&) override {}
  void BananaSpawned(Transform&) override {}
  void PickBanana(float, Transform&) override {}
  CharacterControl* PlayerFighter() override { return nullptr; }
  StreetBounds Bounds() const override { return bounds; }
  bool KeepsFightersInside() const override { return keepInside; }
  bool SpecialBossScene() const override { return false; }
  bool BossInTheScene() const override { return false; }
  bool LevelIsOver() const override { return false; }
  StreetWeapons& streetWeapons() override { return weapons; }
  Orange* TakeOrange() override { return nullptr; }

  struct Number {
    vec3 at;
    bool overEnemy;
  };
  std::vector<std::string> sounds, music;
  std::vector<CameraShot> shots;
  std::vector<Number> numbers;
  std::vector<Handle<EnemyControl>> dead;
  int shakes = 0, pushes = 0, hitStops = 0, haptics = 0, weaponPicks = 0, playerDeaths = 0;
  float taken = 0, dealt = 0;
  // Narrow across x, from -2 to 2, so a test can easily step outside it; the far wider second pair
  // stays out of the way of fights near the origin.
  StreetBounds bounds{-2, 2, -100, 100};
  bool keepInside = false;
  StreetWeapons weapons;
};

class FighterInItsScene : public Fight {
 protected:
  void SetUp() override {
    // Must come first: the base set-up makes the player and the thug whose scene is replaced
    // below. Both have to point at the same recorder, or only half of the fight would be written
    // down.
    Fight::SetUp();
    scene = &world.CreateObject("Scene").AddComponent<RecordingScene>();
    player->_gamePlayManager = scene;
    thug->_gamePlayManager = scene;
  }
  // The list is not emptied during a test, so this is true for a sound played at any time since
  // set-up, not just by the last blow.
  bool Heard(std::string_view sound) const {
    return std::find(scene->sounds.begin(), scene->sounds.end(), sound) != scene->sounds.end();
  }

  RecordingScene* scene = nullptr;
};

TEST_F(FighterInItsScene, ABlowThatLandsIsReportedAndFeltThroughTheScene) {
  const float health = thug->_currentHealth;
  // MakeReaction is called directly, without a strike to set the direction first, so the test sets
  // it: 1 sends the thug away from the player, -1 the player away from the thug.
  thug->_attackDirection = 1;
  thug->MakeReaction(player->_punches[0]->_attacks[0], 1, nullptr, true, true);
  // The report must equal the health really lost, so the test needs no knowledge of the punch's
  // damage or of how it is scaled.
  EXPECT_FLOAT_EQ(scene->dealt, health - thug->_currentHealth);
  EXPECT_FLOAT_EQ(scene->taken, 0);
  ASSERT_EQ(scene->numbers.size(), 1u);
  EXPECT_TRUE(scene->numbers[0].overEnemy);
  EXPECT_EQ(scene->numbers[0].at, thug->transform().position());
  EXPECT_TRUE(Heard("NormalHit"));

  const float playerHealth = player->_currentHealth;
  player->_attackDirection = -1;
  player->MakeReaction(thug->_punches[0]->_attacks[0], 0.5f, nullptr, true, true);
  EXPECT_FLOAT_EQ(scene->taken, playerHealth - player->_currentHealth);
  // The count covers both blows, so exactly one pulse also proves that the blow on the thug gave
  // none.
  EXPECT_EQ(scene->haptics, 1) << "the phone pulses when the player is hit";
  ASSERT_EQ(scene->numbers.size(), 2u);
  EXPECT_FALSE(scene->numbers[1].overEnemy);
}

TEST_F(FighterInItsScene, EachDeathIsReportedOnceWithWhoDied) {
  // So little health that one punch kills. The second punch then strikes a fighter already dead
  // and must not add a second report.
  thug->_currentHealth = 0.01f;
  thug->_attackDirection = 1;
  thug->MakeReaction(player->_punches[0]->_attacks[0], 1, nullptr, true, true);
  thug->MakeReaction(player->_punches[0]->_attacks[0], 1, nullptr, true, true);
  ASSERT_EQ(scene->dead.size(), 1u);
  EXPECT_TRUE(scene->dead[0].Is(&enemy()));
  EXPECT_EQ(scene->playerDeaths, 0);

  player->_currentHealth = 0.01f;
  player->_attackDirection = -1;
  player->MakeReaction(thug->_punches[0]->_attacks[0], 1, nullptr, true, true);
  EXPECT_EQ(scene->playerDeaths, 1);
  // The enemy list has not grown: the player's death goes through PlayerDie alone.
  EXPECT_EQ(scene->dead.size(), 1u);
}

TEST_F(FighterInItsScene, FightersStayInsideTheScenesBoxOnlyOnceItHoldsThemThere) {
  const vec3 outside{5, 0, 0};  // deeper than the box's lower edge at x = 2
  player->transform().SetPosition(outside);
  Frames(2);
  EXPECT_FLOAT_EQ(Position(*player).x, outside.x) << "free before the scene holds fighters";
  // The switch is read while the fight runs, so flipping it is enough: the player standing at x =
  // 5 is brought to the edge at 2 without being moved by the test.
  scene->keepInside = true;
  Frames(2);
  EXPECT_FLOAT_EQ(Position(*player).x, scene->bounds.down);
}

TEST_F(FighterInItsScene, FightersLookForWeaponsAmongTheScenesWeaponsOnly) {
  GameObject& object = world.CreateObject("Bat");
  object.transform().SetPosition({0, 0, 0.3f});
  Weapons& bat = object.AddComponent<Weapons>();
  bat._pickUpRange = 1;
  Frames(1);
  // Taken off the list, the bat still lies in the world. The second look, from the same place,
  // finds it, so distance cannot be why the first one came back empty.
  scene->weapons.Remove(bat);
  player->CheckWeaponInRange();
  EXPECT_TRUE(player->_weaponsInRange.empty()) << "a weapon the scene does not list";
  scene->weapons.Add(bat);
  player->CheckWeaponInRange();
  ASSERT_EQ(player->_weaponsInRange.size(), 1u);
  EXPECT_TRUE(player->_weaponsInRange[0].Is(&bat));
}

TEST_F(FighterInItsScene, AFighterWithoutASceneStillTakesItsBlows) {
  // Only the thug loses its scene. The blow must still take health, while the recorder, which the
  // player keeps, hears nothing of damage or numbers.
  thug->_gamePlayManager.Reset();
  const float health = thug->_currentHealth;
  thug->_attackDirection = 1;
  thug->MakeReaction(player->_punches[0]->_attacks[0], 1, nullptr, true, true);
  EXPECT_LT(thug->_currentHealth, health);
  EXPECT_FLOAT_EQ(scene->dealt, 0);
  EXPECT_TRUE(scene->numbers.empty());
}

}  // namespace
}  // namespace kf::test
