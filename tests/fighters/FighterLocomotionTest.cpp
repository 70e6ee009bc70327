// Walking, turning, root motion, the shadow and the playable box on the test street.
#include "fighters/FighterStreet.h"

namespace kf::test {
namespace {

// Movement is checked by placing or pushing a fighter, running frames of a sixtieth of a second
// and comparing positions. Depth runs along x and the length of the street along z, so the
// clamping tests read the two axes separately.
class FighterLocomotion : public FighterStreet {};

TEST_F(FighterLocomotion, WalkingMovesBySpeedTimesTimeWithTheDepthAxisNegated) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(2);
  const vec3 start = Position(fighter);
  // Movement covers one frame's worth of ground per call, so it is called once after each frame.
  // Sixty calls make one second: at 2.5 units a second, z gains 2.5 and x changes by -0.4 * 2.5 =
  // -1.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    fighter.Movement(vec3(0.4f, 0, 1));
  }
  const vec3 moved = Position(fighter) - start;
  EXPECT_NEAR(moved.x, -0.4f * 2.5f, 1e-3f);  // stick up walks toward −x
  EXPECT_NEAR(moved.z, 2.5f, 1e-3f);
  EXPECT_NEAR(moved.y, 0, 1e-3f);
}

TEST_F(FighterLocomotion, WalkingIsRefusedWhereTheStateForbidsIt) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(2);
  // The state is set by hand and must hold for all thirty frames; the same stick input in a
  // walking state would carry the fighter more than a unit.
  fighter._state = AnimStates::HIT;
  const vec3 start = Position(fighter);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    fighter.Movement(vec3(0, 0, 1));
  }
  EXPECT_NEAR(Position(fighter).z, start.z, 1e-4f);
}

TEST_F(FighterLocomotion,
       TurningCoversASixthOfTheRemainingAnglePerFrameWhileTheDirectionFlipsAtOnce) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(2);
  fighter._direction = -1;
  float remaining = 180;
  for (int frame = 0; frame < 12; ++frame) {
    fighter.LookatDirection();
    const float now = 180 - fighter._rot;
    // Each call leaves five sixths of the angle: 180, then 150, then 125. The expected value is
    // worked out from the last measured angle, so small rounding errors do not add up over the
    // twelve frames.
    EXPECT_NEAR(now, remaining * (1 - 1.0f / 6), 0.01f) << "frame " << frame;
    remaining = now;
    const quat expected = YawRotation(fighter._rot);
    // A quaternion and its negative are the same turn, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(fighter.model()->transform().rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(fighter._direction, -1);
    Frames(1);
  }
  EXPECT_LT(remaining, 180 * 0.2f);  // most of the way round after a fifth of a second
}

TEST_F(FighterLocomotion, RootMotionMovesTheRootAndDropsTheModelsDepth) {
  CharacterControl& fighter = SpawnPlayer({0, 0, 0});
  Frames(2);
  const vec3 start = Position(fighter);
  // Stands in for a clip that has moved the model away from its root. One frame must hand z and y
  // to the root, throw x away and put the model back at zero, or the offset would be added again
  // every frame.
  fighter.model()->transform().SetLocalPosition(vec3(0.3f, 0.25f, 0.5f));
  Frames(1);
  EXPECT_EQ(fighter.model()->transform().localPosition(), vec3(0.0f));
  EXPECT_NEAR(Position(fighter).x, start.x, 1e-4f);
  EXPECT_NEAR(Position(fighter).z, start.z + 0.5f, 1e-4f);
  EXPECT_NEAR(Position(fighter).y, start.y + 0.25f, 1e-4f);
}

TEST_F(FighterLocomotion, TheShadowLiesOnTheGroundBelowAndGrowsWithHeight) {
  CharacterControl& fighter = SpawnPlayer({1, 0, 3});
  Frames(2);
  GameObject& shadow = *fighter._ShadowTransform.Get();
  EXPECT_NEAR(shadow.transform().position().y, 0.1f, 1e-3f);
  EXPECT_NEAR(shadow.transform().position().z, 3, 1e-3f);
  EXPECT_NEAR(shadow.transform().localScale().x, 1, 1e-3f);

  // Without gravity the fighter stays at the height it is given, so the shadow can be measured
  // there. One unit up, the scale is 1 + 1/2 = 1.5.
  BodyOf(fighter).useGravity = false;
  fighter.transform().SetPosition({1, 1, 4});
  Frames(1);
  EXPECT_NEAR(shadow.transform().position().y, 0.1f, 1e-3f);
  EXPECT_NEAR(shadow.transform().position().z, 4, 1e-3f);
  EXPECT_NEAR(shadow.transform().localScale().x, 1 + 1 / 2.0f, 1e-2f);

  // The platform's top is at 1.5, so the shadow lies at 1.6: the same 0.1 above the surface
  // underfoot as on the street, not above y = 0.
  fighter.transform().SetPosition({0, 1.5f, 23});  // standing on the platform
  Frames(1);
  EXPECT_NEAR(shadow.transform().position().y, 1.6f, 1e-3f);
}

