#pragma once
// An object template: a tree of named objects with their components and the
// authored fields of each, read from a JSON content file.
#include <memory>
#include <string>

namespace kf {

class Template {
 public:
  static std::unique_ptr<Template> Parse(const std::string& text, std::string source);
  ~Template();

 private:
  Template() = default;
};

}  // namespace kf
