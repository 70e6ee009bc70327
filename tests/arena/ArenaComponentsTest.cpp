/*
 * Checks that a JSON template becomes live objects whose components carry the values written in
 * it. The rig text is parsed, instantiated into a world and then searched for each component, from
 * the root down to the camera and the pieces. Component types have to be registered before the
 * template is used, and the log is captured from before the parse so that an error in either step
 * is seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "arena/ArenaComponents.h"
#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/Flicker.h"
#include "arena/RandomMaterials.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"

namespace kf {
namespace {

// A camera rig as a level scene holds it: the rig moved by CamFollow, the
// shaking child moved by CamShake, the camera under that.
constexpr const char* kRig = R"({
  "name": "CameraRig",
  "components": [
    { "type": "CamFollow", "_distanceToTarget": 12, "_damp": [4, 2, 4], "_target": "Dummy" },
    { "type": "CamSlowMotionDelay", "slowMotionTimeScale": 0.4 } ],
  "children": [
    { "name": "Dummy" },
    { "name": "Shake",
      "components": [ { "type": "CamShake", "time": 0.4, "multiplier": 2, "randomize": true,
                        "camShakeX": { "smooth": true, "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] } } ],
      "children": [ { "name": "Main Camera", "components": [ { "type": "Camera", "fieldOfView": 40, "pixelWidth": 800, "pixelHeight": 600 } ] } ] },
    { "name": "Pieces", "components": [
        { "type": "Flicker", "Duration": 1, "GFX": [ { "object": "Pieces/A" }, { "object": "Pieces/B" } ] },
        { "type": "RandomMaterials", "_materials": ["Thug_Red", "Thug_Blue"] },
        { "type": "SkinnedMeshRenderer", "material": "Thug" } ],
      "children": [ { "name": "A" }, { "name": "B" } ] } ] })";

TEST(ArenaComponentsTest, TemplatesNameTheComponentsAndSetTheirFields) {
  RegisterArenaComponents();
  LogCapture log;
  const std::unique_ptr<Template> rigTemplate = Template::Parse(kRig, "CameraRig.json");
  ASSERT_TRUE(rigTemplate);
  World world;
  GameObject* rig = Instantiate(world, *rigTemplate);
  ASSERT_TRUE(rig);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

  auto* follow = rig->GetComponent<CamFollow>();
  ASSERT_TRUE(follow);
  // The key in the template is _distanceToTarget, while the field it fills is _distanceToTargetT.
  EXPECT_EQ(follow->_distanceToTargetT, 12);
  EXPECT_EQ(follow->_damp, vec3(4, 2, 4));
  // The template gives the target as a name, and the field must end up referring to the very child
  // object of this rig.
  EXPECT_TRUE(follow->_target.Is(&rig->transform().Find("Dummy")->gameObject()));
  EXPECT_EQ(rig->GetComponent<CamSlowMotionDelay>()->slowMotionTimeScale, 0.4f);

  auto* shake = rig->GetComponentInChildren<CamShake>();
  ASSERT_TRUE(shake);
  EXPECT_EQ(shake->time, 0.4f);
  EXPECT_TRUE(shake->randomize);
  EXPECT_EQ(shake->camShakeX.interpolation(), CurveInterpolation::Smooth);

  Camera* camera = Camera::Main(world);
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->fieldOfView, 40);
  // The template sets no aspect: it follows from the pixel sizes, 800 / 600.
  EXPECT_FLOAT_EQ(camera->aspect, 800.0f / 600.0f);

  auto* flicker = rig->GetComponentInChildren<Flicker>();
  ASSERT_TRUE(flicker);
  EXPECT_EQ(flicker->GFX.size(), 2u);
  // The renderer's own material is Thug, so finding either listed name shows that RandomMaterials
  // replaced it. Which one is drawn is left to chance.
  const std::string& material = rig->GetComponentInChildren<SkinnedMeshRenderer>()->material;
  EXPECT_TRUE(material == "Thug_Red" || material == "Thug_Blue") << material;
}

}  // namespace
}  // namespace kf
