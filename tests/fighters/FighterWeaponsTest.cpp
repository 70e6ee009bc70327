// Weapons in a fighter's hands: picking the nearer one up into a free hand,
// swinging with wear until it wears out and is thrown, two weapons in turn,
// the mirrored swing from the other hand, kicks that never touch weapons,
// drops on a heavy hit and on death, and start weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "arena/ArenaStreet.h"
#include "arena/WeaponNames.h"
#include "arena/Weapons.h"

namespace kf::test {
namespace {

// Tests call PunchCombo and KickCombo directly and step the frames themselves. What the call
// itself brings about is checked at once; what takes time is waited for with PickUp, Free or
// RunUntil. Free has to hold between two moves, or the next punch meets a fighter still busy with
// the last one.
class FighterWeapons : public ArenaStreet {
 protected:
  void SetUp() override {
    player = &SpawnPlayer({0, 0, 0});
    player->GetComponent<PlayerControl>()->_eskivFreq = 0;
    player->GetComponent<PlayerControl>()->WaitforInput();
    Frames(3);
  }

  // The frequencies are set before the first frame steps, so no frame runs with the values the
  // template came with.
  CharacterControl& Opponent() {
    CharacterControl& thug = SpawnEnemy({0, 0, 1}, 100);
    EnemyControl& ai = *thug.GetComponent<EnemyControl>();
    ai._eskivFreq = 0;
    ai._defenceFreq = -1;
    ai._attackFreq = 0;
    Frames(2);
    return thug;
  }

  // The body is made kinematic before a frame steps, so gravity cannot pull the weapon down and
  // the distances a test gives stay exact.
  Weapons& Lying(std::string_view resource, vec3 position) {
    Weapons& weapon = Make<Weapons>(resource, position);
    weapon._myRigidBody->SetKinematic(true);  // stays where it is put
    return weapon;
  }

  // Punches, then waits for the pick-up to end.
  void PickUp() {
    // A failed ASSERT leaves only this helper and the calling test runs on, so later failures may
    // just follow from the first one. The punch itself must set the PICK state, as no frame runs
    // in between.
    player->PunchCombo();
    ASSERT_EQ(player->_state, AnimStates::PICK);
    ASSERT_TRUE(RunUntil([&] { return !player->_pickedWeapon; }, 2));
  }
  // RunUntil checks the condition before its first step, so a fighter that is already free costs
  // no frames; otherwise up to 3 * 60 = 180 frames pass.
  bool Free() {
    return RunUntil([&] { return player->_state == AnimStates::IDLE && !player->_attackLock; }, 3);
  }

  // Compares by identity, so two knives made from the same resource are told apart.
  bool Holds(const Weapons& weapon) const {
    return std::any_of(player->_holdedWeaopons.begin(), player->_holdedWeaopons.end(),
                       [&](const Handle<Weapons>& held) { return held.Is(&weapon); });
  }
  bool Available(const Weapons& weapon) const { return level->streetWeapons().IsAvailable(weapon); }

