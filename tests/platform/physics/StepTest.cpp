#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsFixture.h"

namespace kf::test {
namespace {

TEST_F(PhysicsTest, BoxDroppedFromTwoMetresLandsWithOneContactAndRests) {
  GameObject& crate = MakeCrate({0, 2.5f, 0});  // its bottom 2 m above the ground
  Simulate(world, 2.0f);

  ASSERT_EQ(Log(crate).notes.size(), 1u);
  const ContactNote& landing = Log(crate).notes[0];
  EXPECT_TRUE(landing.begin);
  EXPECT_EQ(landing.other, Collider(ground));
  EXPECT_EQ(landing.otherLayer, Layers::NameToLayer("Environment"));
  EXPECT_GT(glm::length(landing.relativeVelocity), 4.0f);
  EXPECT_GT(landing.relativeVelocity.y, 0.0f);  // the ground comes up at it
  ASSERT_EQ(Log(ground).notes.size(), 1u);
  EXPECT_EQ(Log(ground).notes[0].other, Collider(crate));
  EXPECT_FLOAT_EQ(Log(ground).notes[0].relativeVelocity.y, -landing.relativeVelocity.y);

  EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f);
  EXPECT_NEAR(glm::length(Body(crate).velocity()), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityForOneStepOnly) {
  struct Case {
    ForceMode mode;
    float expected;  // for a push of 10 on a mass of 2, step 0.02
  };
  for (const Case& c :
       {Case{ForceMode::Force, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 10 * 0.02f},
        Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
    GameObject& crate = MakeCrate({0, 5, 0});
    Rigidbody& body = Body(crate);
    body.useGravity = false;
    body.SetMass(2);
    body.AddForce({0, 0, 10}, c.mode);
    physics().Step(0.02f);
    EXPECT_FLOAT_EQ(body.velocity().z, c.expected) << static_cast<int>(c.mode);
    physics().Step(0.02f);
    EXPECT_FLOAT_EQ(body.velocity().z, c.expected) << static_cast<int>(c.mode);
    world.Destroy(crate);
    world.Frame(0);
  }
}

TEST_F(PhysicsTest, RelativeTorqueSpinsAboutTheBodysOwnAxisAndTurnsItsObject) {
  GameObject& stick = MakeCrate({0, 5, 0});
  stick.transform().SetRotation(YawRotation(90));
  Rigidbody& body = Body(stick);
  body.useGravity = false;
  body.angularDrag = 0;
  body.AddRelativeTorque({1, 0, 0}, ForceMode::Acceleration);  // the body's x is the world's −z
  physics().Step(0.02f);

  const vec3 spin = body.angularVelocity();
  EXPECT_NEAR(spin.x, 0.0f, 1e-6f);
  EXPECT_NEAR(spin.z, -0.02f, 1e-6f);
  EXPECT_GT(stick.transform().up().x, 0.0f);                // tipping over towards +x
  EXPECT_EQ(Collider(stick)->bounds().size(), vec3(1.0f));  // the box stays upright
}

TEST_F(PhysicsTest, SpinIsCappedAtTheMaximumAngularVelocity) {
  Rigidbody& body = Body(MakeCrate({0, 5, 0}));
  body.AddTorque({0, 1e6f, 0});
  physics().Step(0.02f);
  EXPECT_NEAR(glm::length(body.angularVelocity()), body.maxAngularVelocity, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  GameObject& hand = world.CreateObject("Hand");
  hand.transform().SetPosition({3, 1, 0});
  GameObject& bat = MakeBox("Bat", {}, {0.2f, 1, 0.2f}, "Item", Body::Kinematic, &hand.transform());
  bat.transform().SetLocalPosition({0, 0.5f, 0});
  GameObject& crate = MakeCrate({0, 0.5f, 0});
  Simulate(world, 0.5f);
  EXPECT_EQ(bat.transform().position(), vec3(3, 1.5f, 0));  // no falling while held

  hand.transform().SetPosition({0.5f, 0.5f, 0});  // swing the bat into the crate
  Simulate(world, 0.1f);
  EXPECT_EQ(bat.transform().position(), vec3(0.5f, 1.0f, 0));
  EXPECT_EQ(Collider(bat)->bounds().center(), vec3(0.5f, 1.0f, 0));
  EXPECT_LE(crate.transform().position().x, 0.5f - 0.1f - 0.5f + 1e-4f);  // pushed clear of the bat
  EXPECT_EQ(Log(crate).Count(true), 2);  // the ground, then the bat
  EXPECT_EQ(Log(bat).Count(true), 1);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichPairsCollide) {
  struct Case {
    const char* lower;
    const char* upper;
    bool ignore;
    float upperRestsAt;
  };
  for (const Case& c : {Case{"Enemy", "Player", false, 1.5f}, Case{"Enemy", "Player", true, 0.5f},
                        Case{"Environment", "Item", true, -100.0f}}) {
    World fresh;
    fresh.physics().IgnoreLayerCollision(c.lower, c.upper, c.ignore);
    auto make = [&](const char* layer, vec3 position, bool dynamic) -> GameObject& {
      GameObject& object = fresh.CreateObject(layer);
      object.SetLayer(Layers::NameToLayer(layer));
      object.transform().SetPosition(position);
      if (dynamic) object.AddComponent<Rigidbody>();
      object.AddComponent<BoxCollider>();
      return object;
    };
    GameObject& floor = make("Environment", {0, -0.5f, 0}, false);
    floor.GetComponent<BoxCollider>()->SetSize({40, 1, 40});
    make(c.lower, {0, 0.5f, 0}, c.lower != std::string_view("Environment"));
    GameObject& upper = make(c.upper, {0, 3, 0}, true);
    Simulate(fresh, 2.0f);
    const float height = upper.transform().position().y;
    if (c.upperRestsAt < -10)
      EXPECT_LT(height, -10.0f) << c.upper;
    else
      EXPECT_NEAR(height, c.upperRestsAt, 1e-2f) << c.lower << " / " << c.upper << " " << c.ignore;
  }
}

TEST_F(PhysicsTest, FastBodyDoesNotPassThroughThinGround) {
  GameObject& plank = MakeBox("Plank", {0, 10, 0}, {4, 0.02f, 4}, "Environment", Body::None);
  GameObject& bolt = MakeBox("Bolt", {0, 12, 0}, vec3(0.2f), "Item", Body::Dynamic);
  Body(bolt).SetVelocity({0, -300, 0});  // 6 m in one step
  Simulate(world, 0.5f);
  EXPECT_NEAR(bolt.transform().position().y, 10.01f + 0.1f, 1e-3f);
  ASSERT_EQ(Log(bolt).notes.size(), 1u);
  EXPECT_EQ(Log(bolt).notes[0].other, Collider(plank));
  EXPECT_GT(Log(bolt).notes[0].relativeVelocity.y, 250.0f);
}

// A cart gliding along the street, and a wall that comes into its way.
constexpr vec3 kWallAhead{0, 3, 1.6f};   // its near side 1 m before the cart
constexpr vec3 kWallClose{0, 3, 0.95f};  // its near side 0.2 m before a slow cart
struct CartStreet {
  World world;
  GameObject& cart = Make("Cart", {0, 3, 0}, vec3(1.0f), "Enemy", Body::Dynamic);
  GameObject* wall = nullptr;
  GameObject* post = nullptr;
  GameObject& Make(const char* name, vec3 at, vec3 size, const char* layer, Body body) {
    GameObject& object = world.CreateObject(name);
    object.SetLayer(Layers::NameToLayer(layer));
    object.transform().SetPosition(at);
    if (body != Body::None) object.AddComponent<Rigidbody>().SetKinematic(body == Body::Kinematic);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }
  GameObject& Wall(vec3 at, const char* layer = "Environment", Body body = Body::None) {
    return *(wall = &Make("Wall", at, {4, 4, 0.2f}, layer, body));
  }
  // Runs `frames` frames and checks that the cart's front never went past
  // `wallFront` and came to rest against it.
  void ExpectCartStopsAt(float wallFront, int frames, const char* label) {
    float deepest = 0;  // how far the cart's front ever went past the wall
    for (int frame = 0; frame < frames; ++frame) {
      Frames(world, 1);
      deepest = std::max(deepest, cart.transform().position().z + 0.5f - wallFront);
    }
    EXPECT_LT(deepest, 1e-3f) << label;
    EXPECT_NEAR(cart.transform().position().z + 0.5f, wallFront, 1e-3f) << label;
    EXPECT_EQ(cart.GetComponent<Rigidbody>()->velocity().z, 0.0f) << label;
  }
};

// A moving box keeps the obstacles near its way from step to step; whatever
// puts a wall in its way must stop it there, from the next step on.
TEST(MovingBox, StopsAtAWallThatComesIntoItsWayWhileItMoves) {
  using Street = CartStreet;
  struct Case {
    const char* label;
    std::function<void(Street&)> before;  // as the cart sets off
    std::function<void(Street&)> change;  // when it is half-way to where the wall will be
  };
  const vec3 far{0, 3, 50};
  const Case cases[] = {
      {"a still wall is moved there by hand", [&](Street& s) { s.Wall(far); },
       [](Street& s) { s.wall->transform().SetPosition(kWallAhead); }},
      {"a wall is put there", [](Street&) {}, [](Street& s) { s.Wall(kWallAhead); }},
      {"a held wall is carried there",
       [&](Street& s) { s.Wall(far, "Environment", Body::Kinematic); },
       [](Street& s) { s.wall->transform().SetPosition(kWallAhead); }},
      {"a held wall is carried there as a held tool the cart does not meet moves",
       [&](Street& s) {
         s.world.physics().IgnoreLayerCollision("Enemy", "Item");
         s.Wall(far, "Environment", Body::Kinematic);
         s.post = &s.Make("Tool", {0, 3, 3}, vec3(0.3f), "Item", Body::Kinematic);
       },
       [](Street& s) {
         s.wall->transform().SetPosition(kWallAhead);
         s.post->transform().SetPosition({0, 3, 3.5f});
       }},
      {"a wall there is switched on", [](Street& s) { s.Wall(kWallAhead).SetActive(false); },
       [](Street& s) { s.wall->SetActive(true); }},
      {"a wall there moves to a layer the cart meets",
       [](Street& s) {
         s.world.physics().IgnoreLayerCollision("Enemy", "Item");
         s.Wall(kWallAhead, "Item");
       },
       [](Street& s) { s.wall->SetLayer(Layers::NameToLayer("Environment")); }},
      {"the cart's layer begins to meet the wall's",
       [](Street& s) {
         s.world.physics().IgnoreLayerCollision("Enemy", "Item");
         s.Wall(kWallAhead, "Item");
       },
       [](Street& s) { s.world.physics().IgnoreLayerCollision("Enemy", "Item", false); }},
      {"a box made before the wall is destroyed",
       [&](Street& s) {
         s.post = &s.Make("Post", far, vec3(1.0f), "Environment", Body::None);
         s.Wall(kWallAhead);
         s.Make("Lamp", far, vec3(1.0f), "Environment", Body::None);
       },
       [](Street& s) { s.world.Destroy(*s.post); }},
  };
  for (const Case& c : cases) {
    Street street;
    Rigidbody& cart = *street.cart.GetComponent<Rigidbody>();
    cart.useGravity = false;
    cart.SetVelocity({0, 0, 2});
    c.before(street);
    Simulate(street.world, 0.3f);
    ASSERT_LT(street.cart.transform().position().z, 0.7f) << c.label;
    c.change(street);
    street.ExpectCartStopsAt(1.5f, 60, c.label);
  }
}

// A box on a body the step moves is no obstacle; once nothing moves it, it
// is one, and a box gliding at it stops there.
TEST(MovingBox, StopsAtABoxThatItsBodyNoLongerMoves) {
  using Street = CartStreet;
  const auto bodyOf = [](GameObject& object) -> Rigidbody& {
    return *object.GetComponent<Rigidbody>();
  };
  struct Case {
    const char* label;
    bool onTrolley;  // the wall is a child of a trolley far away, else a body of its own
    std::function<void(Street&)> change;
  };
  const Case cases[] = {
      {"its body turns kinematic", false, [&](Street& s) { bodyOf(*s.wall).SetKinematic(true); }},
      {"its body is switched off", false, [&](Street& s) { bodyOf(*s.wall).SetEnabled(false); }},
      {"its body is destroyed", false, [&](Street& s) { s.world.Destroy(bodyOf(*s.wall)); }},
      {"it is taken off the trolley", true,
       [](Street& s) { s.wall->transform().SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    Street street;
    Rigidbody& cart = bodyOf(street.cart);
    cart.useGravity = false;
    cart.SetVelocity({0, 0, 2});
    if (c.onTrolley) {
      street.post = &street.Make("Trolley", {0, 3, 50}, vec3(0.2f), "Item", Body::Dynamic);
      bodyOf(*street.post).useGravity = false;
      GameObject& wall = street.world.CreateObject("Wall", &street.post->transform());
      wall.SetLayer(Layers::NameToLayer("Environment"));
      wall.transform().SetPosition(kWallAhead);
      wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.2f});
      street.wall = &wall;
    } else {
      street.Wall(kWallAhead, "Environment", Body::Dynamic);
      bodyOf(*street.wall).useGravity = false;
    }
    Simulate(street.world, 0.3f);
    ASSERT_LT(street.cart.transform().position().z, 0.7f) << c.label;
    c.change(street);
    street.ExpectCartStopsAt(1.5f, 60, c.label);
  }
}

// A slow box searches for obstacles seldom, as it stays long among the ones
// it found: a wall that comes right before it, on a layer it meets, must stop
// it all the same.
TEST(MovingBox, SlowBoxStopsAtAWallThatComesRightBeforeIt) {
  using Street = CartStreet;
  struct Case {
    const char* label;
    std::function<void(Street&)> before;
    std::function<void(Street&)> change;
  };
  const vec3 far{0, 3, 50};
  const Case cases[] = {
      {"a still wall is moved there by hand", [&](Street& s) { s.Wall(far); },
       [](Street& s) { s.wall->transform().SetPosition(kWallClose); }},
      {"a held wall is carried there",
       [&](Street& s) { s.Wall(far, "Environment", Body::Kinematic); },
       [](Street& s) { s.wall->transform().SetPosition(kWallClose); }},
      {"a wall there moves to a layer the cart meets",
       [](Street& s) {
         s.world.physics().IgnoreLayerCollision("Enemy", "Item");
         s.Wall(kWallClose, "Item");
       },
       [](Street& s) { s.wall->SetLayer(Layers::NameToLayer("Environment")); }},
  };
  for (const Case& c : cases) {
    Street street;
    Rigidbody& cart = *street.cart.GetComponent<Rigidbody>();
    cart.useGravity = false;
    cart.SetVelocity({0, 0, 0.5f});
    c.before(street);
    Simulate(street.world, 0.3f);
    ASSERT_LT(street.cart.transform().position().z + 0.5f, 0.85f) << c.label;
    c.change(street);
    street.ExpectCartStopsAt(0.85f, 120, c.label);
  }
}

TEST_F(PhysicsTest, ContactEndsWhenTheBoxesSeparateAndBeginsAgainOnTheNextLanding) {
  GameObject& crate = MakeCrate({0, 0.5f, 0});
  Simulate(world, 0.2f);
  ASSERT_EQ(Log(crate).Count(true), 1);
  Body(crate).AddForce({0, 5, 0}, ForceMode::VelocityChange);
  Simulate(world, 0.1f);
  EXPECT_EQ(Log(crate).Count(false), 1);
  EXPECT_EQ(Log(ground).Count(false), 1);
  Simulate(world, 1.5f);
  EXPECT_EQ(Log(crate).Count(true), 2);
  EXPECT_EQ(Log(crate).Count(false), 1);
}

TEST_F(PhysicsTest, SlidingBoxComesToRestThroughFriction) {
  GameObject& crate = MakeCrate({0, 0.5f, 0});
  Body(crate).SetVelocity({0, 0, 3});
  Simulate(world, 2.0f);
  EXPECT_EQ(Body(crate).velocity(), vec3(0.0f));
  EXPECT_GT(crate.transform().position().z, 0.3f);
}

TEST_F(PhysicsTest, DestroyedOrDisabledColliderEndsItsContactsWithoutDanglingNotices) {
  GameObject& crate = MakeCrate({0, 0.5f, 0});
  GameObject& other = MakeCrate({5, 0.5f, 0});
  Simulate(world, 0.2f);

  Collider(other)->SetEnabled(false);
  world.Frame(kFrame);
  ASSERT_EQ(Log(other).Count(false), 1);
  EXPECT_EQ(Log(other).notes.back().other, Collider(ground));
  EXPECT_EQ(Log(ground).Count(false), 1);

  world.Destroy(ground);
  Simulate(world, 0.3f);
  ASSERT_EQ(Log(crate).Count(false), 1);
  EXPECT_EQ(Log(crate).notes.back().other, nullptr);  // the ground is gone
  EXPECT_EQ(Log(crate).notes.back().otherLayer, Layers::NameToLayer("Environment"));
  EXPECT_LT(crate.transform().position().y, 0.4f);  // nothing holds it up now
}

TEST_F(PhysicsTest, ObjectDestroyedInAContactHandlerLeavesTheOtherSideNotified) {
  struct Breaker : Component {
    using Component::Component;
    void OnContactBegin(const Contact&) override { world().Destroy(gameObject()); }
  };
  GameObject& crate = MakeCrate({0, 1.0f, 0});
  crate.AddComponent<Breaker>();
  Simulate(world, 1.0f);
  EXPECT_EQ(Log(ground).Count(true), 1);
  EXPECT_EQ(Log(ground).Count(false), 1);
  EXPECT_EQ(Log(ground).notes.back().otherLayer, Layers::NameToLayer("DestroyableObject"));
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToTheObjectOfItsBody) {
  GameObject& weapon = world.CreateObject("Weapon");
  weapon.transform().SetPosition({0, 2, 0});
  weapon.AddComponent<Rigidbody>();
  ContactLog& weaponLog = weapon.AddComponent<ContactLog>();
  GameObject& blade = world.CreateObject("Blade", &weapon.transform());
  blade.SetLayer(Layers::NameToLayer("Item"));
  blade.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 1});
  ContactLog& bladeLog = blade.AddComponent<ContactLog>();
  Simulate(world, 1.0f);
  EXPECT_EQ(Collider(blade)->attachedRigidbody(), weapon.GetComponent<Rigidbody>());
  EXPECT_EQ(weaponLog.Count(true), 1);
  EXPECT_EQ(bladeLog.Count(true), 0);
  EXPECT_NEAR(weapon.transform().position().y, 0.1f, 1e-3f);
}

// Bodies pushed apart take all their boxes along, not only the ones that
// overlapped: the handle of a pushed crate is where the crate now is.
TEST_F(PhysicsTest, ABodyPushedApartTakesAllItsBoxesAlong) {
  GameObject& crate = MakeCrate({0, 3, 0});
  GameObject& handle = world.CreateObject("Handle", &crate.transform());
  handle.SetLayer(Layers::NameToLayer("DestroyableObject"));
  handle.transform().SetLocalPosition({0, 0, -2});
  handle.AddComponent<BoxCollider>().SetSize(vec3(0.5f));
  GameObject& pusher = MakeCrate({0, 3, 0.8f});
  Body(crate).useGravity = Body(pusher).useGravity = false;
  physics().Step(0.02f);
  const float crateZ = crate.transform().position().z;
  ASSERT_LT(crateZ, -0.05f);  // pushed back along the street
  EXPECT_NEAR(Collider(handle)->bounds().center().z, crateZ - 2, 1e-5f);
  std::vector<BoxCollider*> found;
  physics().OverlapBox({0, 3, crateZ - 2.2f}, vec3(0.01f), LayerMask::Everything(), found);
  EXPECT_EQ(found, std::vector<BoxCollider*>{Collider(handle)});
}

// Two bodies that come to overlap are pushed apart or pass through each other
// by their layers and the rules between them as they stand at that step,
// whatever they were when the bodies last met or parted.
TEST(PushApart, FollowsTheLayersAsTheyStandAtEachStep) {
  struct Case {
    const char* label;
    const char* secondLayer;
    bool ignoredAtFirst;  // crates and items pass through each other
    std::function<void(World&, GameObject& second)> change;
    bool pushed;
  };
  const auto toLayer = [](const char* name) {
    return [name](World&, GameObject& second) { second.SetLayer(Layers::NameToLayer(name)); };
  };
  const auto ignore = [](bool ignored) {
    return [ignored](World& world, GameObject&) {
      world.physics().IgnoreLayerCollision("DestroyableObject", "Item", ignored);
    };
  };
  const Case cases[] = {
      {"the second moves to a layer the first does not meet", "DestroyableObject", true,
       toLayer("Item"), false},
      {"the second moves to a layer the first meets", "Item", true, toLayer("DestroyableObject"),
       true},
      {"their layers stop meeting", "Item", false, ignore(true), false},
      {"their layers begin to meet", "Item", true, ignore(false), true},
  };
  for (const Case& c : cases) {
    World world;
    world.physics().IgnoreLayerCollision("DestroyableObject", "Item", c.ignoredAtFirst);
    GameObject* crates[2] = {};
    const char* layers[2] = {"DestroyableObject", c.secondLayer};
    for (int i = 0; i < 2; ++i) {
      GameObject& crate = world.CreateObject("Crate");
      crate.SetLayer(Layers::NameToLayer(layers[i]));
      crate.transform().SetPosition({0, 3, 5.0f * static_cast<float>(i)});
      crate.AddComponent<Rigidbody>().useGravity = false;
      crate.AddComponent<BoxCollider>();
      crates[i] = &crate;
    }
    Frames(world, 3);
    c.change(world, *crates[1]);
    crates[1]->transform().SetPosition({0, 3, 0.5f});
    Frames(world, 1);
    EXPECT_EQ(crates[0]->transform().position().z < 0.0f, c.pushed) << c.label;
  }
}

// A box lying on the street, put under a body between steps, is the body's
// from the next step on: here it holds the body up.
TEST_F(PhysicsTest, BoxPutUnderABodyMovesWithItFromTheNextStep) {
  GameObject& stick = MakeBox("Stick", {2, 0.1f, 0}, vec3(0.2f), "Item", Body::None);
  GameObject& crate = MakeCrate({0, 3, 0});
  Body(crate).useGravity = false;
  Frames(world, 2);
  stick.transform().SetParent(&crate.transform());
  Body(crate).useGravity = true;
  Simulate(world, 1.0f);
  EXPECT_NEAR(crate.transform().position().y, 3.0f, 1e-2f);
  EXPECT_EQ(Log(crate).Count(true), 1);  // the stick's landing, told to its body's object
  EXPECT_EQ(Log(stick).Count(true), 0);
}

TEST_F(PhysicsTest, ColliderWhoseBodyIsDestroyedBecomesStatic) {
  GameObject& crate = MakeCrate({0, 3, 0});
  Simulate(world, 0.1f);
  world.Destroy(Body(crate));
  MakeCrate({5, 3, 0});  // a new box to read before the next step
  world.Frame(0);
  EXPECT_EQ(physics().OverlapBox({0, 3, 0}, vec3(2), LayerMask::Everything()).size(), 1u);
  const float height = crate.transform().position().y;
  Simulate(world, 0.5f);
  EXPECT_EQ(Collider(crate)->attachedRigidbody(), nullptr);
  EXPECT_EQ(crate.transform().position().y, height);  // nothing moves it now
}

TEST_F(PhysicsTest, InvalidMassIsRefusedWithAnErrorLine) {
  LogCapture capture;
  Rigidbody& body = Body(MakeCrate({0, 3, 0}));
  body.SetMass(-1);
  EXPECT_EQ(body.mass(), 1.0f);
  EXPECT_TRUE(capture.ContainsError("[Rigidbody] mass must be positive, not -1 (Crate)"));
}

}  // namespace
}  // namespace kf::test
