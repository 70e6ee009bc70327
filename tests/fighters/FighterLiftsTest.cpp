// Props in a fighter's hands: lifting the one in front, carrying it (the
// carrying layer on, the prop out of the blows' way), throwing it, dropping it
// when hit; and what bumping into a prop does.
#include <gtest/gtest.h>

#include "arena/ArenaStreet.h"
#include "arena/BreakableObj.h"
#include "platform/physics/Contact.h"

namespace kf::test {
namespace {

// Fixture with a player at the origin, set to wait for input, and a box 0.6 units in front of it.
// Lifting, carrying, throwing and dropping are driven by direct calls on the player, with frames
// run only where animation or physics must move on; the bump tests hand-build a contact instead.
class FighterLifts : public ArenaStreet {
 protected:
  void SetUp() override {
    player = &SpawnPlayer({0, 0, 0});
    player->GetComponent<PlayerControl>()->_eskivFreq = 0;
    player->GetComponent<PlayerControl>()->WaitforInput();
    Frames(3);
    box = &Make<BreakableObj>("props/Box", {0, 0, 0.6f});
    Frames(2);
  }

  // Grab in front of the box, then wait until it is carried.
  void LiftAndCarry() {
    // An ASSERT that fails here ends only this helper, not the test that called it. The helper
    // must also return void for the macro to compile.
    player->GrabCombo(false);
    ASSERT_EQ(player->_state, AnimStates::LIFT);
    ASSERT_TRUE(
        RunUntil([&] { return player->_state == AnimStates::IDLE && !player->_attackLock; }, 3));
  }

  CharacterControl* player = nullptr;
  BreakableObj* box = nullptr;
};

TEST_F(FighterLifts, TheGrabButtonLiftsThePropInFrontAndTheFighterCarriesIt) {
  player->GrabCombo(false);
  EXPECT_EQ(player->_state, AnimStates::LIFT);
  EXPECT_TRUE(player->_lifting);
  EXPECT_TRUE(box->_lifted());
  EXPECT_EQ(box->gameObject().layer(), Layers::NameToLayer("Item"));
  EXPECT_EQ(player->_liftedObj.Get(), box);
  // The lift is over only when the state is back at IDLE and the attack lock is off, so both are
  // awaited before the hand and the layer are checked.
  ASSERT_TRUE(
      RunUntil([&] { return player->_state == AnimStates::IDLE && !player->_attackLock; }, 3));
  EXPECT_EQ(box->transform().parent(), &player->RightHandWeaponHolder->transform());
  // The hold offset grows with the prop's scale: a box scaled to 0.5 would hang at x = -0.2, one
  // at full size at -0.4.
  EXPECT_NEAR(box->transform().localPosition().x, -0.4f * box->transform().localScale().x, 1e-5f);
  Animator& animator = AnimatorOf(*player);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1);
  EXPECT_EQ(animator.GetClip("LiftLayer")->path,
            "anim/clips/" + box->_liftOwerWriteAnimation._animation);
  EXPECT_TRUE(Heard("Land"));
}

TEST_F(FighterLifts, AnyAttackButtonThrowsTheCarriedPropWhichBreaksWhereItLands) {
  LiftAndCarry();
  player->PunchCombo();
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  // The carrying layer goes off as soon as the throw begins, while the prop leaves the hand only
  // later in the swing, hence the wait for _liftedObj to empty below.
  EXPECT_FLOAT_EQ(AnimatorOf(*player).GetLayerWeight(1), 0);
  EXPECT_FLOAT_EQ(box->_currentDamage, box->_throwDamage * player->_weaponDamageMuliplyer);
  ASSERT_TRUE(RunUntil([&] { return !player->_liftedObj; }, 2));
  EXPECT_FALSE(player->_lifting);
  EXPECT_FALSE(box->_lifted());
  EXPECT_EQ(box->transform().parent(), nullptr);
  EXPECT_TRUE(box->_throwed);
  EXPECT_TRUE(Heard("Whoosh"));
  EXPECT_TRUE(RunUntil([&] { return box->isBroken(); }, 3));
}

TEST_F(FighterLifts, ACarrierWhoIsHitDropsTheProp) {
  LiftAndCarry();
  AttackO blow;
  blow._attackDirection = AttackDirection::Right;
  player->_attackDirection = -1;
  player->MakeReaction(blow, 1, nullptr, true, false);
  // No frame runs after the blow, so the prop must be let go within MakeReaction itself. Only its
  // fall and breaking take time.
  EXPECT_FALSE(player->_lifting);
  EXPECT_EQ(player->_liftedObj.Get(), nullptr);
  EXPECT_FALSE(box->_lifted());
  EXPECT_EQ(box->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(AnimatorOf(*player).GetLayerWeight(1), 0);
  EXPECT_TRUE(RunUntil([&] { return box->isBroken(); }, 3));
}

TEST_F(FighterLifts, ACarriedPropIsOutOfTheBlowsWay) {
  LiftAndCarry();
  CharacterControl& thug = SpawnEnemy({0, 0, 1.2f}, 100);
  Frames(2);
  // The attack is chosen and the hit check run by hand, so the result does not depend on when the
  // thug would decide to strike.
  thug._currentAttackObject = &thug._punches.front()->_attacks.front();
  thug.Check4Hit();
  EXPECT_FALSE(box->isBroken());
}

TEST_F(FighterLifts, BumpingIntoAProp) {
  struct Case {
    const char* name;
    AnimStates state;
    bool breaks;
  };
  Contact contact;
  contact.otherLayer = Layers::NameToLayer("DestroyableObject");
  for (const Case& c :
       {Case{"idle player", AnimStates::IDLE, false}, Case{"jumping", AnimStates::JUMP, true},
        Case{"knocked flying", AnimStates::KNOCKINGDOWN, true}}) {
    SCOPED_TRACE(c.name);
    BreakableObj& prop = Make<BreakableObj>("props/Barrel", {0, 0, 3});
    contact.other = prop.GetComponent<BoxCollider>();
    // The state is set just before the contact is delivered, with no frame between, so nothing can
    // change it first. Each case gets its own barrel, because a broken one could not show the next
    // result.
    player->_state = c.state;
    player->OnContactBegin(contact);
    EXPECT_EQ(prop.isBroken(), c.breaks);
  }
}

TEST_F(FighterLifts, AnIdleEnemyBumpingIntoAPropPunchesItUnlessItMayLift) {
  CharacterControl& thug = SpawnEnemy({0, 0, 1.4f}, 100);
  EnemyControl& ai = *thug.GetComponent<EnemyControl>();
  // With lifting ruled out, the contact must end in a punch. An enemy allowed to lift may answer
  // the same contact differently.
  ai._canLift = false;
  Frames(2);
  Contact contact;
  contact.other = box->GetComponent<BoxCollider>();
  contact.otherLayer = Layers::NameToLayer("DestroyableObject");
  thug.OnContactBegin(contact);
  EXPECT_EQ(thug._state, AnimStates::ATTACK);
  EXPECT_FALSE(thug._lifting);
}

}  // namespace
}  // namespace kf::test
