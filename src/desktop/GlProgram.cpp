/*
 * Builds a GL program from vertex and fragment source, logging the driver's message when a step
 * fails. The constructor links only if both shaders compiled, and the destructor deletes what was
 * linked. All of it, destruction included, needs the GL context to be current.
 */
#include "desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"

namespace kf {
namespace {

GLuint Compile(std::string_view name, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error("[GlProgram] " + std::string(name) + " does not compile: " + message);
    glDeleteShader(shader);
    // GL never gives a shader the name 0, so it can stand for failure.
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex && fragment) {
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char message[1024] = {};
      glGetProgramInfoLog(id_, sizeof message, nullptr, message);
      Log::Error("[GlProgram] " + std::string(name) + " does not link: " + message);
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  // A linked program no longer needs its shader objects; this also frees the one that compiled
  // when the other failed.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace kf
