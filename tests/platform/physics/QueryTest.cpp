#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsFixture.h"

namespace kf::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Along the street: an enemy, the player, a prop, a second enemy, all within
  // reach of one hit box; a far enemy, a disabled one and one switched off.
  GameObject& enemy = MakeBox("Enemy1", {0, 1, 0}, {1, 2, 1}, "Enemy", Body::Kinematic);
  GameObject& player = MakeBox("Player", {0, 1, 1}, {1, 2, 1}, "Player", Body::Kinematic);
  GameObject& prop = MakeBox("Prop", {0, 0.5f, 2}, {1, 1, 1}, "DestroyableObject", Body::None);
  GameObject& enemy2 = MakeBox("Enemy2", {0, 1, -1}, {1, 2, 1}, "Enemy", Body::Kinematic);
  GameObject& farEnemy = MakeBox("Far", {0, 1, 20}, {1, 2, 1}, "Enemy", Body::Kinematic);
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
  const vec3 half{1.5f, 1.0f, 3.0f};
  physics().OverlapBox(center, half, LayerMask::GetMask({"Enemy", "DestroyableObject"}), found);
  EXPECT_EQ(found, (std::vector<BoxCollider*>{Collider(enemy), Collider(prop), Collider(enemy2)}));

  EXPECT_EQ(physics().OverlapBox(center, half, LayerMask::GetMask({"Player"})),
            (std::vector<BoxCollider*>{Collider(player)}));
  EXPECT_EQ(physics().OverlapBox(center, half, LayerMask::GetMask({"Item"})).size(), 0u);

  // Order stays creation order after the world has stepped and things moved.
  enemy.transform().SetPosition({0, 1, 1.5f});
  Simulate(world, 0.1f);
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
    if (!found) continue;
    EXPECT_EQ(hit.collider, Collider(*c.expected)) << c.label;
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.label;
    EXPECT_EQ(hit.normal, c.normal) << c.label;
    const vec3 point = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - point), 0.0f, 1e-5f) << c.label;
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
  EXPECT_EQ(Layers::Define("Water"), water);
  EXPECT_TRUE(LayerMask::GetMask({"Water"}).Contains(water));

  LogCapture capture;
  EXPECT_EQ(LayerMask::GetMask({"Nowhere", "Item"}), LayerMask::GetMask({"Item"}));
  EXPECT_TRUE(capture.ContainsError("[LayerMask] unknown layer \"Nowhere\""));
}

}  // namespace
}  // namespace kf::test