// One row of the bounds table: where a fighter starts and where one frame of clamping must leave
// it. With _stayInStage off only x is held, so z = 17 stays. With it on, a player stops at the
// ends, -5 and 15, and an enemy one unit inside them, at -4 and 14.
struct BoundsCase {
  const char* who;
  bool player;
  bool stayInStage;
  vec3 start;
  vec3 expected;
};

TEST_F(FighterLocomotion, BoundsClampDepthForEveryFighterAndTheStreetForThoseThatStayInStage) {
  level->_up = -2;
  level->_down = 2;
  level->_left = -5;
  level->_right = 15;
  level->_clampCharacterPositions = true;
  const BoundsCase cases[] = {
      {"player", true, false, {2.6f, 0, 17}, {2, 0, 17}},
      {"player in stage", true, true, {-2.6f, 0, 17}, {-2, 0, 15}},
      {"player in stage, left", true, true, {0, 0, -7}, {0, 0, -5}},
      {"enemy", false, false, {2.6f, 0, 17}, {2, 0, 17}},
      {"enemy in stage", false, true, {2.6f, 0, 17}, {2, 0, 14}},
      {"enemy in stage, left", false, true, {0, 0, -7}, {0, 0, -4}},
  };
  for (const BoundsCase& c : cases) {
    CharacterControl& fighter = c.player ? SpawnPlayer(c.start) : SpawnEnemy(c.start);
    fighter._stayInStage = c.stayInStage;
    Frames(1);
    EXPECT_NEAR(Position(fighter).x, c.expected.x, 1e-3f) << c.who;
    EXPECT_NEAR(Position(fighter).z, c.expected.z, 1e-3f) << c.who;
    // Removed, with a frame to let it go, so that the next row's fighter has the street to itself.
    world.Destroy(fighter.gameObject());
    Frames(1);
  }
}

// An enemy walks in from beyond the screen's edge; once in, a knock-back,
// push or throw never leaves it where the player cannot get at it.
TEST_F(FighterLocomotion, AnEnemyThatCameWithinTheStreetsReachStaysWithinIt) {
  level->_up = -2;
  level->_down = 2;
  level->_left = -5;
  level->_right = 15;
  level->_clampCharacterPositions = true;
  struct Case {
    const char* how;
    float pushedTo;
    float expected;
  };
  const Case cases[] = {{"knocked beyond the left end", -8, -4},
                        {"pushed beyond the right end", 17.5f, 14},
                        {"inside", 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CharacterControl& enemy = SpawnEnemy({0, 0, 5});
    enemy.GetComponent<EnemyControl>()->_seeDistance = 0;  // stands where it is put
    // This frame at z = 5 puts the enemy within the street before it is pushed. The plain enemy in
    // the table above starts at 17, beyond the end, and is left there; one that has been inside is
    // brought back to 14 or -4.
    Frames(1);
    enemy.transform().SetPosition({0, 0, c.pushedTo});
    Frames(1);
    EXPECT_NEAR(Position(enemy).z, c.expected, 1e-3f);
    world.Destroy(enemy.gameObject());
    Frames(1);
  }
}

TEST_F(FighterLocomotion, NothingIsClampedUntilTheLevelTurnsClampingOn) {
  level->_up = -2;
  level->_down = 2;
  CharacterControl& fighter = SpawnPlayer({2.6f, 0, 0});
  Frames(2);
  EXPECT_NEAR(Position(fighter).x, 2.6f, 1e-3f);
  level->_clampCharacterPositions = true;
  // _dontRun holds the clamp off even with the level's switch on, so x stays at 2.6. The first
  // frame after it is cleared brings the fighter to 2.
  fighter._dontRun = true;
  Frames(1);
  EXPECT_NEAR(Position(fighter).x, 2.6f, 1e-3f);
  fighter._dontRun = false;
  Frames(1);
  EXPECT_NEAR(Position(fighter).x, 2, 1e-3f);
}

}  // namespace
}  // namespace kf::test
