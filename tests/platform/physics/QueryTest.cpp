/*
 * Asks the physics world for overlaps, rays, single bounds and change counts while boxes move,
 * change or vanish. Expected values are worked out by hand from the boxes' places and sizes.
 * Transform changes reach the queries through a frame or an explicit sync, so the tests run frames
 * between a change and its check unless they test the immediate answer. Several tests go through a
 * table of cases in one world, where each case starts from what the one before left, so their
 * order matters. The last test covers layer names and masks on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsFixture.h"
#include "support/MoveBy.h"

namespace kf::test {
namespace {

// Members are made in the order written, after the base class's ground. That fixes the creation
// order in which overlap results are expected.
class QueryTest : public PhysicsTest {
 protected:
  // Along the street: an enemy, the player, a prop, a second enemy, all within
  // reach of one hit box; a far enemy, a disabled one and one switched off.
  GameObject& enemy = MakeBox("Enemy1", {0, 1, 0}, {1, 2, 1}, "Enemy", Body::Kinematic);
  GameObject& player = MakeBox("Player", {0, 1, 1}, {1, 2, 1}, "Player", Body::Kinematic);
  GameObject& prop = MakeBox("Prop", {0, 0.5f, 2}, {1, 1, 1}, "DestroyableObject", Body::None);
  GameObject& enemy2 = MakeBox("Enemy2", {0, 1, -1}, {1, 2, 1}, "Enemy", Body::Kinematic);
  GameObject& farEnemy = MakeBox("Far", {0, 1, 20}, {1, 2, 1}, "Enemy", Body::Kinematic);
  // This box and the next reach from z 3 to 4, into the hit box that ends at 3.5, so they would be
  // reported if switching off had no effect.
  GameObject& disabled = MakeBox("Disabled", {0, 1, 3.5f}, {1, 2, 1}, "Enemy", Body::None);
  GameObject& inactive = MakeBox("Inactive", {0, 1, 3.5f}, {1, 2, 1}, "Enemy", Body::None);

  void SetUp() override {
    Collider(disabled)->SetEnabled(false);
    inactive.SetActive(false);
  }
};

TEST_F(QueryTest, OverlapBoxHonoursTheMaskAndReportsInCreationOrder) {
  std::vector<BoxCollider*> found;
  const vec3 center{0, 1, 0.5f};
  // Half extents: the hit box covers x -1.5 to 1.5, y 0 to 2 and z -2.5 to 3.5, which leaves out
  // the far enemy at z 20.
  const vec3 half{1.5f, 1.0f, 3.0f};
  physics().OverlapBox(center, half, LayerMask::GetMask({"Enemy", "DestroyableObject"}), found);
  // Sorted along z, the second enemy at -1 would come first; it is last because it was made last
  // of the three.
  EXPECT_EQ(found, (std::vector<BoxCollider*>{Collider(enemy), Collider(prop), Collider(enemy2)}));

  EXPECT_EQ(physics().OverlapBox(center, half, LayerMask::GetMask({"Player"})),
            (std::vector<BoxCollider*>{Collider(player)}));
  EXPECT_EQ(physics().OverlapBox(center, half, LayerMask::GetMask({"Item"})).size(), 0u);

  // Order stays creation order after the world has stepped and things moved.
  enemy.transform().SetPosition({0, 1, 1.5f});
  Simulate(world, 0.1f);
  // Three results fit the storage the first query left, so the same address shows that the vector
  // was refilled rather than replaced.
  const auto* before = found.data();
  physics().OverlapBox(center, half, LayerMask::GetMask({"Enemy", "DestroyableObject"}), found);
  EXPECT_EQ(found, (std::vector<BoxCollider*>{Collider(enemy), Collider(prop), Collider(enemy2)}));
  EXPECT_EQ(found.data(), before);  // the caller's buffer was reused
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMask) {
  struct Case {
    const char* label;
    vec3 origin;
    vec3 direction;
    float maxDistance;
    LayerMask mask;
    GameObject* expected;
    float distance;
    vec3 normal;
  };
  const LayerMask environment = LayerMask::GetMask({"Environment"});
  const LayerMask fighters = LayerMask::GetMask({"Player", "Enemy"});
  // Distances run from the origin to the first face: along the street the second enemy's near face
  // is at -1 - 0.5 = -1.5, which is 3.5 from -5. The unnormalised direction still gives 3, not
  // 3/7. A ray of 4.9 from height 5 stops 0.1 above the ground, and one of 0.3 from an enemy's
  // centre never leaves its box, so neither hits.
  const Case cases[] = {
      {"ground from 0.2 above",
       {0, 0.2f, 5},
       {0, -1, 0},
       10,
       environment,
       &ground,
       0.2f,
       {0, 1, 0}},
      {"unnormalised direction", {0, 3, 5}, {0, -7, 0}, 10, environment, &ground, 3, {0, 1, 0}},
      {"fighter over the ground",
       {0, 5, 0},
       {0, -1, 0},
       10,
       environment | fighters,
       &enemy,
       3,
       {0, 1, 0}},
      {"masked fighters only", {0, 5, 1}, {0, -1, 0}, 10, fighters, &player, 3, {0, 1, 0}},
      {"along the street", {0, 1, -5}, {0, 0, 1}, 100, fighters, &enemy2, 3.5f, {0, 0, -1}},
      {"too short", {0, 5, 5}, {0, -1, 0}, 4.9f, environment, nullptr, 0, {}},
      {"starting inside", {0, 1, 0}, {0, 0, 1}, 0.3f, fighters, nullptr, 0, {}},
      {"upwards", {0, 5, 5}, {0, 1, 0}, 100, LayerMask::Everything(), nullptr, 0, {}},
      {"disabled and inactive unseen", {-3, 1, 3.5f}, {1, 0, 0}, 100, fighters, nullptr, 0, {}},
      {"no direction", {0, 5, 5}, {0, 0, 0}, 100, environment, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = physics().Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit);
    ASSERT_EQ(found, c.expected != nullptr) << c.label;
    // Leaving here on a miss also keeps the zero direction away from glm::normalize, which would
    // divide by zero.
    if (!found) continue;
    EXPECT_EQ(hit.collider, Collider(*c.expected)) << c.label;
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.label;
    EXPECT_EQ(hit.normal, c.normal) << c.label;
    const vec3 point = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - point), 0.0f, 1e-5f) << c.label;
  }
}

// The index keeps its order from step to step; a box that moves must be found
// where it went at once, however far it went and whatever it became.
TEST_F(QueryTest, MovedBoxIsFoundWhereItWentAndNotWhereItWas) {
  struct Case {
    const char* label;
    GameObject* box;
    vec3 to;
    vec3 size;
    bool sync;  // read at once rather than by a step
  };
  // The wall is 20 long around z 40, so it covers 30 to 50 and is clear of the old place at 20.
  // The last case then has to find the same box short again at 6.
  const Case cases[] = {
      {"kinematic past every other box", &enemy2, {0, 1, 12}, {1, 2, 1}, false},
      {"still box read again by hand", &prop, {0, 0.5f, -9}, {1, 1, 1}, true},
      {"grown as long as a wall", &farEnemy, {0, 1, 40}, {1, 2, 20}, false},
      {"long box shrunk back", &farEnemy, {0, 1, 6}, {1, 2, 1}, false},
  };
  const LayerMask all = LayerMask::Everything();
  for (const Case& c : cases) {
    const vec3 from = Collider(*c.box)->bounds().center();
    c.box->transform().SetPosition(c.to);
    Collider(*c.box)->SetSize(c.size);
    if (c.sync)
      physics().SyncTransforms();
    else
      Frames(world, 2);
    const auto seen = [&](vec3 at) {
      const auto found = physics().OverlapBox(at, vec3(0.1f), all);
      return std::find(found.begin(), found.end(), Collider(*c.box)) != found.end();
    };
    EXPECT_TRUE(seen(c.to)) << c.label;
    EXPECT_FALSE(seen(from)) << c.label;
    RaycastHit hit;
    // Starts 5 above the new centre and reaches 5 below it, so the moved box has to be the first
    // thing under it.
    ASSERT_TRUE(physics().Raycast(c.to + vec3(0, 5, 0), {0, -1, 0}, 10, all, hit)) << c.label;
    EXPECT_EQ(hit.collider, Collider(*c.box)) << c.label;
  }
}

// A box that stood still for steps is not worked out again until something it
// is read from changes; every such change must move it in the queries.
TEST_F(QueryTest, StandingBoxIsReadAgainWhenAnythingItIsReadFromChanges) {
  GameObject& cart = world.CreateObject("Cart");
  GameObject& rack = world.CreateObject("Rack", &cart.transform());
  GameObject& crate =
      MakeBox("Crate", {0, 0.5f, 8}, {1, 1, 1}, "DestroyableObject", Body::None, &rack.transform());
  GameObject& barrow = world.CreateObject("Barrow");
  // Cancels the crate's local z of 8, so that the crate comes to z 0 once it hangs here.
  barrow.transform().SetPosition({0, 0, -8});
  struct Case {
    const char* label;
    std::function<void()> change;
    vec3 center;  // where the crate's box stands afterwards, and how big it is
    vec3 size;
    const char* layer;
  };
  // Changes add up from case to case. Scaling the cart, which stands at z 2, doubles everything
  // below it: height (1 + 0.5) * 2 = 3, depth 2 + 8 * 2 = 18, size 2. Raising the box's centre by
  // 1 then adds 2, giving 5, and a size of 0.5 comes out as 1. On the unscaled barrow the crate
  // keeps its local position, so its box is at 0.5 + 1 = 1.5 with its plain size of 0.5.
  const Case cases[] = {
      {"the cart under its rack rolls",
       [&] {
         cart.transform().SetPosition({0, 0, 2});
       },
       {0, 0.5f, 10},
       vec3(1.0f),
       "DestroyableObject"},
      {"the rack is raised",
       [&] {
         rack.transform().SetLocalPosition({0, 1, 0});
       },
       {0, 1.5f, 10},
       vec3(1.0f),
       "DestroyableObject"},
      {"the cart is scaled up",
       [&] { cart.transform().SetLocalScale(vec3(2.0f)); },
       {0, 3, 18},
       vec3(2.0f),
       "DestroyableObject"},
      {"the box's centre is moved up",
       [&] {
         Collider(crate)->SetCenter({0, 1, 0});
       },
       {0, 5, 18},
       vec3(2.0f),
       "DestroyableObject"},
      {"the box is made smaller",
       [&] { Collider(crate)->SetSize(vec3(0.5f)); },
       {0, 5, 18},
       vec3(1.0f),
       "DestroyableObject"},
      {"the crate changes layer",
       [&] { crate.SetLayer(Layers::NameToLayer("Item")); },
       {0, 5, 18},
       vec3(1.0f),
       "Item"},
      {"the crate goes onto the barrow",
       [&] { crate.transform().SetParent(&barrow.transform(), false); },
       {0, 1.5f, 0},
       vec3(0.5f),
       "Item"},
      {"the box is switched off, put back in the middle and switched on",
       [&] {
         // The centre changes while the collider is off, so switching it on has to read the box
         // afresh and not bring back the old one.
         Collider(crate)->SetEnabled(false);
         Collider(crate)->SetCenter(vec3(0.0f));
         Collider(crate)->SetEnabled(true);
       },
       {0, 0.5f, 0},
       vec3(0.5f),
       "Item"},
  };
  Frames(world, 2);
  for (const Case& c : cases) {
    const vec3 from = Collider(crate)->bounds().center();
    c.change();
    Frames(world, 2);
    const auto seen = [&](vec3 at, const char* layer) {
      const auto found = physics().OverlapBox(at, vec3(0.01f), LayerMask::GetMask({layer}));
      return std::find(found.begin(), found.end(), Collider(crate)) != found.end();
    };
    EXPECT_TRUE(seen(c.center, c.layer)) << c.label;
    // Where only the size or the layer changed, the centre is still inside the box and a hit there
    // would be right.
    if (from != c.center) {
      EXPECT_FALSE(seen(from, "DestroyableObject") || seen(from, "Item")) << c.label;
    }
    const Box box = Collider(crate)->bounds();
    EXPECT_NEAR(glm::length(box.center() - c.center), 0.0f, 1e-5f) << c.label;
    EXPECT_NEAR(glm::length(box.size() - c.size), 0.0f, 1e-5f) << c.label;
  }
}

// The index takes in only the boxes that changed since the last query: a box
// moved by the step, pushed apart from another or moved after older boxes went
// away is found where it is now.
TEST_F(QueryTest, BoxesAreFoundWhereTheStepsLeftThem) {
  const LayerMask all = LayerMask::Everything();
  const auto seen = [&](GameObject& box, vec3 at) {
    const auto found = physics().OverlapBox(at, vec3(0.01f), all);
    return std::find(found.begin(), found.end(), Collider(box)) != found.end();
  };
  GameObject& falling = MakeCrate({-3, 3, 10});
  GameObject& left = MakeCrate({3, 0.5f, 10});
  // Starts half a unit inside the left crate: one spans z 9.5 to 10.5, the other 10 to 11. Each
  // must be pushed more than 0.01 outwards for the probes at the edges to mean anything.
  GameObject& right = MakeCrate({3, 0.5f, 10.5f});
  Frames(world, 2);
  // Each is found at its outer edge, beyond where it stood before the push.
  const Box leftBox = Collider(left)->bounds();
  const Box rightBox = Collider(right)->bounds();
  ASSERT_LT(leftBox.min.z, 9.49f);
  ASSERT_GT(rightBox.max.z, 11.01f);
  EXPECT_TRUE(seen(left, {3, 0.5f, leftBox.min.z + 0.005f})) << "pushed apart";
  EXPECT_TRUE(seen(right, {3, 0.5f, rightBox.max.z - 0.005f})) << "pushed apart";
  Body(falling).SetVelocity({0, 0, -6});
  Simulate(world, 1.0f);
  const Box landed = Collider(falling)->bounds();
  // Wholly below z 9, the crate is clear of its first span, 9.5 to 10.5, so the miss at z 10 is a
  // fair test.
  ASSERT_LT(landed.max.z, 9.0f);
  EXPECT_TRUE(seen(falling, landed.center())) << "thrown along the street";
  EXPECT_FALSE(seen(falling, {-3, 0.5f, 10})) << "thrown along the street";

  farEnemy.transform().SetPosition({0, 1, 30});
  Frames(world, 1);
  world.Destroy(enemy);  // the boxes after it are numbered anew
  Frames(world, 1);
  EXPECT_TRUE(seen(farEnemy, {0, 1, 30}));
  farEnemy.transform().SetPosition({0, 1, 40});
  Frames(world, 1);
  EXPECT_TRUE(seen(farEnemy, {0, 1, 40})) << "moved after a box went away";
}

TEST_F(QueryTest, DestroyedBoxesLeaveTheQueriesAndTheOthersStay) {
  world.Destroy(enemy);  // the first of the boxes along the street, and an older one
  world.Destroy(ground);
  Frames(world, 1);
  const LayerMask all = LayerMask::Everything();
  EXPECT_EQ(physics().OverlapBox({0, 1, 0.5f}, {1.5f, 1.0f, 3.0f}, all),
            (std::vector<BoxCollider*>{Collider(player), Collider(prop), Collider(enemy2)}));
  RaycastHit hit;
  // The ground's top was 0.2 below this origin, so a hit here would come from the destroyed box.
  EXPECT_FALSE(physics().Raycast({5, 0.2f, 5}, {0, -1, 0}, 10, all, hit));
  ASSERT_TRUE(physics().Raycast({0, 5, 20}, {0, -1, 0}, 10, all, hit));
  EXPECT_EQ(hit.collider, Collider(farEnemy));
}

// A lying thing asks for its own box every frame: each box must answer for
// itself while boxes made before it go (which renumbers the physics' arrays),
// new ones come, and switched-off ones come back where they were moved.
TEST_F(QueryTest, EachBoxAnswersForItselfWhileOthersComeAndGo) {
  struct Standing {
    GameObject* object;
    vec3 center;
    vec3 size;
  };
  // None of these three is touched by the cases; they must keep their answers. Cases that bring in
  // a box add it to the list, and it is checked from then on.
  std::vector<Standing> standing = {{&prop, {0, 0.5f, 2}, vec3(1.0f)},
                                    {&enemy2, {0, 1, -1}, {1, 2, 1}},
                                    {&farEnemy, {0, 1, 20}, {1, 2, 1}}};
  const auto stands = [&](GameObject& object, vec3 center, vec3 size) {
    standing.push_back({&object, center, size});
  };
  struct Case {
    const char* label;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the oldest box destroyed", [&] { world.Destroy(ground); }},
      {"an older collider taken off its object", [&] { world.Destroy(*Collider(enemy)); }},
      {"a box made after them all",
       [&] {
         stands(MakeBox("Late", {2, 1, 4}, {1, 3, 1}, "Enemy", Body::None), {2, 1, 4}, {1, 3, 1});
       }},
      {"a disabled collider enabled where its object was moved",
       [&] {
         disabled.transform().SetPosition({1, 1, 6});
         Collider(disabled)->SetEnabled(true);
         stands(disabled, {1, 1, 6}, {1, 2, 1});
       }},
      {"a switched-off object switched on",
       [&] {
         inactive.transform().SetPosition({-1, 1, 8});
         inactive.SetActive(true);
         stands(inactive, {-1, 1, 8}, {1, 2, 1});
       }},
      {"an older box destroyed after the others came", [&] { world.Destroy(player); }},
  };
  for (const Case& c : cases) {
    c.change();
    // Asked before the frame (a box just enabled is read where it stands) and after it.
    for (int frames = 0; frames < 2; ++frames) {
      for (const Standing& s : standing) {
        const Box box = Collider(*s.object)->bounds();
        // Exact equality holds because the centres and half sizes are multiples of 0.5, which
        // floats store exactly.
        EXPECT_TRUE(box == Box::Around(s.center, s.size * 0.5f))
            << c.label << ": " << s.object->name << (frames ? " after the frame" : "");
      }
      Frames(world, 1);
    }
  }
}

// What a caller may keep a ray's answer by: the count stands still while only
// boxes on other layers move.
TEST_F(QueryTest, LayerChangesCountWhatQueriesOnTheLayersCouldSee) {
  const LayerMask environment = LayerMask::GetMask({"Environment"});
  // Enemy alone, without the player, so the player's walk must leave both counts still.
  const LayerMask fighters = LayerMask::GetMask({"Enemy"});
  struct Case {
    const char* label;
    std::function<void()> change;
    bool environmentChanges;
    bool fightersChange;
  };
  // The prop starts on a layer in neither mask, so joining the ground's layer moves one count
  // only.
  const Case cases[] = {
      {"nothing", [] {}, false, false},
      {"an enemy walks",
       [&] {
         MoveBy(enemy.transform(), {0, 0, 0.5f});
       },
       false, true},
      {"the player walks",
       [&] {
         MoveBy(player.transform(), {0, 0, 0.5f});
       },
       false, false},
      {"the ground moves",
       [&] {
         MoveBy(ground.transform(), {0, -0.5f, 0});
       },
       true, false},
      {"an enemy is switched off", [&] { enemy2.SetActive(false); }, false, true},
      {"a prop joins the ground's layer",
       [&] { prop.SetLayer(Layers::NameToLayer("Environment")); }, true, false},
      {"a new wall",
       [&] {
         MakeBox("Wall", {5, 1, 0}, {1, 2, 40}, "Environment", Body::None);
       },
       true, false},
      {"an enemy is destroyed", [&] { world.Destroy(farEnemy); }, false, true},
  };
  // Takes in the new boxes first, so that the case in which nothing happens really sees no change.
  Frames(world, 2);
  for (const Case& c : cases) {
    const std::uint64_t environmentBefore = physics().LayerChanges(environment);
    const std::uint64_t fightersBefore = physics().LayerChanges(fighters);
    c.change();
    Frames(world, 2);
    EXPECT_EQ(physics().LayerChanges(environment) != environmentBefore, c.environmentChanges)
        << c.label;
    EXPECT_EQ(physics().LayerChanges(fighters) != fightersBefore, c.fightersChange) << c.label;
  }
}

TEST(Layers, NamesMasksAndNewLayers) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::LayerToName(Layers::NameToLayer("Environment")), "Environment");
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(
      LayerMask::GetMask({"Player", "Enemy"}),
      LayerMask::Of(Layers::NameToLayer("Player")) | LayerMask::Of(Layers::NameToLayer("Enemy")));

  const int water = Layers::Define("Water");
  EXPECT_GE(water, 6);
  // Defining the name again must return the same number instead of using up another layer.
  EXPECT_EQ(Layers::Define("Water"), water);
  EXPECT_TRUE(LayerMask::GetMask({"Water"}).Contains(water));

  LogCapture capture;
  // NameToLayer gives -1 for the unknown name, which cannot be a bit position, so it is left out
  // of the mask and logged.
  EXPECT_EQ(LayerMask::GetMask({"Nowhere", "Item"}), LayerMask::GetMask({"Item"}));
  EXPECT_TRUE(capture.ContainsError("[LayerMask] unknown layer \"Nowhere\""));
}

}  // namespace
}  // namespace kf::test
