#include "desktop/FighterFigure.h"

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/BoxBatch.h"

namespace kf {
namespace {

constexpr float kLegPart = 0.45f;  // thigh and shin
constexpr float kArmPart = 0.3f;   // upper arm and forearm
constexpr float kTorso = 0.6f;
constexpr float kHead = 0.26f;
constexpr float kPelvisHeight = 2 * kLegPart;

glm::mat4 Turn(const glm::mat4& frame, float degrees) {
  return glm::rotate(frame, glm::radians(degrees), vec3(1, 0, 0));
}

glm::mat4 Move(const glm::mat4& frame, vec3 by) { return glm::translate(frame, by); }

// A box hanging down from a joint's frame.
void Limb(BoxBatch& boxes, const glm::mat4& joint, float length, float thickness, glm::vec4 color) {
  boxes.Add(glm::scale(Move(joint, {0, -length / 2, 0}), vec3(thickness, length, thickness)),
            color);
}

// A limb of two parts; returns the frame at its end. Positive swing turns it
// toward +z; the bend of the second part turns further the same way.
glm::mat4 TwoPartLimb(BoxBatch& boxes, const glm::mat4& joint, float swing, float bend, float part,
                      float thickness, glm::vec4 upper, glm::vec4 lower) {
  const glm::mat4 first = Turn(joint, -swing);
  Limb(boxes, first, part, thickness, upper);
  const glm::mat4 second = Turn(Move(first, {0, -part, 0}), -bend);
  Limb(boxes, second, part, thickness * 0.9f, lower);
  return Move(second, {0, -part, 0});
}

// The eyes are as dark whatever the fighter's colours.
constexpr glm::vec4 kEyes{0.08f, 0.06f, 0.05f, 1};

// A head that reads as one from every side: a face with eyes toward +z under
// a fringe, and hair over the crown, the sides above the ears and the back.
// Seen from the front, on show, it is no plain block; from the street's
// camera it shows the same band of hair as before.
void Head(BoxBatch& boxes, const glm::mat4& head, const FighterLook& look) {
  boxes.Add(glm::scale(head, vec3(kHead * 0.85f, kHead, kHead)), look.skin);
  const float top = kHead / 2;
  // The cap: crown, sides and a fringe that stands a little proud of the face.
  boxes.Add(glm::scale(Move(head, {0, top - kHead * 0.14f, -kHead * 0.02f}),
                       vec3(kHead * 0.9f, kHead * 0.34f, kHead * 1.08f)),
            look.hair);
  // The back of the head, down to the neck.
  boxes.Add(glm::scale(Move(head, {0, -kHead * 0.05f, -kHead * 0.5f}),
                       vec3(kHead * 0.9f, kHead * 0.8f, kHead * 0.1f)),
            look.hair);
  for (float side : {-1.0f, 1.0f})
    boxes.Add(glm::scale(Move(head, {side * kHead * 0.2f, kHead * 0.06f, kHead * 0.5f}),
                         vec3(kHead * 0.14f, kHead * 0.1f, kHead * 0.04f)),
              kEyes);
}

}  // namespace

FigureHands AddFighterFigure(BoxBatch& boxes, const glm::mat4& model, const Pose& pose, float scale,
                             const FighterLook& look) {
  // The whole body tips around a point at the feet (lying, flying), then the
  // pelvis sinks by the pose's drop.
  const glm::mat4 body = Turn(glm::scale(model, vec3(scale)), -pose[Joint::Tilt]);
  const float pelvisY = kPelvisHeight - pose[Joint::Drop];
  const glm::mat4 pelvis = Move(body, {0, pelvisY, 0});
  boxes.Add(glm::scale(pelvis, vec3(0.38f, 0.16f, 0.24f)), look.trousers);

  // Knees bend backwards, so their bend is the opposite of an elbow's.
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    TwoPartLimb(boxes, Move(pelvis, {side * 0.11f, 0, 0}),
                left ? pose[Joint::LegL] : pose[Joint::LegR],
                -(left ? pose[Joint::KneeL] : pose[Joint::KneeR]), kLegPart, 0.16f, look.trousers,
                look.trousers * glm::vec4(0.85f, 0.85f, 0.85f, 1));
  }

  const glm::mat4 torso = Turn(Move(pelvis, {0, 0.05f, 0}), -pose[Joint::Lean]);
  boxes.Add(glm::scale(Move(torso, {0, kTorso / 2, 0}), vec3(0.46f, kTorso, 0.26f)), look.shirt);
  Head(boxes, Move(torso, {0, kTorso + 0.04f + kHead / 2, 0}), look);

  FigureHands hands;
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    const glm::mat4 hand = TwoPartLimb(boxes, Move(torso, {side * 0.29f, kTorso - 0.06f, 0}),
                                       left ? pose[Joint::ArmL] : pose[Joint::ArmR],
                                       left ? pose[Joint::ElbowL] : pose[Joint::ElbowR], kArmPart,
                                       0.11f, look.shirt, look.skin);
    boxes.Add(glm::scale(hand, vec3(0.11f)), look.skin);
    (left ? hands.left : hands.right) = hand;
  }
  return hands;
}

}  // namespace kf
