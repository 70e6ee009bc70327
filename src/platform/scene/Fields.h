#pragma once
// Read access to authored JSON content for loaders and components, without
// the JSON library in game headers. Every read checks the value's type and,
// when it is wrong, logs an error naming the file and the field, keeping the
// caller's default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kf {

class GameObject;
class Transform;

class Fields {
 public:
  Fields() = default;  // empty: reads nothing

  bool IsObject() const;
  bool IsArray() const;
  bool Has(std::string_view key) const;
  // Quiet questions about a field's kind, for values that may be written in
  // more than one way (an enumeration by name or number, a set by path or in place).
  bool IsText(std::string_view key) const;
  bool IsNumber(std::string_view key) const;
  bool IsObject(std::string_view key) const;
  std::vector<std::string> Keys() const;

  // Each returns true when the field is present and of the right kind.
  bool Read(std::string_view key, float& out) const;
  bool Read(std::string_view key, double& out) const;
  bool Read(std::string_view key, int& out) const;
  bool Read(std::string_view key, bool& out) const;
  bool Read(std::string_view key, std::string& out) const;
  bool Read(std::string_view key, vec2& out) const;
  bool Read(std::string_view key, vec3& out) const;
  bool Read(std::string_view key, glm::vec4& out) const;
  bool Read(std::string_view key, std::vector<int>& out) const;
  bool Read(std::string_view key, std::vector<float>& out) const;
  bool Read(std::string_view key, std::vector<std::string>& out) const;

  // A nested object, or the elements of a nested array (empty if absent or wrong).
  Fields Child(std::string_view key) const;
  std::vector<Fields> Elements(std::string_view key) const;
  // The elements of this node itself when it is an array.
  std::vector<Fields> Elements() const;

  // In a template: an object named by its path from the template's root
  // ("Model/Hand_R"; "" is the root itself). Logs an error when the path names nothing.
  GameObject* ObjectAt(std::string_view key) const;

  // "items/2Wrench.json: field 'components[0]._damage'"
  std::string Where(std::string_view key = {}) const;
  void Error(std::string_view key, std::string_view problem) const;
  const std::string& source() const;

  // Parses a whole document; on a syntax error logs it with the file name.
  static Fields Parse(const std::string& text, std::string source);
  // Reads a content file by resource path ("fighters/Kerb").
  static Fields Load(std::string_view resourcePath);

  struct Context;  // the document and where in it this node is

 private:
  friend class Template;
  Fields(std::shared_ptr<const Context> context, const void* node, std::string path);
  template <typename T>
  bool ReadValue(std::string_view key, T& out, const char* expected) const;
  const void* Find(std::string_view key) const;

  std::shared_ptr<const Context> context_;
  const void* node_ = nullptr;  // a nlohmann::json inside the context's document
  std::string path_;
};

}  // namespace kf
