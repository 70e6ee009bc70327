#pragma once
// Boxes drawn with one instanced call: each a unit cube (−0.5…0.5) placed by
// its own matrix and coloured, lit by one sun. Room for the boxes is made
// once, so adding them every frame allocates nothing; past the room, further
// boxes of the frame are dropped (and logged once).
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace kf {

class GlProgram;

class BoxBatch {
 public:
  explicit BoxBatch(int capacity);
  ~BoxBatch();
  BoxBatch(const BoxBatch&) = delete;
  BoxBatch& operator=(const BoxBatch&) = delete;

  void Clear() { count_ = 0; }
  void Add(const glm::mat4& placement, glm::vec4 color);
  int count() const { return count_; }
  // `sun`: the way toward the light. Translucent batches blend and leave the
  // depth buffer as it is.
  void Draw(const glm::mat4& viewProjection, vec3 cameraPosition, vec3 sun, bool translucent);

 private:
  struct Instance {
    glm::mat4 placement;
    glm::vec4 color;
  };
  std::vector<Instance> instances_;
  int count_ = 0;
  bool overflowReported_ = false;
  std::unique_ptr<GlProgram> program_;
  unsigned vertexArray_ = 0;
  unsigned cubeBuffer_ = 0;
  unsigned instanceBuffer_ = 0;
};

}  // namespace kf
