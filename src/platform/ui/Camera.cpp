/*
 * Projects world points to pixels and works out the view frustum. The frustum is kept in two
 * layers: the planes' directions, redone when rotation, field of view or aspect change, and their
 * distances, redone also when the placement or a clip plane does. Cameras enter a shared list when
 * built and leave it when destroyed, and the search for the main one walks that list.
 */
#include "platform/ui/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

// Every camera of every world in creation order, so that finding the main one
// each frame looks at a few cameras instead of every component.
std::vector<Camera*>& Cameras() {
  // Built on first use, so the list exists before the first camera adds itself, even one made
  // during static initialisation.
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera(GameObject& owner) : Component(owner) { Cameras().push_back(this); }

// Leaving the list keeps Main from meeting a dangling pointer; erasing keeps the others in
// creation order.
Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::SetScreenSize(int width, int height) {
  pixelWidth = width;
  pixelHeight = height;
  // With a height of 0 the former aspect stays, which avoids a division by zero.
  if (height > 0) aspect = static_cast<float>(width) / static_cast<float>(height);
}

// Half the view's height at depth 1: 60 degrees give tan 30°, about 0.577.
float Camera::TanHalfVertical() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

vec3 Camera::WorldToScreenPoint(vec3 worldPoint) const {
  const Transform& view = transform();
  // Undoing the camera's rotation gives the offset along its own axes: x right, y up, z depth.
  const vec3 local = glm::inverse(view.rotation()) * (worldPoint - view.position());
  const float tanV = TanHalfVertical();
  const float tanH = tanV * aspect;
  // Points on the camera's own plane have no screen place; keep them finite.
  const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
  // Runs from -1 to 1 across the view; 0 lands on pixel 960 of 1920. Behind the camera the
  // negative depth mirrors x and y, so check the sign of the returned z before using them.
  const float ndcX = local.x / (depth * tanH);
  const float ndcY = local.y / (depth * tanV);
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(pixelWidth),
          (ndcY * 0.5f + 0.5f) * static_cast<float>(pixelHeight), local.z};
}

bool Camera::ScreenPointToLocalPointInRectangle(const RectTransform& rect, vec2 screenPoint,
                                                vec2& localPoint) const {
  vec2 pivotPoint;
  PlaceOnScreen(rect, vec2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)),
                pivotPoint);
  localPoint = screenPoint - pivotPoint;
  return true;
}

// Known is true here but false in a default source, so the first comparison fails and the planes
// are worked out.
Camera::FrustumSource Camera::CurrentFrustumSource() const {
  return {true, transform().placementChanges(), fieldOfView, aspect, nearClipPlane, farClipPlane};
}

// The settings are compared bit for bit, so the kept planes are always those
// worked out afresh. Reading the placement does not make its counter grow, and
// once read, any move does.
bool Camera::FrustumSource::operator==(const FrustumSource& other) const {
  // Unlike ==, this makes a NaN equal to itself, so such a setting does not force new planes at
  // each call.
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
  return known == other.known && placementChanges == other.placementChanges &&
         bits(fieldOfView) == bits(other.fieldOfView) && bits(aspect) == bits(other.aspect) &&
         bits(nearClipPlane) == bits(other.nearClipPlane) &&
         bits(farClipPlane) == bits(other.farClipPlane);
}

bool Camera::FrustumTurn::SameSource(const FrustumTurn& other) const {
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
  return known == other.known && std::memcmp(&rotation, &other.rotation, sizeof(quat)) == 0 &&
         bits(fieldOfView) == bits(other.fieldOfView) && bits(aspect) == bits(other.aspect);
}

// Each side plane holds the eye and one edge of the view; its normal leans inwards.
Camera::FrustumTurn Camera::WorkOutFrustumTurn(quat rotation) const {
  const vec3 forward = rotation * vec3(0, 0, 1);
  const vec3 right = rotation * vec3(1, 0, 0);
  const vec3 up = rotation * vec3(0, 1, 0);
  const float tanV = TanHalfVertical();
  const float tanH = tanV * aspect;
  FrustumTurn turn{true, rotation, fieldOfView, aspect, forward};
  // The left edge runs along forward - right * tanH; its dot product with this normal is -tanH +
  // tanH = 0, so the plane contains it.
  turn.left = glm::normalize(right + forward * tanH);
  turn.right = glm::normalize(-right + forward * tanH);
  turn.bottom = glm::normalize(up + forward * tanV);
  turn.top = glm::normalize(-up + forward * tanV);
  turn.nearPlane = glm::normalize(forward);
  turn.farPlane = glm::normalize(-forward);
  return turn;
}

const FrustumPlanes& Camera::CalculateFrustumPlanes() const {
  const FrustumSource source = CurrentFrustumSource();
  if (source == frustumSource_) return frustum_;
  const Transform& view = transform();
  FrustumTurn turn;
  turn.known = true;
  turn.rotation = view.rotation();
  turn.fieldOfView = fieldOfView;
  turn.aspect = aspect;
  // A mere slide or a new clip distance skips the tangent and the normalising here.
  if (!turn.SameSource(frustumTurn_)) frustumTurn_ = WorkOutFrustumTurn(turn.rotation);
  const FrustumTurn& kept = frustumTurn_;
  const vec3 eye = view.position();
  const vec3 forward = kept.forward;
  const auto through = [](vec3 point, vec3 normal) {
    // Makes the signed distance 0 at the given point. With the eye at the origin looking along +z
    // and a near distance of 0.3, the near plane gets -0.3, and a point at z = 5 lies 4.7 inside.
    return Plane{normal, -glm::dot(normal, point)};
  };
  frustum_.left = through(eye, kept.left);
  frustum_.right = through(eye, kept.right);
  frustum_.bottom = through(eye, kept.bottom);
  frustum_.top = through(eye, kept.top);
  frustum_.nearPlane = through(eye + forward * nearClipPlane, kept.nearPlane);
  frustum_.farPlane = through(eye + forward * farClipPlane, kept.farPlane);
  frustumSource_ = source;
  return frustum_;
}

Camera* Camera::Main(const World& world) {
  // Creation order decides between several live cameras of the same world.
  for (Camera* camera : Cameras())
    if (&camera->world() == &world && camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

}  // namespace kf
