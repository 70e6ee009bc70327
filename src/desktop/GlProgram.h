#pragma once
// A linked vertex and fragment shader pair. A shader that does not compile is
// logged with the driver's message, and the program stays 0 (draws nothing).
#include <string_view>

namespace kf {

class GlProgram {
 public:
  GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace kf
