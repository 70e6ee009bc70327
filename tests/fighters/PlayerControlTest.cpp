/*
 * Plays scripted keys and stick movements into a running world and checks which move the fighter
 * plays, which way it faces and which control flags change. Tap and RunTo take seconds counted
 * from the test's start, while the script's own calls take world time, which At converts to. Input
 * has to be scheduled before the world runs past its moment, so a test that has waited for the
 * fighter works out its next times from the current clock. Directions form gestures and buttons
 * form a digit sequence, and both are forgotten after a short time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fighters/ControlsFixture.h"
#include "platform/storage/PlainStore.h"

namespace kf::test {
namespace {

class PlayerControls : public Controls {
 protected:
  // Accepts any of the fighter's punch chains, so a test for a plain punch does not depend on
  // which one was picked.
  bool PlayingAPunchChain(CharacterControl& fighter) const {
    for (const AttackSetRef& chain : fighter._punches)
      if (Playing(fighter, chain)) return true;
    return false;
  }
  // The direction and the model's angle must change together: -1 goes with 180 degrees, and 1 with
  // 0.
  void FaceBackwards() {
    player->_direction = -1;
    player->_rot = 180;
  }
};

TEST(StickGestures, TapsTowardAndAwayFromTheFacingAndDownForwardNameTheGestures) {
  struct Case {
    const char* directions;
    int direction;
    StickGesture gesture;
  };
  // Digit 1 is left, 2 is down and 3 is right. The meaning depends on the facing: "1" is Rear when
  // facing 1 and Flying when facing -1. The whole text has to match, so "223" names nothing
  // although it ends in "23".
  const Case cases[] = {
      {"1", 1, StickGesture::Rear},   {"1", -1, StickGesture::Flying},
      {"3", -1, StickGesture::Rear},  {"3", 1, StickGesture::Flying},
      {"23", 1, StickGesture::Power}, {"21", -1, StickGesture::Power},
      {"23", -1, StickGesture::None}, {"21", 1, StickGesture::None},
      {"", 1, StickGesture::None},    {"4", 1, StickGesture::None},
      {"13", 1, StickGesture::None},  {"223", 1, StickGesture::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GestureOf(c.directions, c.direction), c.gesture)
        << c.directions << " facing " << c.direction;
}

// The guard is held from 0.05 s to 0.65 s and all the other taps fall inside that span. The
// ultimate is made ready first, so that its key would have an effect if it were read.
TEST_F(PlayerControls, WhileTheGuardIsHeldNoOtherButtonIsRead) {
  PlayerControl& control = playerControl();
  control._powerUpCharacter = true;
  script.Hold(KeyCode::V, At(0.05), 0.6);
  Tap(KeyCode::Z, 0.15);
  Tap(KeyCode::X, 0.25);
  Tap(KeyCode::C, 0.35);
  Tap(KeyCode::Space, 0.45);
  Tap(KeyCode::Q, 0.55);
  // Gives the guard time to come up before the state is checked frame by frame.
  RunTo(0.1);
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(player->_state, AnimStates::DEFENCE) << "frame " << frame;
    world.Frame(kFrame);
  }
  EXPECT_TRUE(control._buttoncombo.empty());
  EXPECT_TRUE(control._powerUpCharacter) << "the ultimate was not read";
  // Past 0.65 s the key is up. The taps made during the guard must not have been stored for later
  // either, which the two checks above cover.
  RunTo(0.7);
  EXPECT_FALSE(AnimatorOf(*player).GetBool("Defence")) << "letting go lowers the guard";
}

TEST_F(PlayerControls, AGestureCountsOnlyWhileItsDirectionIsYoungerThanItsLifetime) {
  // A tap toward the facing, then a punch: 0.05 s later a flying punch, 0.1 s
  // later (the gesture cleared after 0.095 s) a plain one, stick still held.
  for (const double delay : {0.05, 0.1}) {
    SCOPED_TRACE(delay);
    // Counted from the current time because the second pass starts wherever the first one ended.
    const double from = world.time().time - start + 0.1;
    // The stick stays over until 0.05 s after the punch, so the slower case shows that holding a
    // direction does not renew its gesture.
    script.Axis(kLeftRightAxis, 1, At(from), At(from + delay + 0.05));
    Tap(KeyCode::RightArrow, from);
    Tap(KeyCode::Z, from + delay);
    RunTo(from + delay + 0.02);
    if (delay < 0.095)
      EXPECT_TRUE(Playing(*player, player->_flyingPunchs));
    else
      EXPECT_TRUE(PlayingAPunchChain(*player));
    // The next pass needs an idle fighter, or its punch would land in the middle of this move.
    ASSERT_TRUE(RunUntil([&] { return player->_state == AnimStates::IDLE; }, 3));
  }
}

TEST_F(PlayerControls, ALeftTapAndPunchFacingForwardIsARearPunchThatTurnsTheModelAtItsAttackLock) {
  Tap(KeyCode::LeftArrow, 0.05);
  Tap(KeyCode::Z, 0.08);
  RunTo(0.09);
  ASSERT_TRUE(Playing(*player, player->_punchBacks));
  // The direction flips as soon as the move starts, while the model turns later; code that reads
  // one cannot assume the other has followed.
  EXPECT_EQ(player->_direction, -1);
  while (player->_attackLock) {
    // The absolute dot product of two unit quaternions is 1 when they are the same rotation. The
    // sign is dropped because a quaternion and its negative turn the model alike.
    EXPECT_NEAR(std::abs(glm::dot(player->model()->transform().rotation(), YawRotation(0))), 1.0f,
                1e-5f)
        << "the model keeps its facing until the blow's attack lock";
    world.Frame(kFrame);
  }
  // The turn is checked one frame after the lock is released.
  Frames(1);
  EXPECT_EQ(player->_rot, 180);
  EXPECT_NEAR(std::abs(glm::dot(player->model()->transform().rotation(), YawRotation(180))), 1.0f,
              1e-5f);
}

TEST_F(PlayerControls, DownThenForwardThenPunchIsAPowerPunchOnlyTowardTheFacing) {
  Tap(KeyCode::DownArrow, 0.05);
  Tap(KeyCode::RightArrow, 0.08);
  Tap(KeyCode::Z, 0.11);
  RunTo(0.12);
  EXPECT_TRUE(Playing(*player, player->_powerPunchs));
  ASSERT_TRUE(RunUntil([&] { return player->_state == AnimStates::IDLE; }, 3));

  // The same keys now point away from the facing. Down then right with direction -1 names no
  // gesture, so the punch falls back to a plain chain.
  FaceBackwards();
  const double from = world.time().time - start + 0.05;
  Tap(KeyCode::DownArrow, from);
  Tap(KeyCode::RightArrow, from + 0.03);
  Tap(KeyCode::Z, from + 0.06);
  RunTo(from + 0.07);
  EXPECT_FALSE(Playing(*player, player->_powerPunchs));
  EXPECT_TRUE(PlayingAPunchChain(*player));
}

// Each stick gesture with each button, facing forward: the move set it plays.
// There is no power kick: down, forward and kick is a plain kick.
TEST_F(PlayerControls, EachGestureWithEachButtonPlaysItsOwnMove) {
  struct Case {
    const char* gesture;
    std::vector<KeyCode> stick;
    KeyCode button;
    // A pointer to member, so one table can name a different set of the fighter in each case and
    // apply it to the live player.
    AttackSetRef CharacterControl::*set;  // null: a plain kick chain
  };
  const Case cases[] = {
      {"toward, punch", {KeyCode::RightArrow}, KeyCode::Z, &CharacterControl::_flyingPunchs},
      {"toward, kick", {KeyCode::RightArrow}, KeyCode::X, &CharacterControl::_flyingKicks},
      {"away, punch", {KeyCode::LeftArrow}, KeyCode::Z, &CharacterControl::_punchBacks},
      {"away, kick", {KeyCode::LeftArrow}, KeyCode::X, &CharacterControl::_kickBacks},
      {"down forward, punch",
       {KeyCode::DownArrow, KeyCode::RightArrow},
       KeyCode::Z,
       &CharacterControl::_powerPunchs},
      {"down forward, kick", {KeyCode::DownArrow, KeyCode::RightArrow}, KeyCode::X, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    // The rear moves turn the fighter round, so the facing is restored before each case; otherwise
    // right would no longer mean toward.
    player->_direction = 1;
    player->_rot = 0;
    // Each press comes 0.03 s after the one before. Down, forward and punch fall at 0.08, 0.11 and
    // 0.14 s from now and are checked at 0.15, well within the gesture's lifetime.
    double at = world.time().time - start + 0.05;
    for (const KeyCode key : c.stick) Tap(key, at += 0.03);
    Tap(c.button, at += 0.03);
    RunTo(at + 0.01);
    if (c.set) {
      EXPECT_TRUE(Playing(*player, (*player).*c.set));
    } else {
      EXPECT_FALSE(Playing(*player, player->_powerPunchs));
      const bool kickChain =
          std::any_of(player->_kicks.begin(), player->_kicks.end(),
                      [&](const AttackSetRef& set) { return Playing(*player, set); });
      EXPECT_TRUE(kickChain);
    }
    ASSERT_TRUE(RunUntil([&] { return player->_state == AnimStates::IDLE; }, 3));
    // Without this pause the buttons of two neighbouring cases could join into a sequence and
    // start a button combo.
    RunTo(world.time().time - start + 0.3);  // the button sequence is forgotten
  }
}

TEST_F(PlayerControls, FourQuickPunchesMakeTheSequence1111AndTheFourthIsAPlainPunch) {
  // The presses fall at 0.05, 0.20, 0.35 and 0.50 s. Gaps of 0.15 s are shorter than the 0.2 s
  // after which the sequence is cleared, so the digits add up.
  for (int press = 0; press < 4; ++press) Tap(KeyCode::Z, 0.05 + press * 0.15);
  RunTo(0.47);
  EXPECT_EQ(playerControl()._buttoncombo, "111");
  RunTo(0.52);
  EXPECT_EQ(playerControl()._buttoncombo, "1111");
  EXPECT_FALSE(player->_comboStarts);
  EXPECT_TRUE(PlayingAPunchChain(*player));
  RunTo(0.75);
  EXPECT_TRUE(playerControl()._buttoncombo.empty()) << "cleared 0.2 s after the last press";
}

TEST_F(PlayerControls, TwoButtonsInQuickSuccessionNameTheirButtonCombo) {
  Tap(KeyCode::X, 0.05);
  Tap(KeyCode::X, 0.15);
  RunTo(0.2);
  // The kick button adds a 2. Unlike "1111" above, this sequence belongs to a combo, so
  // _comboStarts is set.
  EXPECT_EQ(playerControl()._buttoncombo, "22");
  EXPECT_TRUE(player->_comboStarts);
}

TEST_F(PlayerControls, TheUltimateKeyPressesTheRageButtonAndNeedsAFullMeterAndAnIdleFighter) {
  PlayerControl& control = playerControl();
  // Without a full meter the key does nothing: no free ultimate.
  Tap(KeyCode::Q, 0.05);
  RunTo(0.1);
  EXPECT_EQ(player->_state, AnimStates::IDLE);
  EXPECT_FALSE(control._inactive);

  // Full, but the fighter is attacking: still nothing.
  control._powerUpCharacter = true;
  Tap(KeyCode::Z, 0.15);
  Tap(KeyCode::Q, 0.2);
  RunTo(0.22);
  ASSERT_EQ(player->_state, AnimStates::ATTACK);
  // A refused press does not use up the full meter.
  EXPECT_TRUE(control._powerUpCharacter);
  EXPECT_FALSE(AnimatorOf(*player).GetBool("PowerUp"));

  ASSERT_TRUE(RunUntil([&] { return player->_state == AnimStates::IDLE; }, 3));
  // Press takes world time, not seconds from the start as Tap does.
  script.Press(KeyCode::Q, world.time().time + 0.02);
  Frames(3);
  EXPECT_FALSE(control._powerUpCharacter);
  EXPECT_TRUE(control._inactive);
  // The flags change at once, but the state follows with the animation, so it is given up to a
  // second.
  EXPECT_TRUE(RunUntil([&] { return player->_state == AnimStates::POWERINGUP; }, 1));
  EXPECT_EQ(DataFunctions::Plain().GetInt(PlayerControl::kTrackedFirstUltimate, 0), 1);
  EXPECT_TRUE(log.Contains("[PlayerControl] first_ultimate tracked"));
}

TEST_F(PlayerControls, NothingIsReadWhilePoweringUp) {
  player->_state = AnimStates::POWERINGUP;
  Tap(KeyCode::RightArrow, 0.05);
  Tap(KeyCode::Z, 0.06);
  script.Axis(kUpDownAxis, 1, At(0.05), At(0.2));
  const vec3 before = Position(*player);
  RunTo(0.1);
  EXPECT_TRUE(playerControl()._controlcombo.empty());
  EXPECT_TRUE(playerControl()._buttoncombo.empty());
  EXPECT_EQ(playerControl()._axis, vec3(0.0f));
  // Left and right walk along z, as the next test shows, so the up and down axis is checked on x.
  EXPECT_EQ(Position(*player).x, before.x);
}

TEST_F(PlayerControls, TheStickTurnsPastAFifthAndWalks) {
  script.Axis(kLeftRightAxis, -0.15f, At(0.05), At(0.2));
  RunTo(0.15);
  EXPECT_EQ(player->_direction, 1) << "a fifth of the stick or less does not turn";
  EXPECT_EQ(playerControl()._axis.z, 0);
  // Taken before the second push begins at 0.3 s; by 0.7 s the fighter must have walked more than
  // 0.5 toward negative z.
  const float z = Position(*player).z;
  script.Axis(kLeftRightAxis, -1, At(0.3), At(0.8));
  RunTo(0.7);
  EXPECT_EQ(player->_direction, -1);
  EXPECT_LT(Position(*player).z, z - 0.5f);
}

// Every first input but the ultimate ends the wait and the grace time it holds.
TEST_F(PlayerControls, TheFirstInputEndsTheWaitAndItsGraceTimeButTheUltimateKeyDoesNot) {
  const KeyCode keys[] = {KeyCode::UpArrow, KeyCode::V, KeyCode::Z,
                          KeyCode::X,       KeyCode::C, KeyCode::Space};
  PlayerControl& control = playerControl();
  for (const KeyCode key : keys) {
    SCOPED_TRACE(static_cast<int>(key));
    ASSERT_TRUE(RunUntil([&] { return player->_state == AnimStates::IDLE; }, 3));
    control._waitForInput = control._inactive = true;  // back from the pause menu
    // This grace time would run out after 0.1 s. The check at 0.3 s still finds the fighter
    // inactive, because waiting for input holds it.
    control.MakeInaktive(0.1f);
    const double now = world.time().time - start;
    Tap(KeyCode::Q, now + 0.02);
    RunTo(now + 0.3);
    EXPECT_TRUE(control._waitForInput);
    EXPECT_TRUE(control._inactive) << "the grace time holds while the player waits";
    Tap(key, now + 0.32);
    RunTo(now + 0.34);
    EXPECT_FALSE(control._waitForInput);
    EXPECT_FALSE(control._inactive);
  }
}

TEST_F(PlayerControls, GraceTimeEndsOnTimeButNeverOnADeadFighter) {
  PlayerControl& control = playerControl();
  control.MakeInaktive(0.5f);
  Simulate(0.45f);
  EXPECT_TRUE(control._inactive);
  // 0.45 and 0.1 add up to 0.55 s, just past the 0.5 s of grace.
  Simulate(0.1f);
  EXPECT_FALSE(control._inactive);

  player->_currentHealth = 0;
  // Setting the health to zero is not enough; this call moves the fighter into the death state.
  player->IsDeath();
  ASSERT_EQ(player->_state, AnimStates::DEATH);
  control.MakeInaktive(0.1f);
  Simulate(0.5f);
  EXPECT_TRUE(control._inactive);
}

TEST_F(PlayerControls, AReviveAfterDyingPoweredUpEndsThePowerUpsEffects) {
  PlayerControl& control = playerControl();
  player->PowerUpStart();
  control._poweredUp = true;
  // Makes sure the power-up really took hold, so the checks after the reset cannot pass on effects
  // that never started.
  ASSERT_EQ(player->_powerUpSpeedMultiplyer, 1.2f);
  ASSERT_TRUE(player->powerUpEffectLeft->activeSelf());
  player->_currentHealth = 0;
  player->IsDeath();
  Simulate(0.5f);
  control.Reset();
  EXPECT_EQ(player->_state, AnimStates::IDLE);
  EXPECT_EQ(player->_currentHealth, player->_maximumHealth);
  EXPECT_EQ(player->_powerUpSpeedMultiplyer, 1);
  EXPECT_FALSE(control._poweredUp);
  // Both animator speeds are back at the clips' own rates, with nothing of the 1.2 factor left in
  // them.
  EXPECT_EQ(AnimatorOf(*player).GetFloat("IdleSpeed"), player->_idle._animationSpeed);
  EXPECT_EQ(AnimatorOf(*player).GetFloat("WalkSpeed"), player->_walk._animationSpeed);
  EXPECT_FALSE(player->powerUpEffectLeft->activeSelf());
  EXPECT_FALSE(player->powerUpEffectRight->activeSelf());
  EXPECT_FALSE(AnimatorOf(*player).GetBool("Death"));
}

}  // namespace
}  // namespace kf::test
