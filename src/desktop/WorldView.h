#pragma once
// Draws a world's street in 3D from its main camera: the road and its
// buildings, the fighters as posed figures with the weapons in their hands,
// props, weapons and pickups lying about, the effects and blob shadows.
// It only reads the world. Everything goes into two instanced batches (solid
// and see-through), so a busy street is two draw calls.
#include <memory>
#include <vector>

#include "desktop/FighterPose.h"
#include "desktop/StreetLook.h"
#include "platform/core/Math.h"

namespace kf {

class BoxBatch;
class CharacterControl;
class GameObject;
class World;

class WorldView {
 public:
  WorldView();
  ~WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  // Clears the screen to the sky and draws the world into a `width` × `height` view.
  void Draw(const World& world, int width, int height);
  int drawCalls() const { return drawCalls_; }
  // The last frame's camera, for the screens' world-to-screen points.
  const glm::mat4& viewProjection() const { return viewProjection_; }

 private:
  void Collect(const World& world);
  void AddFighter(const GameObject& object, const CharacterControl& fighter);
  void AddHeld(const GameObject& hand, const glm::mat4& handFrame);
  void AddMesh(const GameObject& object);
  void AddEffect(const GameObject& visual);
  void UpdateStreet(const GameObject& ground, vec3 cameraPosition);

  std::unique_ptr<BoxBatch> solid_;
  std::unique_ptr<BoxBatch> seeThrough_;
  PoseLibrary poses_;
  std::vector<StreetBox> street_;
  const GameObject* streetGround_ = nullptr;
  int streetChapter_ = 0;
  glm::mat4 viewProjection_{1.0f};
  int drawCalls_ = 0;
};

}  // namespace kf
