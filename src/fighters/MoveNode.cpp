/*
 * Walks a move document on two tracks at once: a Fields view that reads values and logs problems,
 * and a pointer into the raw JSON that tells what kind a value is. ParseMoveDocument parses the
 * text once for each track, and Child and Elements then step both together. Nodes hold plain
 * pointers into the raw tree, so the MoveDocument's json has to outlive the nodes taken from it.
 */
#include "fighters/MoveNode.h"

#include <algorithm>

namespace kf {

using Json = nlohmann::json;

const Json* MoveNode::Raw(std::string_view key) const {
  if (!json_) return nullptr;
  if (key.empty()) return json_;
  if (!json_->is_object()) return nullptr;
  const auto found = json_->find(key);
  return found == json_->end() ? nullptr : &*found;
}

MoveNode MoveNode::Child(std::string_view key) const {
  Fields child = fields_.Child(key);
  // A value that is not an object gets a null raw pointer, so Raw on such a child gives null; ask
  // the parent for its kind instead.
  return MoveNode(child, child.IsObject() ? Raw(key) : nullptr);
}

std::vector<MoveNode> MoveNode::Elements(std::string_view key) const {
  std::vector<MoveNode> nodes;
  const std::vector<Fields> elements = fields_.Elements(key);
  const Json* array = Raw(key);
  if (elements.empty() || !array || !array->is_array()) return nodes;
  // Pairs the two tracks by index, which relies on Fields listing the array's elements in file
  // order without gaps.
  for (size_t i = 0; i < elements.size(); ++i) nodes.emplace_back(elements[i], &(*array)[i]);
  return nodes;
}

std::string MoveNode::FieldPath(std::string_view key) const {
  // Fields names a place as "file: field 'path'"; the path is what an origin keeps.
  const std::string where = fields_.Where(key);
  const std::string prefix = fields_.source() + ": field '";
  // The strict size test also keeps the length below from wrapping under zero; its final minus one
  // drops the closing quote, so "a.json: field '_punches[0]'" gives "_punches[0]".
  if (where.size() <= prefix.size() || where.compare(0, prefix.size(), prefix) != 0) return {};
  return where.substr(prefix.size(), where.size() - prefix.size() - 1);
}

void MoveNode::RejectUnknownKeys(std::initializer_list<std::string_view> known,
                                 std::string_view record) const {
  for (const std::string& key : fields_.Keys())
    if (std::find(known.begin(), known.end(), key) == known.end())
      fields_.Error(key, "is not an authored field of " + std::string(record));
}

namespace {

std::string NameList(const std::string_view* names, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
  return list;
}

}  // namespace

bool MoveNode::ReadEnumNumber(std::string_view key, std::string_view typeName,
                              const std::string_view* names, int count, bool keepAnyNumber,
                              int& out) const {
  const Json* raw = Raw(key);
  if (!raw) return false;
  const std::string type(typeName);
  if (raw->is_string()) {
    const std::string name = raw->get<std::string>();
    for (int value = 0; value < count; ++value)
      if (names[value] == name) {
        out = value;
        return true;
      }
    fields_.Error(key, "names no " + type + " \"" + name + "\" (" + NameList(names, count) + ")");
    return false;
  }
  if (!raw->is_number()) {
    fields_.Error(key, "is neither a name nor a number of " + type);
    return false;
  }
  int number = 0;
  // Read into a local, so a failed read leaves the caller's value untouched.
  if (!fields_.Read(key, number)) return false;  // a fraction or a huge number, reported there
  // With three names, 0 to 2 pass while -1 and 3 are reported.
  if (!keepAnyNumber && (number < 0 || number >= count)) {
    fields_.Error(key, "is no " + type + " number (0 to " + std::to_string(count - 1) + ")");
    return false;
  }
  out = number;
  return true;
}

MoveDocument ParseMoveDocument(const std::string& text, std::string source) {
  auto json = std::make_shared<const Json>(Json::parse(text, nullptr, false));
  if (json->is_discarded()) {
    // Called only for its log line; the result is dropped.
    Fields::Parse(text, std::move(source));  // logs the syntax error with the file name
    return {json, {}};
  }
  Fields fields = Fields::Parse(text, std::move(source));
  if (!json->is_object()) {
    fields.Error({}, "must be an object");
    return {json, {}};
  }
  return {json, MoveNode(fields, json.get())};
}

}  // namespace kf
