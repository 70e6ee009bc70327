#pragma once
// Inside the move-data loader only (it includes the JSON library): one place
// of a move document. Fields reads the values and reports every problem with
// file and field; the raw JSON beside it answers the one question Fields does
// not ask quietly — what kind a value is — so that an enumeration can be
// written by name or by number and a set by path or in place.
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Fields.h"

namespace kf {

class MoveNode {
 public:
  MoveNode() = default;
  MoveNode(Fields fields, const nlohmann::json* json) : fields_(std::move(fields)), json_(json) {}

  const Fields& fields() const { return fields_; }
  // The raw value of a field, or of this node itself for an empty key.
  const nlohmann::json* Raw(std::string_view key = {}) const;

  MoveNode Child(std::string_view key) const;
  std::vector<MoveNode> Elements(std::string_view key) const;

  // The field's path inside its file ("_punches[0]"), for the origin of a set written in place.
  std::string FieldPath(std::string_view key = {}) const;

  // Reports every key of this object that the record does not have (a misspelt
  // field would otherwise be dropped without a word).
  void RejectUnknownKeys(std::initializer_list<std::string_view> known,
                         std::string_view record) const;

  // An enumeration by name or number; an unknown name, a number outside the
  // names (unless any number is kept) or another kind of value is an error
  // and leaves `out` as it was.
  bool ReadEnumNumber(std::string_view key, std::string_view typeName,
                      const std::string_view* names, int count, bool keepAnyNumber, int& out) const;

  template <typename Enum, size_t N>
  void ReadEnum(std::string_view key, std::string_view typeName,
                const std::array<std::string_view, N>& names, Enum& out,
                bool keepAnyNumber = false) const {
    int number = static_cast<int>(out);
    if (ReadEnumNumber(key, typeName, names.data(), static_cast<int>(N), keepAnyNumber, number))
      out = static_cast<Enum>(number);
  }

 private:
  Fields fields_;
  const nlohmann::json* json_ = nullptr;
};

// A parsed move document: keeps the raw JSON alive while it is read.
struct MoveDocument {
  std::shared_ptr<const nlohmann::json> json;
  MoveNode root;
};

// Parses a document; a syntax error, or a document that is not an object, is
// logged with the file name and gives an empty root.
MoveDocument ParseMoveDocument(const std::string& text, std::string source);

}  // namespace kf