  CharacterControl* player = nullptr;
};

// The farther knife is made first, so taking simply the first one created would fail here. Both
// are shown to be in range before the punch, which leaves distance, 0.3 against 0.6, to decide.
TEST_F(FighterWeapons, ThePunchPicksUpTheNearerWeaponInRangeIntoTheHand) {
  Weapons& far = Lying("items/6Knife", {0, 0.1f, 0.6f});
  Weapons& near = Lying("items/6Knife", {0, 0.1f, 0.3f});
  Frames(2);
  EXPECT_EQ(player->_weaponsInRange.size(), 2u);
  PickUp();
  EXPECT_TRUE(Holds(near));
  EXPECT_FALSE(Holds(far));
  EXPECT_TRUE(near._picked());
  EXPECT_TRUE(near._myRigidBody->isKinematic());
  EXPECT_EQ(near.transform().parent(), &player->RightHandWeaponHolder->transform());
  EXPECT_EQ(near.holdedHand, Hand::Right);
  // The damage is worked out for the holder: the weapon's own figure times the fighter's
  // multiplier. A thrown weapon uses _throwDamage in the same way.
  EXPECT_FLOAT_EQ(near._currentDamage, near._damage * player->_weaponDamageMuliplyer);
  EXPECT_TRUE(Heard("Pick"));
  EXPECT_EQ(level->_tkWeaponPicks, 1);
  Frames(1);
  EXPECT_EQ(player->_weaponsInRange.size(), 1u) << "a held weapon is out of range";
}

// Reach is not kept up while a fighter is busy: the punch that comes once it
// is free again sees what lies in reach then.
TEST_F(FighterWeapons, APunchAfterABusySpellPicksUpWhatLiesInReachThen) {
  Weapons& left = Lying("items/6Knife", {0, 0.1f, 0.3f});
  Frames(2);
  ASSERT_EQ(player->_weaponsInRange.size(), 1u);
  // While the kick keeps the player busy, the listed knife goes from 0.3 to 5 and a new one
  // appears at 0.5, so a list kept from before the kick is wrong on both counts.
  player->KickCombo();
  ASSERT_EQ(player->_state, AnimStates::ATTACK);
  left.transform().SetPosition({0, 0.1f, 5});
  Weapons& dropped = Lying("items/6Knife", {0, 0.1f, 0.5f});
  // Free returns as soon as the fighter is free and the punch follows without another frame, so a
  // refresh that came only a frame later would be too late.
  ASSERT_TRUE(Free());
  PickUp();
  EXPECT_TRUE(Holds(dropped));
  EXPECT_FALSE(left._picked()) << "a weapon that left reach meanwhile";
}

// No frame runs between the punch and the checks, so the list must lose the knife within the
// PunchCombo call itself. The entry left is the knife at 0.6.
TEST_F(FighterWeapons, APickedUpWeaponLeavesTheFightersReachAtOnce) {
  Weapons& knife = Lying("items/6Knife", {0, 0.1f, 0.3f});
  Lying("items/6Knife", {0, 0.1f, 0.6f});
  Frames(2);
  player->PunchCombo();
  ASSERT_TRUE(knife._picked());
  EXPECT_EQ(player->_weaponsInRange.size(), 1u);
  EXPECT_FALSE(player->_weaponsInRange.front().Is(&knife));
}

// An idle fighter keeps what lies in its reach from frame to frame: every
// change that could alter it shows in the list soon after, as if worked out afresh.
struct ReachChange {
  // Also the source of the test's name, so it must stay unique once everything but letters and
  // digits is taken out.
  const char* change;
  // The change may step frames itself, where one step has to settle before the next, and may
  // destroy a knife, so the references are not to be used after it returns.
  void (*make)(World& world, CharacterControl& fighter, Weapons& near, Weapons& far);
  bool nearInReach, farInReach;  // afterwards
};
// Each change starts with the player at z = 0, the near knife at 0.3 in reach and the far one at 6
// out of reach, so the list holds just the near knife beforehand.
const ReachChange kReachChanges[] = {
    {"the near knife moved away",
     [](World&, CharacterControl&, Weapons& near, Weapons&) {
       near.transform().SetPosition({0, 0.1f, 5});
     },
     false, false},
    {"the far knife brought near",
     [](World&, CharacterControl&, Weapons&, Weapons& far) {
       far.transform().SetPosition({0, 0.1f, 0.5f});
     },
     true, true},
    {"the fighter walked over to the far knife",
     [](World&, CharacterControl& fighter, Weapons&, Weapons&) {
       // Neither knife moves: the fighter now stands level with the far one, and the near one is 6
       // - 0.3 = 5.7 away.
       fighter.transform().SetPosition({0, 0, 6});
     },
     false, true},
    {"the fighter stepped back just out of the near knife's reach",
     [](World&, CharacterControl& fighter, Weapons&, Weapons&) {
       // The distance along z becomes 0.3 + 0.65 = 0.95. A knife 0.6 away is in range in the tests
       // above, so the limit lies between the two.
       fighter.transform().SetPosition({0, 0, -0.65f});
     },
     false, false},
    {"the crate under the near knife carried away",
     [](World& world, CharacterControl&, Weapons& near, Weapons&) {
       Transform& crate = world.CreateObject("crate").transform();
       near.transform().SetParent(&crate);
       world.Frame(1.0f / 60);  // the knife lies on the crate a frame before it goes
       // Only the parent moves; the knife's place relative to the crate stays the same, so the
       // change has to be noticed through the parent.
       crate.SetPosition({0, 0, 5});
     },
     false, false},
    {"the crate under the near knife nudged, then carried away",
     [](World& world, CharacterControl&, Weapons& near, Weapons&) {
       // The first move of the crate leaves the list as it was. The second must still be noticed,
       // so following a parent may not stop after one move.
       Transform& crate = world.CreateObject("crate").transform();
       near.transform().SetParent(&crate);
       world.Frame(1.0f / 60);
       crate.SetPosition({0, 0, 0.05f});  // the knife stays in reach
       world.Frame(1.0f / 60);
       crate.SetPosition({0, 0, 5});
     },
     false, false},
    {"the far knife taken, let go and brought near",
     [](World& world, CharacterControl&, Weapons&, Weapons& far) {
       // Out of reach all this time, the far knife can be taken and let go without changing the
       // list; what counts is that its later move is still noticed.
       far._picked(true);
       world.Frame(1.0f / 60);
       far._picked(false);
       world.Frame(1.0f / 60);  // lying again: seen to move as before it was taken
       far.transform().SetPosition({0, 0.1f, 0.5f});
     },
     true, true},
    {"someone else took the near knife",
     [](World&, CharacterControl&, Weapons& near, Weapons&) { near._picked(true); }, false, false},
    {"the near knife destroyed",
     [](World& world, CharacterControl&, Weapons& near, Weapons&) {
       world.Destroy(near.gameObject());
     },
     false, false},
};

// FighterWeapons already is a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WeaponsInReach : public FighterWeapons, public ::testing::WithParamInterface<ReachChange> {};

TEST_P(WeaponsInReach, FollowEveryChangeOfAStandingFighter) {
  Weapons& near = Lying("items/6Knife", {0, 0.1f, 0.3f});
  Weapons& far = Lying("items/6Knife", {0, 0.1f, 6});
  // Handles are taken before the change, because in the destroyed case the reference to the knife
  // can no longer be used to build the expected list.
  const Handle<Weapons> nearHandle(&near), farHandle(&far);
  // The list is filled and the fighter idle before the change, so the test sees a kept list being
  // updated and not one filled for the first time.
  Frames(3);
  ASSERT_EQ(player->_state, AnimStates::IDLE);
  ASSERT_EQ(player->_weaponsInRange.size(), 1u);
  GetParam().make(world, *player, near, far);
  Frames(2);
  ASSERT_EQ(player->_state, AnimStates::IDLE);
  // Comparing vectors minds the order: with both in reach, the near knife at 0.3 must come before
  // the far one at 0.5.
  std::vector<Handle<Weapons>> expected;
  if (GetParam().nearInReach) expected.push_back(nearHandle);
  if (GetParam().farInReach) expected.push_back(farHandle);
  EXPECT_EQ(player->_weaponsInRange, expected);
}

// GoogleTest allows no spaces or punctuation in these names, so such characters are dropped and
// the letter after a space is raised.
INSTANTIATE_TEST_SUITE_P(Changes, WeaponsInReach, ::testing::ValuesIn(kReachChanges),
                         [](const ::testing::TestParamInfo<ReachChange>& param) {
                           std::string name;  // "the near knife" as "TheNearKnife"
                           bool wordStarts = true;
                           for (const char c : std::string_view(param.param.change)) {
                             if (std::isalnum(static_cast<unsigned char>(c)))
                               name += wordStarts ? static_cast<char>(std::toupper(c)) : c;
                             // Only a space starts a word: "knife's reach" becomes "KnifesReach",
                             // with no capital after the apostrophe.
                             wordStarts = c == ' ';
                           }
                           return name;
                         });

// The knife lies at 0.3, where a punch would pick it up, so the kick alone accounts for its being
// left.
TEST_F(FighterWeapons, KicksNeverPickUpOrSwingWeapons) {
  Weapons& knife = Lying("items/6Knife", {0, 0.1f, 0.3f});
  Frames(2);
  player->KickCombo();
  EXPECT_FALSE(knife._picked());
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  EXPECT_EQ(player->_usedWeapon.Get(), nullptr);
}

TEST_F(FighterWeapons, HandsTakeOneTwoHandedOrTwoOneHandedWeapons) {
  Weapons& bat = Lying("items/1BaseBallBat", {0, 0.1f, 0.3f});
  Frames(2);
  PickUp();
  EXPECT_EQ(bat.holdedHand, Hand::Both);
  // A two-handed weapon hangs from the right hand's holder; only holdedHand tells that both hands
  // are taken.
  EXPECT_EQ(bat.transform().parent(), &player->RightHandWeaponHolder->transform());
  // With a bat in both hands a knife stays where it lies; the punch swings the bat.
  Weapons& knife = Lying("items/6Knife", {0, 0.1f, 0.2f});
  // At 0.2 the knife lies nearer than the bat did, so only the full hands can keep the punch from
  // picking it up.
  ASSERT_TRUE(Free());
  player->PunchCombo();
  EXPECT_FALSE(knife._picked());
  EXPECT_EQ(player->_usedWeapon.Get(), &bat);
}

// The first weapon goes to the right hand although its moves are made for the left, which is what
// calls for mirroring. The second takes the hand still free.
TEST_F(FighterWeapons, TwoWeaponsSwingInTurnAndALeftHandedOneSwingsMirroredFromTheRight) {
  Weapons& first = Lying("items/6Knife", {0, 0.1f, 0.3f});
  first._animationHand = Hand::Left;  // its moves are made for the left hand
  Frames(2);
  PickUp();
  ASSERT_TRUE(Free());
  Weapons& second = Lying("items/2Wrench", {0, 0.1f, 0.3f});
  Frames(2);
  PickUp();
  EXPECT_EQ(first.holdedHand, Hand::Right);
  EXPECT_EQ(second.holdedHand, Hand::Left);
  EXPECT_EQ(second.transform().parent(), &player->LeftHandWeaponHolder->transform());

  std::vector<const Weapons*> swung;
  // Three swings are the fewest that show the turn coming round: one, the other, the first again.
  // Whichever weapon begins, each is swung at least once, so the mirror check is reached.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Free());
    player->PunchCombo();
    swung.push_back(player->_usedWeapon.Get());
    const AttackO& move = *player->_currentAttackObject;
    EXPECT_EQ(move._attackStyle, AttackStyle::NormalAttack);
    if (swung.back() == &first) {
      bool found = false;
      // The move played is matched to the weapon's own by clip name, which mirroring leaves alone.
      // The mirror flag and the direction must both be reversed, since a mirrored swing strikes
      // from the other side.
      for (const AttackO& own : first._weaponAttacks)
        if (own.Attack._animation == move.Attack._animation) {
          EXPECT_NE(own.Attack._mirrorAnimation, move.Attack._mirrorAnimation);
          EXPECT_NE(own._attackDirection, move._attackDirection);
          found = true;
        }
      // If no clip name matched, the comparisons above would never run and the test would pass
      // without checking them.
      EXPECT_TRUE(found) << move.Attack._animation;
    }
  }
  ASSERT_EQ(swung.size(), 3u);
  EXPECT_NE(swung[0], swung[1]);
  EXPECT_EQ(swung[0], swung[2]);
}

TEST_F(FighterWeapons, LandedSwingsWearTheWeaponOutAndTheNextPunchThrowsIt) {
  CharacterControl& thug = Opponent();
  Weapons& wrench = Lying("items/2Wrench", {0, 0.1f, 0.3f});
  wrench._useCount = 2;
  Frames(2);
  PickUp();
  for (int expected : {1, 0}) {
    ASSERT_TRUE(Free());
    // The blow before may have moved the thug, so it is put back where the next swing can reach
    // it.
    thug.transform().SetPosition({0, 0, 1});
    const float health = thug._currentHealth;
    player->PunchCombo();
    // The blow lands some frames after the punch. The use count is read as soon as health has
    // dropped, so the wear must be counted by then.
    ASSERT_TRUE(RunUntil([&] { return thug._currentHealth < health; }, 2));
    EXPECT_EQ(wrench._useCount, expected);
  }
  EXPECT_TRUE(wrench._broken->activeSelf()) << "worn out";
  EXPECT_TRUE(Heard(wrench._breakSound));
  // At zero uses the weapon is still in the hand; this punch throws it instead of swinging it.
  ASSERT_TRUE(Free());
  player->PunchCombo();
  EXPECT_EQ(player->_throwedWeapon.Get(), &wrench);
  // _throwedWeapon stays set until the throw has let the weapon go, so its parent, damage and
  // place in the street's list are checked only afterwards.
  ASSERT_TRUE(RunUntil([&] { return !player->_throwedWeapon; }, 2));
  EXPECT_FALSE(Holds(wrench));
  EXPECT_FALSE(Available(wrench));
  EXPECT_TRUE(wrench._throwed);
  EXPECT_EQ(wrench.transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(wrench._currentDamage, wrench._throwDamage * player->_weaponDamageMuliplyer);
}

// The gun's shot is its swing too: no projectile, the blow lands at the shot.
TEST_F(FighterWeapons, EveryWeaponsSwingTakesHealthAndWearsTheWeapon) {
  for (int index = WeaponNames::kFirst; index <= WeaponNames::kLast; ++index) {
    const std::string_view resource = WeaponNames::ResourcePath(index);
    SCOPED_TRACE(resource);
    Weapons& weapon = Lying(std::string(resource), {0, 0.1f, 0.3f});
    Frames(2);
    PickUp();
    ASSERT_TRUE(Holds(weapon));
    ASSERT_TRUE(Free());
    // A new thug each round starts at full health, so damage from earlier rounds plays no part.
    CharacterControl& thug = Opponent();
    const float health = thug._currentHealth;
    const int uses = weapon._useCount;
    player->PunchCombo();
    EXPECT_TRUE(RunUntil([&] { return thug._currentHealth < health; }, 2));
    EXPECT_EQ(weapon._useCount, uses - 1);
    // Out of the next weapon's way.
    player->DropWeapon();
    // The dropped weapon could still lie in reach and be picked up in place of the next one, and
    // the old thug could stand where the new one is put.
    weapon.gameObject().SetActive(false);
    thug.gameObject().SetActive(false);
    ASSERT_TRUE(Free());
  }
}

TEST_F(FighterWeapons, AHeavyHitOrDeathDropsEveryHeldWeapon) {
  struct Case {
    const char* name;
    bool knockDown;
    float health;
  };
  // The two causes are kept apart: the first blow knocks down a holder with health to spare, the
  // second has no knock-down but deals 1 against 0.1 health.
  for (const Case& c : {Case{"heavy hit", true, 100}, Case{"death", false, 0.1f}}) {
    SCOPED_TRACE(c.name);
    CharacterControl& holder = SpawnEnemy({0, 0, 10}, c.health);
    holder._rightHandWeapon = 6;
    holder._leftHandWeapon = 2;
    holder.AlreadyHasWeapon();
    ASSERT_EQ(holder._holdedWeaopons.size(), 2u);
    // The pointers are copied out first, because the reaction empties the holder's own list.
    std::vector<Weapons*> held;
    for (const Handle<Weapons>& weapon : holder._holdedWeaopons) held.push_back(weapon.Get());
    Frames(2);
    AttackO blow;
    blow._knockDown = c.knockDown;
    blow._attackDirection = AttackDirection::Right;
    holder._attackDirection = 1;
    holder.MakeReaction(blow, 1, nullptr, true, false);
    EXPECT_TRUE(holder._holdedWeaopons.empty());
    for (Weapons* weapon : held) {
      EXPECT_FALSE(weapon->_picked());
      // With the body no longer kinematic, physics moves the weapon again, and without a parent it
      // stops following the hand.
      EXPECT_FALSE(weapon->_myRigidBody->isKinematic());
      EXPECT_EQ(weapon->transform().parent(), nullptr);
    }
  }
}

TEST_F(FighterWeapons, StartWeaponsAreCreatedInTheirHandsAndABadIndexCreatesNothing) {
  struct Case {
    const char* name;
    // Zero means no weapon for that hand, which is why the "none" case logs no error.
    int both, left, right;
    // The hands expected to be filled, in list order: left comes before right.
    std::vector<Hand> hands;
    bool error;
  };
  const std::vector<Case> cases = {
      {"two-handed wins", 1, 6, 2, {Hand::Both}, false},
      {"one per hand", 0, 6, 2, {Hand::Left, Hand::Right}, false},
      {"none", 0, 0, 0, {}, false},
      {"index 9", 9, 0, 0, {}, true},
      {"index -1 beside a good one", 0, -1, 6, {Hand::Right}, true},
  };
  // Holders stand 5 apart, from z = 15 to 35, well away from the player and from each other.
  float z = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterControl& holder = SpawnEnemy({0, 0, z += 5});
    holder._bothtHandWeapon = c.both;
    holder._leftHandWeapon = c.left;
    holder._rightHandWeapon = c.right;
    // The log keeps its lines from case to case, so the count is compared with the one taken just
    // before the call.
    const std::size_t errors = log.Errors().size();
    holder.AlreadyHasWeapon();
    ASSERT_EQ(holder._holdedWeaopons.size(), c.hands.size());
    for (std::size_t i = 0; i < c.hands.size(); ++i) {
      const Weapons& weapon = *holder._holdedWeaopons[i].Get();
      EXPECT_EQ(weapon.holdedHand, c.hands[i]);
      EXPECT_TRUE(weapon._picked());
      const Transform& hand =
          (c.hands[i] == Hand::Left ? holder.LeftHandWeaponHolder : holder.RightHandWeaponHolder)
              ->transform();
      EXPECT_EQ(weapon.transform().parent(), &hand);
    }
    EXPECT_EQ(log.Errors().size(), errors + (c.error ? 1 : 0));
    if (c.error) {
      EXPECT_NE(log.Errors().back().find("weapon index"), std::string::npos) << log.Errors().back();
    }
  }
}

}  // namespace
}  // namespace kf::test

