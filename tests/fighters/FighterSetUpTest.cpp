// A fighter's set-up: stats from the stored upgrade counts, facing, layers,
// effects, an enemy's name, and a missing effect resource.
#include <filesystem>

#include "fighters/AnimationEvents.h"
#include "fighters/FighterStreet.h"
#include "fighters/MoveLibrary.h"
#include "progression/Config.h"
#include "progression/StoredKeys.h"

namespace kf::test {
namespace {

// Stats, facing, effects and names are checked right after a fighter is made, mostly without
// running a frame. Stored values and resources are read during set-up, so a test that changes them
// does so before spawning; one that edits fields afterwards calls SetValues or AwakeProc itself.
class FighterSetUp : public FighterStreet {};

TEST_F(FighterSetUp, ThePlayersStatsComeFromItsStoredUpgradeCounts) {
  DataFunctions::SaveData(StoredKeys::UpgradeCount(0, Config::PP_CharacterHealthUpgradeCount), 4);
  DataFunctions::SaveData(StoredKeys::UpgradeCount(0, Config::PP_CharacterPunchPowerUpgradeCount),
                          5);
  DataFunctions::SaveData(StoredKeys::UpgradeCount(0, Config::PP_CharacterKickPowerUpgradeCount),
                          5);
  DataFunctions::SaveData(
      StoredKeys::UpgradeCount(0, Config::PP_CharacterWeaponTecniqueUpgradeCount), 3);
  // A decoy under fighter 1's key. Read by mistake, at half a point an upgrade, it would raise the
  // health to 160.
  DataFunctions::SaveData(StoredKeys::UpgradeCount(1, Config::PP_CharacterHealthUpgradeCount),
                          20);  // another fighter's
  CharacterControl& fighter = SpawnPlayer();
  // Fighter 0 starts at health 150, punch and kick 6, weapon technique 1.
  EXPECT_FLOAT_EQ(fighter._maximumHealth, 152);
  EXPECT_FLOAT_EQ(fighter._currentHealth, 152);
  EXPECT_FLOAT_EQ(fighter._punchDamage, 7.0f / 3);
  EXPECT_FLOAT_EQ(fighter._kickDamage, 3.5f);
  // A grab is the mean of the two blow damages, not of the powers behind them: (2.33 + 3.5) / 2 is
  // about 2.92.
  EXPECT_FLOAT_EQ(fighter._grabDamage, (7.0f / 3 + 3.5f) * 0.5f);
  EXPECT_FLOAT_EQ(fighter._weaponDamageMuliplyer, 1.6f);
  EXPECT_TRUE(fighter.GetComponent<PlayerControl>()->_waitForInput);
}

// A count edited below zero would leave the player with no health at all; it is
// read as no upgrade, and the stored value stays for the player to see.
TEST_F(FighterSetUp, ANegativeStoredUpgradeCountCountsAsNoneAndIsKept) {
  const std::string key = StoredKeys::UpgradeCount(0, Config::PP_CharacterHealthUpgradeCount);
  // At half a point each this count would take 500 from the starting 150, far below zero.
  DataFunctions::SaveData(key, -1000);
  CharacterControl& fighter = SpawnPlayer();
  EXPECT_FLOAT_EQ(fighter._maximumHealth, 150);
  EXPECT_TRUE(log.ContainsError("[DataFunctions] 0.ChHUC out of range (-1000) — using 0"));
  // The plain read returns the stored number untouched, so it is the stats' reading of the count
  // that turns it into 0, not the storage.
  EXPECT_EQ(DataFunctions::GetIntData(key, 0), -1000);
}

// An enemy's blows come from its powers as the level wrote them: a punch a
// third of the punch power, a kick half the kick power, a grab half of both.
TEST_F(FighterSetUp, AnEnemysBlowDamageComesFromItsPunchAndKickPowers) {
  struct Case {
    float punchPower, kickPower;
    float punch, kick, grab;
  };
  // First row: 9 / 3 = 3, 4 / 2 = 2 and (3 + 2) / 2 = 2.5. The second makes the kick the stronger
  // blow, so swapped powers would show, and the last allows an enemy that does no damage.
  const Case cases[] = {{9, 4, 3, 2, 2.5f}, {3, 10, 1, 5, 3}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "powers " << c.punchPower << ", " << c.kickPower);
    CharacterControl& fighter = SpawnEnemy();
    EnemyControl& enemy = *fighter.GetComponent<EnemyControl>();
    enemy._punchPower = c.punchPower;
    enemy._kickPower = c.kickPower;
    enemy._health = 12;
    enemy._weaponTecnique = 0.7f;
    // The fields were changed after the spawn, so the fighter's own stats follow only once
    // SetValues has run again. Health and weapon technique pass through unscaled.
    enemy.SetValues();
    EXPECT_FLOAT_EQ(fighter._punchDamage, c.punch);
    EXPECT_FLOAT_EQ(fighter._kickDamage, c.kick);
    EXPECT_FLOAT_EQ(fighter._grabDamage, c.grab);
    EXPECT_FLOAT_EQ(fighter._maximumHealth, 12);
    EXPECT_FLOAT_EQ(fighter._currentHealth, 12);
    EXPECT_FLOAT_EQ(fighter._weaponDamageMuliplyer, 0.7f);
  }
}

TEST_F(FighterSetUp, PlayerAndEnemyFaceEachOtherAndHitTheOthersLayerAndProps) {
  CharacterControl& player = SpawnPlayer();
  CharacterControl& enemy = SpawnEnemy();
  EXPECT_EQ(player._direction, 1);
  EXPECT_EQ(player._rot, 0);
  EXPECT_EQ(enemy._direction, -1);
  EXPECT_EQ(enemy._rot, 180);
  EXPECT_EQ(player.EnemyLayer, Layers::NameToLayer("Enemy"));
  EXPECT_EQ(enemy.EnemyLayer, Layers::NameToLayer("Player"));
  for (CharacterControl* fighter : {&player, &enemy}) {
    // The mask must hold the opponent's layer and the props but not the fighter's own layer, or
    // its blows could land on its own side or on itself.
    EXPECT_TRUE(fighter->HitLayerMask.Contains(fighter->EnemyLayer));
    EXPECT_TRUE(fighter->HitLayerMask.Contains(Layers::NameToLayer("DestroyableObject")));
    EXPECT_FALSE(fighter->HitLayerMask.Contains(fighter->gameObject().layer()));
    EXPECT_EQ(fighter->_state, AnimStates::IDLE);
    for (GameObject* effect : {fighter->HitEffect.Get(), fighter->DefendEffect.Get(),
                               fighter->DustEffectJump.Get(), fighter->DustEffectLand.Get()}) {
      // Effects are made once at set-up and kept switched off; a blow or a landing later switches
      // them on, so a missing one would be found only in mid-fight.
      ASSERT_NE(effect, nullptr);
      EXPECT_FALSE(effect->activeSelf());
    }
    EXPECT_NE(fighter->_ShadowTransform.Get(), nullptr);
  }
  EXPECT_FLOAT_EQ(enemy._currentHealth, 10);
}

TEST_F(FighterSetUp, ThePlayersPowerUpEffectsSitInItsHandsScaledToThem) {
  CharacterControl& player = SpawnPlayer();
  GameObject& left = *player.powerUpEffectLeft.Get();
  GameObject& right = *player.powerUpEffectRight.Get();
  EXPECT_EQ(left.transform().parent(), &player.LeftHandWeaponHolder.Get()->transform());
  EXPECT_EQ(right.transform().parent(), &player.RightHandWeaponHolder.Get()->transform());
  EXPECT_EQ(left.transform().localPosition(), vec3(0.0f));
  // The effect takes a twentieth of its holder's scale, so a hand scaled to 20 gives an effect of
  // size 1.
  EXPECT_NEAR(left.transform().localScale().x,
              player.LeftHandWeaponHolder.Get()->transform().localScale().x / 20, 1e-6f);
  EXPECT_FALSE(left.activeSelf());
  player.PowerUpStart();
  EXPECT_TRUE(left.activeSelf());
  EXPECT_FLOAT_EQ(player._powerUpSpeedMultiplyer, 1.2f);
  player.PowerUpEnd();
  EXPECT_FALSE(right.activeSelf());
  EXPECT_FLOAT_EQ(player._powerUpSpeedMultiplyer, 1);
}

TEST_F(FighterSetUp, FightersOfOneTemplateShareTheMoveSetReadForTheFirst) {
  CharacterControl& first = SpawnEnemy();
  // Counted after the first spawn, so the files read for it are already included and any rise must
  // come from the second fighter.
  const int filesRead = MoveLibrary::FilesRead();
  CharacterControl& second = SpawnEnemy();
  EXPECT_EQ(MoveLibrary::FilesRead(), filesRead);
  // Two empty lists would also compare equal, so the comparison below means something only when
  // there are punches.
  ASSERT_FALSE(first._punches.empty());
  EXPECT_EQ(first._punches, second._punches);
  EXPECT_EQ(first._reactions.get(), second._reactions.get());
}

TEST_F(FighterSetUp, AnEnemyWithoutANameGetsOneByItsGender) {
  CharacterControl& male = SpawnEnemy();
  const std::string& name = male.GetComponent<EnemyControl>()->_name;
  EXPECT_NE(std::find(Config::MaleNames.begin(), Config::MaleNames.end(), name),
            Config::MaleNames.end())
      << name;

  CharacterControl& female = Spawn("enemies/Thug", {0, 0, 8});
  // The gender has to be set before AwakeProc, which picks the name and the prefix from it; hence
  // Spawn and a set-up call by hand.
  female._cinsiyet = cinsiyet::Female;
  female.GetComponent<EnemyControl>()->AwakeProc();
  const std::string& hers = female.GetComponent<EnemyControl>()->_name;
  EXPECT_NE(std::find(Config::FemaleNames.begin(), Config::FemaleNames.end(), hers),
            Config::FemaleNames.end())
      << hers;
  EXPECT_EQ(female._femalePrefix, "F");
}

TEST_F(FighterSetUp, AMissingEffectResourceStopsTheSetUpWithAnErrorLine) {
  // The test works on a copy of the content because it deletes a file from it. A copy left by an
  // interrupted run is removed first, so the tree always starts complete.
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / "kerbfist_fighter_setup_content";
  std::filesystem::remove_all(copy);
  std::filesystem::copy(KERBFIST_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
  std::filesystem::remove(copy / "DustEffectLand.json");
  // Resources already loaded are dropped before the root changes; otherwise the effect could still
  // be found in memory though its file is gone.
  Resources::Unload();
  Resources::SetContentRoot(copy);
  const int objectsBefore = world.objectCount();

  // Spawned without the usual set-up, so that AwakeProc can be called here and its failure seen as
  // a return value.
  CharacterControl& fighter = Spawn("fighters/Lumberjack", {0, 0, 0});
  EXPECT_FALSE(fighter.GetComponent<PlayerControl>()->AwakeProc());
  EXPECT_TRUE(log.ContainsError(
      "[CharacterControl] Lumberjack: the effect \"DustEffectLand\" is missing — not set up"))
      << testing::PrintToString(log.Errors());
  EXPECT_FALSE(fighter.isSetUp());
  // The effects made before the missing one was reached are gone after these frames, which leaves
  // just the objects of the template itself in the count.
  Frames(3);                                          // what was made for it is gone
  EXPECT_EQ(world.objectCount() - objectsBefore, 4);  // root, model, two hands
  EXPECT_FALSE(fighter._ShadowTransform);
  EXPECT_FALSE(fighter.HitEffect);

  // The content root is shared by the whole test program. It is put back before the copy is
  // deleted, or later tests would look for their content in a folder that no longer exists. The
  // checks above are EXPECTs, so a failed one does not skip this.
  Resources::Unload();
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  std::filesystem::remove_all(copy);
}

TEST_F(FighterSetUp, ClipEventsReachTheFighterAndRestartItsEffectsWhereTheModelStands) {
  CharacterControl& fighter = SpawnPlayer({1, 0, 2});
  Frames(2);
  AnimationEvents& events = *fighter.model()->GetComponent<AnimationEvents>();
  AnimationEvent hit;
  hit.operation = "ShowHitEffect";
  hit.argumentKind = EventArgumentKind::Float;
  // The argument is the height of the hit: with the model at the fighter's feet, the effect must
  // appear 1.4 above them.
  hit.floatArgument = 1.4f;
  events.OnAnimationEvent(hit);
  EXPECT_TRUE(fighter.HitEffect.Get()->activeSelf());
  EXPECT_NEAR(glm::distance(fighter.HitEffect.Get()->transform().position(),
                            Position(fighter) + vec3(0, 1.4f, 0)),
              0, 1e-3f);

  fighter._backAttack = true;
  fighter._attackLock = true;
  // The fighter still has rotation 0 while its direction says left. The event must finish the turn
  // at once, at 180, since no frame runs in which it could turn step by step.
  fighter._direction = -1;
  AnimationEvent lock;
  lock.operation = "AttackLock";
  events.OnAnimationEvent(lock);
  EXPECT_FALSE(fighter._attackLock);
  EXPECT_FALSE(fighter._backAttack);
  EXPECT_EQ(fighter._rot, 180);

  AnimationEvent drop;
  drop.operation = "Drop";
  events.OnAnimationEvent(drop);
  EXPECT_TRUE(Heard("Land"));
  EXPECT_TRUE(Heard("Drop"));
  EXPECT_TRUE(fighter.DustEffectLand.Get()->activeSelf());

  AnimationEvent unknown;
  unknown.operation = "Dance";
  events.OnAnimationEvent(unknown);
  // Sent twice on purpose: an event name that is not known is logged the first time only, so a
  // looping clip cannot flood the log.
  events.OnAnimationEvent(unknown);
  const std::vector<std::string> errors = log.Errors();
  EXPECT_EQ(
      std::count(errors.begin(), errors.end(), "[AnimationEvents] Model: no event named \"Dance\""),
      1);
}

}  // namespace
}  // namespace kf::test
