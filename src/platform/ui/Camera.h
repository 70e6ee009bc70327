#pragma once
// A perspective camera: what the player sees of the street. It looks along its
// object's forward axis with its up axis up and its right axis to the screen's
// right. It gives the screen point of a world point, the local point of a screen
// point in a widget's rectangle, and the planes of its frustum.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace kf {

class RectTransform;
class World;

// The points x with dot(normal, x) + distance = 0; the normal points into the frustum.
struct Plane {
  vec3 normal{0.0f};
  float distance = 0;
  float SignedDistance(vec3 point) const { return glm::dot(normal, point) + distance; }
};

struct FrustumPlanes {
  Plane left, right, bottom, top, nearPlane, farPlane;
};

class Camera : public Component {
 public:
  explicit Camera(GameObject& owner);
  ~Camera() override;

  float fieldOfView = 60;       // vertical, degrees
  float aspect = 16.0f / 9.0f;  // width / height of the view
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // The screen in pixels; canvas pixels are screen pixels.
  int pixelWidth = 1920;
  int pixelHeight = 1080;

  // Sets the screen size and the aspect that goes with it.
  void SetScreenSize(int width, int height);

  // Pixels from the screen's bottom-left corner, and in z the depth in front of
  // the camera (negative behind it).
  vec3 WorldToScreenPoint(vec3 worldPoint) const;

  // The screen point relative to the pivot of `rect`, in canvas pixels. A
  // rectangle with no rectangle above it is the canvas and spans the screen.
  // Screen canvases are flat and face the player, so every point has a place
  // (true); the answer is there for canvases placed in the world.
  bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, vec2 screenPoint,
                                          vec2& localPoint) const;

  // Kept from the last call while the camera has not moved and its field of
  // view, aspect and clip planes are as they were: the level asks every frame.
  // A camera that only slides along the street keeps the planes' directions
  // too and works out only how far they lie from its eye.
  const FrustumPlanes& CalculateFrustumPlanes() const;
  Plane LeftPlane() const { return CalculateFrustumPlanes().left; }
  Plane RightPlane() const { return CalculateFrustumPlanes().right; }

  // The scene's main camera: the first live one; null when there is none.
  static Camera* Main(const World& world);

 private:
  float TanHalfVertical() const;

  // What the kept planes were worked out from.
  struct FrustumSource {
    bool known = false;
    std::uint32_t placementChanges = 0;
    float fieldOfView = 0, aspect = 0, nearClipPlane = 0, farClipPlane = 0;
    bool operator==(const FrustumSource& other) const;
  };
  FrustumSource CurrentFrustumSource() const;
  mutable FrustumSource frustumSource_;
  mutable FrustumPlanes frustum_;

  // The planes' directions, which hang on the camera's turn, field of view and
  // aspect alone, and what they were worked out from.
  struct FrustumTurn {
    bool known = false;
    quat rotation{1, 0, 0, 0};
    float fieldOfView = 0, aspect = 0;
    vec3 forward{0.0f};  // the eye's axis, which reaches out to the clip planes
    vec3 left{0.0f}, right{0.0f}, bottom{0.0f}, top{0.0f}, nearPlane{0.0f}, farPlane{0.0f};
    bool SameSource(const FrustumTurn& other) const;
  };
  FrustumTurn WorkOutFrustumTurn(quat rotation) const;
  mutable FrustumTurn frustumTurn_;
};

}  // namespace kf
