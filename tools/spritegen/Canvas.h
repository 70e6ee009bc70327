#pragma once
// Drawing on a picture with soft edges: filled and outlined rounded boxes,
// discs, rings, triangles and gradients, each covering what is under it.
#include <glm/glm.hpp>

#include "desktop/Picture.h"

namespace kf::spritegen {

using Colour = glm::vec4;  // 0..1 each

class Canvas {
 public:
  Canvas(int width, int height) : picture_(width, height) {}
  Picture& picture() { return picture_; }

  // A box with rounded corners, from (x0, y0) to (x1, y1), rows from the top.
  void RoundBox(float x0, float y0, float x1, float y1, float radius, Colour colour);
  // The same with a vertical gradient from `top` to `bottom`.
  void RoundBoxGradient(float x0, float y0, float x1, float y1, float radius, Colour top,
                        Colour bottom);
  // The edge of such a box only, `width` thick, centred on its outline: a frame.
  void RoundFrame(float x0, float y0, float x1, float y1, float radius, float width, Colour colour);
  void Disc(float cx, float cy, float radius, Colour colour);
  void Ring(float cx, float cy, float radius, float width, Colour colour);
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour);
  // Clear in the middle, `colour` toward the edges (a vignette).
  void EdgeShade(Colour colour, float inner);

 private:
  void Blend(int x, int y, Colour colour, float coverage);
  Picture picture_;
};

}  // namespace kf::spritegen
