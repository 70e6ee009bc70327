#include "platform/ui/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Widgets.h"

namespace kf {
namespace {

Plane PlaneThrough(vec3 point, vec3 normal) {
  const vec3 n = glm::normalize(normal);
  return {n, -glm::dot(n, point)};
}

// Every camera of every world in creation order, so that finding the main one
// each frame looks at a few cameras instead of every component.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera(GameObject& owner) : Component(owner) { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::SetScreenSize(int width, int height) {
  pixelWidth = width;
  pixelHeight = height;
  if (height > 0) aspect = static_cast<float>(width) / static_cast<float>(height);
}

float Camera::TanHalfVertical() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

vec3 Camera::WorldToScreenPoint(vec3 worldPoint) const {
  const Transform& view = transform();
  const vec3 local = glm::inverse(view.rotation()) * (worldPoint - view.position());
  const float tanV = TanHalfVertical();
  const float tanH = tanV * aspect;
  // Points on the camera's own plane have no screen place; keep them finite.
  const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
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

Camera::FrustumSource Camera::CurrentFrustumSource() const {
  return {true, transform().placementChanges(), fieldOfView, aspect, nearClipPlane, farClipPlane};
}

// The settings are compared bit for bit, so the kept planes are always those
// worked out afresh. Reading the placement does not make its counter grow, and
// once read, any move does.
bool Camera::FrustumSource::operator==(const FrustumSource& other) const {
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
  return known == other.known && placementChanges == other.placementChanges &&
         bits(fieldOfView) == bits(other.fieldOfView) && bits(aspect) == bits(other.aspect) &&
         bits(nearClipPlane) == bits(other.nearClipPlane) &&
         bits(farClipPlane) == bits(other.farClipPlane);
}

const FrustumPlanes& Camera::CalculateFrustumPlanes() const {
  const FrustumSource source = CurrentFrustumSource();
  if (!(source == frustumSource_)) {
    frustum_ = WorkOutFrustumPlanes();
    frustumSource_ = source;
  }
  return frustum_;
}

FrustumPlanes Camera::WorkOutFrustumPlanes() const {
  const Transform& view = transform();
  const vec3 eye = view.position();
  const vec3 forward = view.forward();
  const vec3 right = view.right();
  const vec3 up = view.up();
  const float tanV = TanHalfVertical();
  const float tanH = tanV * aspect;
  FrustumPlanes planes;
  // Each side plane holds the eye and one edge of the view; its normal leans inwards.
  planes.left = PlaneThrough(eye, right + forward * tanH);
  planes.right = PlaneThrough(eye, -right + forward * tanH);
  planes.bottom = PlaneThrough(eye, up + forward * tanV);
  planes.top = PlaneThrough(eye, -up + forward * tanV);
  planes.nearPlane = PlaneThrough(eye + forward * nearClipPlane, forward);
  planes.farPlane = PlaneThrough(eye + forward * farClipPlane, -forward);
  return planes;
}

Camera* Camera::Main(const World& world) {
  for (Camera* camera : Cameras())
    if (&camera->world() == &world && camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

}  // namespace kf
