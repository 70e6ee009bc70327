#include "desktop/WorldView.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "desktop/BoxBatch.h"
#include "desktop/FighterFigure.h"
#include "fighters/CharacterControl.h"
#include "fighters/FighterColours.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "progression/GlobalVariables.h"

namespace kf {
namespace {

constexpr int kSolidRoom = 16384;
constexpr int kSeeThroughRoom = 2048;
constexpr glm::vec4 kSky{0.52f, 0.66f, 0.82f, 1};
// The way toward the sun as the street's camera, looking along −x, has it:
// above, over its shoulder and from its left.
constexpr vec3 kStreetSun{0.35f, 0.85f, -0.4f};
constexpr float kStreetCameraYaw = -90;

using Colour = glm::vec4;

struct NamedColour {
  std::string_view name;
  Colour colour;
};

// Shirt colours by the fighter template's name: the player stands out, enemy
// tiers are told apart, bosses are dark.
constexpr std::array<NamedColour, 8> kShirts = {{
    {"Lumberjack", {0.8f, 0.15f, 0.12f, 1}},
    {"ArenaBoss", {0.35f, 0.05f, 0.3f, 1}},
    {"Boss", {0.12f, 0.12f, 0.14f, 1}},
    {"Thug1", {0.25f, 0.5f, 0.25f, 1}},
    {"Thug2", {0.2f, 0.35f, 0.7f, 1}},
    {"Thug3", {0.6f, 0.45f, 0.15f, 1}},
    {"Thug4", {0.5f, 0.2f, 0.55f, 1}},
    {"Thug", {0.45f, 0.45f, 0.45f, 1}},
}};

// Meshes by material name (the first match of a name's beginning).
constexpr std::array<NamedColour, 12> kMaterials = {{
    {"Orange", {1.0f, 0.55f, 0.05f, 1}},
    {"Banana", {0.98f, 0.88f, 0.2f, 1}},
    {"Box", {0.62f, 0.45f, 0.25f, 1}},
    {"Crate", {0.55f, 0.4f, 0.2f, 1}},
    {"Barrel", {0.3f, 0.45f, 0.3f, 1}},
    {"TrashCan", {0.5f, 0.55f, 0.55f, 1}},
    {"BaseBallBat", {0.75f, 0.6f, 0.4f, 1}},
    {"Wrench", {0.6f, 0.62f, 0.65f, 1}},
    {"Crowbar", {0.5f, 0.15f, 0.1f, 1}},
    {"Hammer", {0.45f, 0.45f, 0.5f, 1}},
    {"Knife", {0.8f, 0.82f, 0.85f, 1}},
    {"Gun", {0.15f, 0.15f, 0.17f, 1}},
}};

constexpr std::array<NamedColour, 6> kEffects = {{
    {"HitEffect", {1.0f, 0.95f, 0.55f, 0.7f}},
    {"DefendEffect", {0.5f, 0.85f, 1.0f, 0.6f}},
    {"DustEffect", {0.75f, 0.68f, 0.55f, 0.45f}},
    {"PowerUpEffect", {1.0f, 0.6f, 0.1f, 0.25f}},
    {"Shadow", {0.0f, 0.0f, 0.0f, 0.35f}},
    {"PickEffect", {1.0f, 0.8f, 0.3f, 0.5f}},
}};

template <std::size_t N>
Colour ColourOf(std::string_view name, const std::array<NamedColour, N>& table, Colour fallback) {
  for (const NamedColour& entry : table)
    if (name.starts_with(entry.name) || name.find(entry.name) != std::string_view::npos)
      return entry.colour;
  return fallback;
}

// The sun turns with the camera about the vertical, so that a fighter facing
// a camera on show (the menu's, the level-complete one) is lit as one seen
// in the street, not from behind; the street itself is lit as it always was.
vec3 SunSeenBy(const Transform& eye) {
  const vec3 forward = eye.forward();
  if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f) return kStreetSun;
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  return vec3(glm::rotate(glm::mat4(1.0f), glm::radians(yaw - kStreetCameraYaw), vec3(0, 1, 0)) *
              glm::vec4(kStreetSun, 0));
}

glm::mat4 Placement(const Transform& transform) {
  return glm::translate(glm::mat4(1.0f), transform.position()) *
         glm::mat4_cast(transform.rotation());
}

// The collider's box in world space, as a unit cube's placement.
glm::mat4 ColliderBox(const GameObject& object, const BoxCollider& box) {
  const vec3 scale = object.transform().lossyScale();
  return glm::scale(glm::translate(Placement(object.transform()), box.center() * scale),
                    box.size() * scale);
}

bool HeldInHand(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().name.starts_with("Hand_")) return true;
  return false;
}

