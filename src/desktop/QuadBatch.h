#pragma once
// Screen rectangles drawn from the atlas with one call, in the order added:
// later ones cover earlier ones. Pixels from the screen's bottom-left.
#include <array>
#include <memory>
#include <vector>

#include "desktop/Atlas.h"

namespace kf {

class GlProgram;

class QuadBatch {
 public:
  explicit QuadBatch(int capacity);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Clear() { vertices_.clear(); }
  // `min` and `max` are the rectangle's corners; the region is stretched over it.
  void Add(vec2 min, vec2 max, const AtlasRegion& region, glm::vec4 color);
  // A turned rectangle: its corners from the bottom-left one, counter-clockwise
  // as the region's bottom-left, bottom-right, top-right and top-left.
  void Add(const std::array<vec2, 4>& corners, const AtlasRegion& region, glm::vec4 color);
  int count() const { return static_cast<int>(vertices_.size() / 6); }
  void Draw(unsigned texture, int width, int height);

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  std::vector<Vertex> vertices_;
  std::size_t capacity_;
  bool overflowReported_ = false;
  std::unique_ptr<GlProgram> program_;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
};

}  // namespace kf