namespace kf::test {
namespace {

// A guarding player who faces the attacker takes nothing from a weapon blow:
// one it may dodge is dodged; one it may not dodge drops its guard and is blocked.
TEST_F(FighterWeapons, AGuardingPlayerFacingAWeaponBlowTakesNoDamage) {
  CharacterControl& thug = Opponent();
  // The bat lies at 4 only to lend its first move. The blow is handed straight to MakeReaction, so
  // nobody has to swing.
  Weapons& bat = Lying("items/1BaseBallBat", {0, 0.1f, 4});
  ASSERT_FALSE(bat._weaponAttacks.empty());
  AttackO swing = bat._weaponAttacks.front();
  player->GetComponent<PlayerControl>()->_inactive = false;

  struct Case {
    bool cantEskiv;
    bool guardAfter;
    const char* sound;
  };
  for (const Case& c : {Case{false, false, "Jump"}, Case{true, false, "DefendHit"}}) {
    SCOPED_TRACE(c.sound);
    // The first case leaves the player in HIT, so state, lock and health are put back before the
    // guard goes up again.
    player->_state = AnimStates::IDLE;
    player->_attackLock = false;
    player->_currentHealth = player->_maximumHealth;
    player->Defence(true);
    ASSERT_EQ(player->_state, AnimStates::DEFENCE);
    player->_attackDirection = thug._direction;  // the blow comes from the front
    // Cleared so that the sound heard below belongs to this case. Health, state and guard end up
    // the same in both, and only the sound tells a dodge from a block.
    sounds.clear();
    player->MakeReaction(swing, 3, &bat, c.cantEskiv, false);
    EXPECT_FLOAT_EQ(player->_currentHealth, player->_maximumHealth);
    EXPECT_EQ(player->_state, AnimStates::HIT);
    EXPECT_EQ(player->GetComponentInChildren<Animator>()->GetBool("Defence"), c.guardAfter);
    EXPECT_TRUE(Heard(c.sound));
  }
}

}  // namespace
}  // namespace kf::test