const GameObject* WithCollider(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<BoxCollider>()) return &t->gameObject();
  return nullptr;
}

}  // namespace

WorldView::WorldView()
    : solid_(std::make_unique<BoxBatch>(kSolidRoom)),
      seeThrough_(std::make_unique<BoxBatch>(kSeeThroughRoom)),
      poses_(PoseLibrary::Load()) {}

WorldView::~WorldView() = default;

void WorldView::Draw(const World& world, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(kSky.r, kSky.g, kSky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawCalls_ = 0;
  const Camera* camera = Camera::Main(world);
  if (!camera || width <= 0 || height <= 0) return;
  const Transform& eye = camera->transform();
  const vec3 position = eye.position();
  const glm::mat4 view = glm::lookAtLH(position, position + eye.forward(), eye.up());
  // The street ends well within this; a nearer far plane keeps the depth
  // buffer fine enough that lane marks and kerbs do not flicker.
  constexpr float kFarthestDrawn = 300;
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), float(width) / float(height),
                            camera->nearClipPlane, std::min(camera->farClipPlane, kFarthestDrawn));
  viewProjection_ = projection * view;

  solid_->Clear();
  seeThrough_->Clear();
  Collect(world);
  for (const StreetBox& box : street_) solid_->Add(box.placement, box.color);
  // Only the faces turned to the camera are drawn. The world is left-handed
  // and so are the view and projection, so a box face wound counter-clockwise
  // seen from outside reaches the screen clockwise: with the other winding a
  // box would show its far faces from inside, a head its back from the front.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  const vec3 sun = SunSeenBy(eye);
  solid_->Draw(viewProjection_, position, sun, false);
  seeThrough_->Draw(viewProjection_, position, sun, true);
  glDisable(GL_CULL_FACE);
  drawCalls_ = (solid_->count() > 0) + (seeThrough_->count() > 0);
}

void WorldView::Collect(const World& world) {
  const int environment = Layers::NameToLayer("Environment");
  const vec3 cameraPosition = Camera::Main(world)->transform().position();
  for (const auto& owned : world.objects()) {
    const GameObject& object = *owned;
    if (!object.activeInHierarchy()) continue;
    if (object.name == "Visual") {
      AddEffect(object);
    } else if (const auto* fighter = object.GetComponent<CharacterControl>()) {
      AddFighter(object, *fighter);
    } else if (object.GetComponent<SkinnedMeshRenderer>()) {
      if (!HeldInHand(object)) AddMesh(object);
    } else if (object.layer() == environment && object.name == "Ground") {
      UpdateStreet(object, cameraPosition);
    } else if (object.name.starts_with("Piece") && object.transform().parent()) {
      // Pieces of a broken prop, until they blink out.
      solid_->Add(glm::scale(Placement(object.transform()), vec3(0.18f)), {0.5f, 0.38f, 0.22f, 1});
    }
  }
}

