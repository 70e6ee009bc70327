#pragma once
// A fighter drawn as an articulated figure of boxes: pelvis, torso, head,
// upper and lower arms and legs, posed by a Pose. The figure stands on its
// model's origin facing the model's +z, 1.8 units tall at scale 1.
#include "desktop/FighterPose.h"
#include "platform/core/Math.h"

namespace kf {

class BoxBatch;

struct FighterLook {
  glm::vec4 skin{0.9f, 0.72f, 0.58f, 1};
  glm::vec4 shirt{0.2f, 0.4f, 0.8f, 1};
  glm::vec4 trousers{0.2f, 0.2f, 0.25f, 1};
  glm::vec4 hair{0.2f, 0.12f, 0.05f, 1};
};

// Where the hands are, for the weapons held in them.
struct FigureHands {
  glm::mat4 left{1.0f};
  glm::mat4 right{1.0f};
};

FigureHands AddFighterFigure(BoxBatch& boxes, const glm::mat4& model, const Pose& pose, float scale,
                             const FighterLook& look);

}  // namespace kf
