/*
 * Paints shapes by visiting each pixel of the picture and asking how far its centre lies from the
 * shape's edge. The distance is negative inside and positive outside; Coverage turns it into a
 * share of the pixel, and Blend lays the colour over what is there. Later shapes therefore cover
 * earlier ones, so the order of calls is the order of layers. Shapes may overhang the picture,
 * since only its own pixels are visited.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace kf::spritegen {
namespace {

// The edge is one pixel wide: a centre right on the outline is half covered, one half a pixel
// outside not at all.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

// Measures to a box shrunk by r, then takes r off, which rounds the corners. For a box from 0 to
// 10 with r 2, the centre gives -3 - 2 = -5. r should be at most half the shorter side.
float RoundBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  const float dx = std::max(std::abs(px - cx) - hx, 0.0f);
  const float dy = std::max(std::abs(py - cy) - hy, 0.0f);
  const float inside = std::min(std::max(std::abs(px - cx) - hx, std::abs(py - cy) - hy), 0.0f);
  return std::sqrt(dx * dx + dy * dy) + inside - r;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

// Source-over blending with colour not premultiplied by alpha. The early return also keeps
// outAlpha above zero for the division. White at half coverage over opaque black gives 128.
void Canvas::Blend(int x, int y, Colour colour, float coverage) {
  const float alpha = colour.a * coverage;
  if (alpha <= 0) return;
  const Pixel under = picture_.At(x, y);
  const float underAlpha = under.a / 255.0f;
  const float outAlpha = alpha + underAlpha * (1 - alpha);
  const auto mix = [&](std::uint8_t below, float above) {
    return Byte((above * alpha + below / 255.0f * underAlpha * (1 - alpha)) / outAlpha);
  };
  picture_.Set(
      x, y,
      {mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b), Byte(outAlpha)});
}

void Canvas::RoundBox(float x0, float y0, float x1, float y1, float radius, Colour colour) {
  RoundBoxGradient(x0, y0, x1, y1, radius, colour, colour);
}

void Canvas::RoundBoxGradient(float x0, float y0, float x1, float y1, float radius, Colour top,
                              Colour bottom) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const float d = RoundBoxDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
      if (d > 1) continue;
      const float t = std::clamp((y + 0.5f - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f);
      Blend(x, y, top + (bottom - top) * t, Coverage(d));
    }
}

void Canvas::RoundFrame(float x0, float y0, float x1, float y1, float radius, float width,
                        Colour colour) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      // The absolute value folds inside onto outside, so the band reaches width / 2 to each side
      // of the outline.
      const float d =
          std::abs(RoundBoxDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius)) - width / 2;
      if (d < 1) Blend(x, y, colour, Coverage(d));
    }
}

void Canvas::Disc(float cx, float cy, float radius, Colour colour) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
      if (d < 1) Blend(x, y, colour, Coverage(d));
    }
}

void Canvas::Ring(float cx, float cy, float radius, float width, Colour colour) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const float d = std::abs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius) - width / 2;
      if (d < 1) Blend(x, y, colour, Coverage(d));
    }
}

void Canvas::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour) {
  // Signed distance from p to the line through two corners; they must differ, or normalize has no
  // direction.
  const auto edge = [](glm::vec2 p, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = glm::normalize(to - from);
    return (p.x - from.x) * along.y - (p.y - from.y) * along.x;
  };
  // Makes the inside positive whichever way round the corners are given.
  const float winding = edge(c, a, b) > 0 ? 1.0f : -1.0f;
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float d =
          -std::min({edge(p, a, b) * winding, edge(p, b, c) * winding, edge(p, c, a) * winding});
      if (d < 1) Blend(x, y, colour, Coverage(d));
    }
}

void Canvas::EdgeShade(Colour colour, float inner) {
  for (int y = 0; y < picture_.height; ++y)
    for (int x = 0; x < picture_.width; ++x) {
      const float dx = (x + 0.5f) / picture_.width * 2 - 1;
      const float dy = (y + 0.5f) / picture_.height * 2 - 1;
      // 0 at the middle and 1 in the corners. `inner` must be below 1; squaring the shade makes it
      // start gently.
      const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
      const float shade = std::clamp((r - inner) / (1 - inner), 0.0f, 1.0f);
      Blend(x, y, colour, shade * shade);
    }
}

}  // namespace kf::spritegen
