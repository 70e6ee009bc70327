#pragma once
// Read access to authored JSON content for loaders and components, without
// the JSON library in game headers. Every read checks the value's type and,
// when it is wrong, logs an error naming the file and the field, keeping the
// caller's default.
//
// Fields also notes which keys its readers asked for. Once a document has been
// read, ReportUnknownFields names every key that no reader asked for, so a
// misspelt field is never dropped in silence.
#include <array>
#include <memory>
#include <span>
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

  // The empty key names this node itself, so a list's elements that are plain
  // values (a path, a number) can be read and asked about like fields.
  bool IsObject() const;
  bool IsArray() const;
  bool Has(std::string_view key) const;
  // Quiet questions about a field's kind, for values that may be written in
  // more than one way (a set by path or in place).
  bool IsText(std::string_view key) const;
  bool IsNumber(std::string_view key) const;
  bool IsObject(std::string_view key) const;
  // Every key of this object; a reader that walks them takes them all as known.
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
  bool Read(std::string_view key, std::vector<glm::vec4>& out) const;
  bool Read(std::string_view key, std::vector<int>& out) const;
  bool Read(std::string_view key, std::vector<float>& out) const;
  bool Read(std::string_view key, std::vector<std::string>& out) const;

  // An enumeration written by name ("Right") or by number (1); `names` holds
  // the name of each number. An unknown name, a number without a name (unless
  // any number is kept) or another kind of value is an error and leaves `out`.
  enum class Numbers { Named, Any };
  bool ReadEnum(std::string_view key, std::string_view typeName,
                std::span<const std::string_view> names, int& out,
                Numbers numbers = Numbers::Named) const;
  template <typename Enum, size_t N>
  bool ReadEnum(std::string_view key, std::string_view typeName,
                const std::array<std::string_view, N>& names, Enum& out,
                Numbers numbers = Numbers::Named) const {
    int number = static_cast<int>(out);
    if (!ReadEnum(key, typeName, std::span<const std::string_view>(names), number, numbers))
      return false;
    out = static_cast<Enum>(number);
    return true;
  }

  // A field the record cannot do without: true when present, else "is missing".
  bool Require(std::string_view key) const;

  // A nested object, or the elements of a nested array (empty if absent or wrong).
  Fields Child(std::string_view key) const;
  std::vector<Fields> Elements(std::string_view key) const;
  // The elements of this node itself when it is an array.
  std::vector<Fields> Elements() const;

  // In a template: an object named by its path from the template's root
  // ("Model/Hand_R"; "" is the root itself). Logs an error when the path names nothing.
  GameObject* ObjectAt(std::string_view key) const;
  // The objects a list of such paths names, each path that names nothing logged and left out.
  std::vector<GameObject*> ObjectsAt(std::string_view key) const;

  // Reports, once per file, every key below this node that no reader asked
  // for, naming a known field it is likely a misspelling of. Call it when the
  // readers of the document are done.
  void ReportUnknownFields() const;
  // True once any error has been reported for this node's document.
  bool DocumentHasErrors() const;

  // "items/2Wrench.json: field 'components[0]._damage'"
  std::string Where(std::string_view key = {}) const;
  // The same for a field named by its path, for checks of content already read.
  static std::string Place(std::string_view source, std::string_view field);
  // The path of a field inside its file ("components[0]._damage").
  std::string PathOf(std::string_view key = {}) const;
  // "[Content] file: field 'path' problem" at error level, once per process for
  // the same line (until ForgetReports); the document counts it every time.
  void Error(std::string_view key, std::string_view problem) const;
  const std::string& source() const;

  // Parses a whole document; on a syntax error logs it with the file name.
  static Fields Parse(const std::string& text, std::string source);
  // Reads a content file by resource path ("fighters/Kerb").
  static Fields Load(std::string_view resourcePath);
  // Forgets which problems have been reported (content reloads).
  static void ForgetReports();

  struct Context;  // the document and where in it this node is

 private:
  friend class Template;
  Fields(std::shared_ptr<const Context> context, const void* node, std::string path);
  template <typename T>
  bool ReadValue(std::string_view key, T& out, const char* expected) const;
  const void* Find(std::string_view key) const;
  GameObject* ObjectAtPath(std::string_view key, const std::string& path) const;

  std::shared_ptr<const Context> context_;
  const void* node_ = nullptr;  // a nlohmann::json inside the context's document
  std::string path_;
};

}  // namespace kf
