#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

// The street camera: 13 units out in depth (x), 3 up, looking back across the
// street, so that z (along the street) runs to the screen's right.
struct CameraTest : testing::Test {
  World world;
  Camera& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
  void SetUp() override {
    camera.SetScreenSize(1600, 900);
    camera.transform().SetPosition({13, 3, 5});
    camera.transform().SetLocalEulerAngles({0, -90, 0});
  }
  float HalfWidthAt(float depth) const {
    return depth * std::tan(glm::radians(camera.fieldOfView) / 2) * camera.aspect;
  }
};

TEST_F(CameraTest, WorldPointsLandOnScreenWithTheStreetRunningRight) {
  const vec3 centre = camera.WorldToScreenPoint({0, 3, 5});
  EXPECT_NEAR(centre.x, 800, 1e-3);
  EXPECT_NEAR(centre.y, 450, 1e-3);
  EXPECT_NEAR(centre.z, 13, 1e-4);
  const vec3 rightEdge = camera.WorldToScreenPoint({0, 3, 5 + HalfWidthAt(13)});
  EXPECT_NEAR(rightEdge.x, 1600, 1e-2);
  const vec3 above = camera.WorldToScreenPoint({0, 4, 5});
  EXPECT_GT(above.y, 450);
  EXPECT_LT(camera.WorldToScreenPoint({20, 3, 5}).z, 0);  // behind the camera
}

TEST_F(CameraTest, SidePlanesGiveTheStreetsVisibleEndsAtTheFightersDepth) {
  const Plane left = camera.LeftPlane();
  const Plane right = camera.RightPlane();
  const vec3 player{0, 0, 5};
  // The level's bound: the z of the plane point nearest to the player.
  auto nearestZ = [&](const Plane& plane) {
    return player.z - plane.normal.z * (plane.distance + glm::dot(plane.normal, player));
  };
  // The nearest point lies a little off the view's edge line, towards the camera.
  const float edge = HalfWidthAt(13);
  EXPECT_LT(nearestZ(left), 5.0f);
  EXPECT_GT(nearestZ(left), 5.0f - edge);
  EXPECT_GT(nearestZ(right), 5.0f);
  EXPECT_LT(nearestZ(right), 5.0f + edge);
  EXPECT_NEAR(nearestZ(left) + nearestZ(right), 10.0f, 1e-4);

  // Inward normals: the player is inside, a point past the right edge is not.
  const FrustumPlanes planes = camera.CalculateFrustumPlanes();
  for (const Plane& plane :
       {planes.left, planes.right, planes.top, planes.bottom, planes.nearPlane, planes.farPlane})
    EXPECT_GT(plane.SignedDistance(player), 0);
  EXPECT_LT(right.SignedDistance({0, 0, 5 + edge + 1}), 0);
  EXPECT_NEAR(left.SignedDistance({0, 3, 5 - edge}), 0, 1e-4);
}

// The planes are kept from one call to the next; every change of the camera's
// placement or settings gives the planes a camera set up afresh that way has.
TEST_F(CameraTest, KeptFrustumPlanesFollowEveryMoveAndSetting) {
  GameObject& rig = world.CreateObject("Rig");
  camera.transform().SetParent(&rig.transform());
  struct Case {
    const char* change;
    void (*make)(Camera& camera, GameObject& rig);
  };
  const Case cases[] = {
      {"moved",
       [](Camera& c, GameObject&) {
         c.transform().SetPosition({13, 3, 9});
       }},
      {"turned",
       [](Camera& c, GameObject&) {
         c.transform().SetLocalEulerAngles({10, -80, 0});
       }},
      {"its rig moved",
       [](Camera&, GameObject& r) {
         r.transform().SetPosition({0, 1, 4});
       }},
      {"its rig turned",
       [](Camera&, GameObject& r) {
         r.transform().SetEulerAngles({0, 25, 0});
       }},
      {"slid along the street",
       [](Camera& c, GameObject&) {
         c.transform().SetLocalPosition(c.transform().localPosition() + vec3(0, 0, 0.37f));
       }},
      {"field of view", [](Camera& c, GameObject&) { c.fieldOfView = 40; }},
      {"screen size", [](Camera& c, GameObject&) { c.SetScreenSize(800, 800); }},
      {"near plane", [](Camera& c, GameObject&) { c.nearClipPlane = 2; }},
      {"far plane", [](Camera& c, GameObject&) { c.farClipPlane = 50; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    camera.CalculateFrustumPlanes();
    test.make(camera, rig);
    GameObject& freshObject = world.CreateObject("Fresh");
    Camera& fresh = freshObject.AddComponent<Camera>();
    fresh.transform().SetPosition(camera.transform().position());
    fresh.transform().SetRotation(camera.transform().rotation());
    fresh.fieldOfView = camera.fieldOfView;
    fresh.aspect = camera.aspect;
    fresh.nearClipPlane = camera.nearClipPlane;
    fresh.farClipPlane = camera.farClipPlane;
    const FrustumPlanes kept = camera.CalculateFrustumPlanes();
    const FrustumPlanes afresh = fresh.CalculateFrustumPlanes();
    const std::pair<Plane, Plane> pairs[] = {
        {kept.left, afresh.left},           {kept.right, afresh.right},
        {kept.bottom, afresh.bottom},       {kept.top, afresh.top},
        {kept.nearPlane, afresh.nearPlane}, {kept.farPlane, afresh.farPlane}};
    for (const auto& [a, b] : pairs) {
      // To the bit: the level's bounds, and so the whole run, hang on them.
      EXPECT_TRUE(a.normal == b.normal);
      EXPECT_EQ(a.distance, b.distance);
    }
    world.Destroy(freshObject);
    world.Frame(0.02f);
  }
}

TEST_F(CameraTest, ScreenPointsBecomeLocalPointsOfNestedRectangles) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  GameObject& panel = world.CreateObject("Panel", &canvas.transform());
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.anchorMin = {0, 0};  // bottom-left corner of the screen, 400 × 200
  panelRect.anchorMax = {0, 0};
  panelRect.pivot = {0, 0};
  panelRect.anchoredPosition = {100, 50};
  panelRect.sizeDelta = {400, 200};
  GameObject& icon = world.CreateObject("Icon", &panel.transform());
  auto& iconRect = icon.AddComponent<RectTransform>();  // centred in the panel
  iconRect.anchoredPosition = {10, 0};

  vec2 local;
  ASSERT_TRUE(camera.ScreenPointToLocalPointInRectangle(*canvas.GetComponent<RectTransform>(),
                                                        {800, 450}, local));
  EXPECT_EQ(local, vec2(0, 0));
  ASSERT_TRUE(camera.ScreenPointToLocalPointInRectangle(panelRect, {150, 60}, local));
  EXPECT_EQ(local, vec2(50, 10));
  ASSERT_TRUE(camera.ScreenPointToLocalPointInRectangle(iconRect, {310, 150}, local));
  EXPECT_EQ(local, vec2(0, 0));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstLiveOne) {
  EXPECT_EQ(Camera::Main(world), &camera);
  camera.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace kf
