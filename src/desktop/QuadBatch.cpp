/*
 * Gathers tinted, textured quads in memory and sends them to OpenGL in one draw call. Add appends
 * six vertices a quad, and Draw uploads and draws them but keeps them, so Clear must come before a
 * new set. The vertex array and buffer are made once, at full capacity; construction, Draw and
 * destruction all need the GL context current.
 */
#include "desktop/QuadBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "desktop/GlProgram.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

// Pixels become clip space from -1 to 1: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 =
// -0.5.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 atlasUv;
out vec4 tint;
void main() {
  atlasUv = uv;
  tint = color;
  gl_Position = vec4(corner / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// White texels take on the tint's colour, and the tint's alpha fades the whole quad.
const char* kFragmentShader = R"(#version 330 core
in vec2 atlasUv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragment;
void main() { fragment = texture(atlas, atlasUv) * tint; }
)";

}  // namespace

// The capacity is given in quads but kept in vertices: 100 quads are 600.
QuadBatch::QuadBatch(int capacity)
    : capacity_(static_cast<std::size_t>(capacity) * 6),
      program_(std::make_unique<GlProgram>("screens", kVertexShader, kFragmentShader)) {
  vertices_.reserve(capacity_);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Reserves the storage without filling it. Draw overwrites its front part, which fits because
  // Add never goes past capacity_.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * capacity_), nullptr,
               GL_STREAM_DRAW);
  // Attributes 0, 1 and 2 must match the layout locations in the vertex shader, and the offsets
  // the order of Vertex's fields.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::Add(vec2 min, vec2 max, const AtlasRegion& region, glm::vec4 color) {
  Add({min, vec2(max.x, min.y), max, vec2(min.x, max.y)}, region, color);
}

void QuadBatch::Add(const std::array<vec2, 4>& corners, const AtlasRegion& region, glm::vec4 c) {
  // A quad goes in whole or not at all. The error is logged once in the batch's lifetime, as Clear
  // does not reset the flag.
  if (vertices_.size() + 6 > capacity_) {
    if (!overflowReported_)
      Log::Error("[QuadBatch] more screen pieces than room; the rest are not drawn");
    overflowReported_ = true;
    return;
  }
  // Atlas rows run from the top of each picture, screen rows from the bottom.
  const auto [bl, br, tr, tl] = corners;
  const Vertex bottomLeft{bl.x, bl.y, region.uvMin.x, region.uvMax.y, c.r, c.g, c.b, c.a};
  const Vertex bottomRight{br.x, br.y, region.uvMax.x, region.uvMax.y, c.r, c.g, c.b, c.a};
  const Vertex topRight{tr.x, tr.y, region.uvMax.x, region.uvMin.y, c.r, c.g, c.b, c.a};
  const Vertex topLeft{tl.x, tl.y, region.uvMin.x, region.uvMin.y, c.r, c.g, c.b, c.a};
  // Two triangles sharing the diagonal from bottom left to top right.
  for (const Vertex& v : {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft})
    vertices_.push_back(v);
}

void QuadBatch::Draw(unsigned texture, int width, int height) {
  if (vertices_.empty() || program_->id() == 0) return;
  glUseProgram(program_->id());
  glUniform2f(program_->Uniform("screen"), float(width), float(height));
  // Sampler 0 refers to GL_TEXTURE0, where the texture is bound next.
  glUniform1i(program_->Uniform("atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Vertex) * vertices_.size()),
                  vertices_.data());
  // With no depth test, the order of adding decides what covers what. It stays off afterwards, so
  // code that needs depth must enable it again.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace kf