void WorldView::AddFighter(const GameObject& object, const CharacterControl& fighter) {
  (void)fighter;
  const Transform* modelTransform = object.transform().Find("Model");
  const GameObject& model = modelTransform ? modelTransform->gameObject() : object;
  const Animator* animator = model.GetComponent<Animator>();
  Pose pose;
  if (animator && animator->controller()) {
    const AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    pose = poses_.PoseOf(state.clipPath, state.normalizedTime, state.loop, state.mirror);
  }
  const BoxCollider* body = object.GetComponent<BoxCollider>();
  const float height = body ? body->size().y * object.transform().lossyScale().y : 1.8f;
  FighterLook look;
  if (const auto* colours = object.GetComponent<FighterColours>()) {
    look = {colours->skin, colours->shirt, colours->trousers, colours->hair};
  } else {
    look.shirt = ColourOf(object.name, kShirts, look.shirt);
    look.trousers = look.shirt * Colour(0.4f, 0.4f, 0.45f, 1) + Colour(0.1f, 0.1f, 0.15f, 0);
  }
  const FigureHands hands =
      AddFighterFigure(*solid_, Placement(model.transform()), pose, height / 1.8f, look);
  if (const Transform* left = model.transform().Find("Hand_L"))
    AddHeld(left->gameObject(), hands.left);
  if (const Transform* right = model.transform().Find("Hand_R"))
    AddHeld(right->gameObject(), hands.right);
}

// Weapons and props in a hand follow the figure's hand, not the fixed holder.
void WorldView::AddHeld(const GameObject& hand, const glm::mat4& handFrame) {
  for (const Transform* child : hand.transform().children()) {
    const GameObject& held = child->gameObject();
    if (!held.activeInHierarchy()) continue;
    const BoxCollider* box = held.GetComponent<BoxCollider>();
    const vec3 size = box ? box->size() : vec3(0.1f, 0.1f, 0.6f);
    const SkinnedMeshRenderer* mesh = held.GetComponentInChildren<SkinnedMeshRenderer>();
    const Colour colour =
        ColourOf(mesh ? mesh->material : held.name, kMaterials, {0.6f, 0.6f, 0.6f, 1});
    solid_->Add(glm::scale(glm::translate(handFrame, {0, 0, size.z * 0.4f}), size), colour);
  }
}

void WorldView::AddMesh(const GameObject& object) {
  const GameObject* body = WithCollider(object);
  if (!body || body->GetComponent<CharacterControl>()) return;
  const auto* mesh = object.GetComponent<SkinnedMeshRenderer>();
  const Colour colour = ColourOf(mesh->material, kMaterials, {0.7f, 0.7f, 0.7f, 1});
  solid_->Add(ColliderBox(*body, *body->GetComponent<BoxCollider>()), colour);
}

void WorldView::AddEffect(const GameObject& visual) {
  const Transform* parent = visual.transform().parent();
  const std::string_view kind = parent ? std::string_view(parent->gameObject().name) : "";
  const Colour colour = ColourOf(kind, kEffects, {1, 1, 1, 0.4f});
  glm::mat4 placement = glm::scale(Placement(visual.transform()), visual.transform().lossyScale());
  if (kind.starts_with("Shadow")) placement = glm::translate(placement, {0, 0.5f, 0});
  seeThrough_->Add(placement, colour);
}

void WorldView::UpdateStreet(const GameObject& ground, vec3 cameraPosition) {
  const int chapter = (GlobalVariables::_level - 1) / 12 + 1;
  if (&ground == streetGround_ && chapter == streetChapter_) return;
  const BoxCollider* box = ground.GetComponent<BoxCollider>();
  if (!box) return;
  const vec3 center = ground.transform().position() + box->center();
  const vec3 half = box->size() * ground.transform().lossyScale() * 0.5f;
  const RoadExtent road{center.x - half.x, center.x + half.x, center.z - half.z, center.z + half.z,
                        center.y + half.y};
  street_ = MakeStreetLook(road, chapter, cameraPosition.x < center.x ? 1 : -1);
  streetGround_ = &ground;
  streetChapter_ = chapter;
}

}  // namespace kf
