/*
 * Gathers placements and colours in a fixed array on the CPU, then copies them to the GPU and
 * draws the same cube once per entry. The constructor builds the program and ties the buffers to
 * one vertex array, so a GL context must be current from then until destruction. A frame goes
 * Clear, Add for each box, then Draw; Draw keeps the boxes, so without Clear they pile up until
 * the room runs out.
 */
#include "desktop/BoxBatch.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>

#include "desktop/GlProgram.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

// A mat4 attribute takes four locations, one per column, so placement fills 2 to 5 and color comes
// at 6; the constructor's attribute setup must match these numbers.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 corner;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 placement;
layout(location = 6) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
out vec4 boxColor;
void main() {
  vec4 world = placement * vec4(corner, 1.0);
  worldPosition = world.xyz;
  // Boxes are scaled along their own axes, so the placed face normal keeps its direction.
  worldNormal = normalize(mat3(placement) * normal);
  boxColor = color;
  gl_Position = viewProjection * world;
}
)";

// A face turned from the sun keeps 0.45 of its colour and one facing it gets 1.0. Haze starts 25
// units from the camera: at 55 it is 30 / 60 = 0.5, and from 67 on it stays at 0.7, so far boxes
// keep some of their own colour.
const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec3 worldPosition;
in vec4 boxColor;
uniform vec3 cameraPosition;
uniform vec3 sun;
out vec4 fragment;
void main() {
  float light = 0.45 + 0.55 * max(dot(normalize(worldNormal), sun), 0.0);
  vec3 lit = boxColor.rgb * light;
  // Distant street fades into the evening haze.
  float haze = clamp((distance(worldPosition, cameraPosition) - 25.0) / 60.0, 0.0, 0.7);
  fragment = vec4(mix(lit, vec3(0.55, 0.6, 0.7), haze), boxColor.a);
}
)";

struct CubeVertex {
  float corner[3];
  float normal[3];
};

// Six faces of two triangles each, counter-clockwise seen from outside.
std::array<CubeVertex, 36> CubeVertices() {
  std::array<CubeVertex, 36> vertices{};
  const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  int at = 0;
  for (const auto& n : faces) {
    const vec3 normal(n[0], n[1], n[2]);
    // u must not be parallel to the normal, or the cross product would be zero. Taking v as normal
    // x u gives every face the same winding: for +x, u is +y and v is +z.
    const vec3 u = std::abs(normal.y) > 0.5f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    const vec3 v = glm::cross(normal, u);
    const vec3 c = normal * 0.5f;
    const vec3 quad[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                          c - u * 0.5f + v * 0.5f};
    for (int index : {0, 1, 2, 0, 2, 3}) {
      vertices[at++] = {{quad[index].x, quad[index].y, quad[index].z},
                        {normal.x, normal.y, normal.z}};
    }
  }
  return vertices;
}

}  // namespace

BoxBatch::BoxBatch(int capacity)
    : instances_(static_cast<std::size_t>(capacity)),
      program_(std::make_unique<GlProgram>("boxes", kVertexShader, kFragmentShader)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  const auto cube = CubeVertices();
  glGenBuffers(1, &cubeBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof cube, cube.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex),
                        reinterpret_cast<void*>(offsetof(CubeVertex, normal)));

  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Instance) * instances_.size()),
               nullptr, GL_STREAM_DRAW);
  // glVertexAttribPointer remembers the buffer bound at the call, so the instance buffer has to be
  // bound by now. The divisor of 1 steps these once per box instead of once per vertex.
  for (int column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(sizeof(glm::vec4) * column));
    glVertexAttribDivisor(2 + column, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

BoxBatch::~BoxBatch() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &cubeBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void BoxBatch::Add(const glm::mat4& placement, glm::vec4 color) {
  if (count_ >= static_cast<int>(instances_.size())) {
    if (!overflowReported_) Log::Error("[BoxBatch] more boxes than room; the rest are not drawn");
    overflowReported_ = true;
    return;
  }
  instances_[count_++] = {placement, color};
}

void BoxBatch::Draw(const glm::mat4& viewProjection, vec3 cameraPosition, vec3 sun,
                    bool translucent) {
  if (count_ == 0 || program_->id() == 0) return;
  glUseProgram(program_->id());
  glUniformMatrix4fv(program_->Uniform("viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3f(program_->Uniform("cameraPosition"), cameraPosition.x, cameraPosition.y,
              cameraPosition.z);
  // The shader's dot product needs a unit vector; sun may have any length but zero.
  const vec3 light = glm::normalize(sun);
  glUniform3f(program_->Uniform("sun"), light.x, light.y, light.z);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(Instance) * count_),
                  instances_.data());
  glEnable(GL_DEPTH_TEST);
  if (translucent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested but not written, so a translucent box does not hide another one behind
    // it that is drawn later.
    glDepthMask(GL_FALSE);
  }
  glDrawArraysInstanced(GL_TRIANGLES, 0, 36, count_);
  // This state outlives the call: with the mask left off, later opaque draws and depth clears
  // would write no depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace kf
