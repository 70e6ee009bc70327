/*
 * Reads typed values out of a JSON document and reports content mistakes by file and field. Parse
 * builds a context shared by the Fields made from the document, and Child and Elements step down
 * into it with a longer path. Each lookup by key goes through Find, which records what was asked
 * for, so that ReportUnknownFields can name the keys nobody asked about. A missing key makes a
 * read return false quietly, while a wrong value is also logged and counted. Recording ends once
 * the whole document has been walked.
 */
#include "platform/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/core/Log.h"
#include "platform/scene/FieldsContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

using Json = nlohmann::json;

const Json* AsJson(const void* node) { return static_cast<const Json*>(node); }

// "stats" and "speed" give "stats.speed". An empty key stands for the node itself and an empty
// path for the document's root, so neither adds a dot.
std::string Join(const std::string& path, std::string_view key) {
  if (key.empty()) return path;
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// A number too large for a float would turn into infinity (or be undefined):
// it is refused like a value of the wrong kind.
bool ToFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // 1e39 fits a double but not a float and is refused here; the negated form would refuse NaN as
  // well.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(number);
  return true;
}

// Writes out only after every check has passed, so a failed read leaves the caller's default in
// place. Kinds are not mixed: the number 1 is no bool, and the text "1" is no int.
template <typename T>
bool Convert(const Json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (!value.is_number()) return false;
    // 3.0 written by a tool is still the integer 3; the range is checked before
    // the conversion, which is undefined for a number an int cannot hold.
    const double number = value.get<double>();
    // Every 32-bit integer is exact in a double, so the bounds compare precisely; 3.5 fails
    // because its truncation is 3.
    if (number < INT32_MIN || number > INT32_MAX || number != std::trunc(number)) return false;
    out = static_cast<int>(number);
  } else if constexpr (std::is_same_v<T, float>) {
    return ToFloat(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return false;
    out = value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
  } else {
    // Fixed-size vectors: an array of exactly that many numbers.
    constexpr int kLength = T::length();
    if (!value.is_array() || value.size() != static_cast<size_t>(kLength)) return false;
    // Filled aside, so that a bad third number does not leave out half written.
    T result;
    for (int i = 0; i < kLength; ++i)
      if (!ToFloat(value[static_cast<size_t>(i)], result[i])) return false;
    out = result;
  }
  return true;
}

// One bad element refuses the whole list and out keeps its old contents. An empty array is a
// valid, empty list.
template <typename T>
bool ConvertList(const Json& value, std::vector<T>& out) {
  if (!value.is_array()) return false;
  std::vector<T> result(value.size());
  for (size_t i = 0; i < value.size(); ++i)
    if (!Convert(value[i], result[i])) return false;
  out = std::move(result);
  return true;
}

// Letters to add, drop, change or swap with the next to turn one key into the other.
size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t width = b.size() + 1;
  // A table with a row for each prefix of a and a column for each prefix of b: cell (i, j) holds
  // the cost of turning the first i letters of a into the first j of b, so the last cell is the
  // answer.
  std::vector<size_t> d((a.size() + 1) * width);
  const auto at = [&](size_t i, size_t j) -> size_t& { return d[i * width + j]; };
  // Against an empty prefix each letter costs one drop or one addition.
  for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      at(i, j) = std::min(
          {at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two swapped neighbours cost one instead of two changes: "seped" is one away from "speed".
      // The guard on i and j keeps the look back two cells inside the table.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  return at(a.size(), b.size());
}

// The asked-for key an unknown one is most likely a misspelling of, if any:
// at most two letters apart, and fewer than half of the key's letters.
std::string NearestKnown(std::string_view unknown, const std::vector<std::string>& known) {
  std::string nearest;
  // The limit itself is excluded by the comparison below. A three-letter key gets 2 and allows one
  // wrong letter, a five-letter key gets 3 and allows two, and a one-letter key gets 1, which no
  // different key can meet.
  size_t best = std::min<size_t>(3, (unknown.size() + 1) / 2);
  for (const std::string& candidate : known) {
    const size_t distance = EditDistance(unknown, candidate);
    // Strictly less, so among equally near keys the one asked for first wins.
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

// Each content problem already told ("file: field" of an unknown field, the
// whole line of any other), so that a file read for every fighter or every
// build of a template says it once.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

void ReportUnknown(const std::string& source, const std::string& field,
                   const std::string& nearest) {
  if (!Reported().insert(source + ": " + field).second) return;
  Log::Error("[Content] " + source + ": unknown field '" + field + "'" +
             (nearest.empty() ? std::string() : " (did you mean '" + nearest + "'?)"));
}

// Walks down the values that were asked for and reports each key that was not. The path grows on
// the way, as in "hits[1].damage", and an unknown value is not searched further.
void ReportUnasked(const Json& node, const std::string& path, FieldsReading& reading,
                   const std::string& source) {
  if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      ReportUnasked(node[i], path + "[" + std::to_string(i) + "]", reading, source);
    return;
  }
  // An object no reader looked into was taken whole, or not at all because
  // something around it was wrong (and reported).
  if (!node.is_object() || !reading.opened.contains(&node)) return;
  static const std::vector<std::string> none;
  const auto names = reading.askedNames.find(&node);
  // An object can be opened without being asked for any key; its keys are then all unknown and
  // there is nothing to suggest.
  const std::vector<std::string>& known = names == reading.askedNames.end() ? none : names->second;
  for (const auto& [key, value] : node.items()) {
    const std::string field = Join(path, key);
    if (reading.askedValues.contains(&value))
      ReportUnasked(value, field, reading, source);
    else {
      // Counted even when ReportUnknown stays silent because the line was told before: the
      // document still has the error.
      ++reading.errors;
      ReportUnknown(source, field, NearestKnown(key, known));
    }
  }
}

}  // namespace

Fields::Fields(std::shared_ptr<const Context> context, const void* node, std::string path)
    : context_(std::move(context)), node_(node), path_(std::move(path)) {
  // Making a Fields on an object counts as looking into it, and ReportUnasked checks only such
  // objects. Once the reading is settled nothing more is recorded.
  if (context_ && node_ && !context_->reading->settled && AsJson(node_)->is_object())
    context_->reading->opened.insert(node_);
}

bool Fields::IsObject() const { return node_ && AsJson(node_)->is_object(); }
bool Fields::IsArray() const { return node_ && AsJson(node_)->is_array(); }

const void* Fields::Find(std::string_view key) const {
  // An empty key means this node itself, so a list element that is a plain number or text can be
  // read with the same methods.
  if (key.empty()) return node_;
  if (!IsObject()) return nullptr;
  const Json& object = *AsJson(node_);
  FieldsReading& reading = *context_->reading;
  // The name is noted even when the key is missing, because it may be what a misspelled key was
  // meant to be. The value is noted below only when found, by its address, which the document must
  // keep unchanged during the reading.
  if (!reading.settled) {
    std::vector<std::string>& asked = reading.askedNames[node_];
    if (std::find(asked.begin(), asked.end(), key) == asked.end()) asked.emplace_back(key);
  }
  const auto found = object.find(key);
  if (found == object.end()) return nullptr;
  if (!reading.settled) reading.askedValues.insert(&*found);
  return &*found;
}

bool Fields::Has(std::string_view key) const { return Find(key) != nullptr; }

bool Fields::IsText(std::string_view key) const {
  const void* found = Find(key);
  return found && AsJson(found)->is_string();
}

bool Fields::IsNumber(std::string_view key) const {
  const void* found = Find(key);
  return found && AsJson(found)->is_number();
}

bool Fields::IsObject(std::string_view key) const {
  const void* found = Find(key);
  return found && AsJson(found)->is_object();
}

std::vector<std::string> Fields::Keys() const {
  std::vector<std::string> keys;
  if (IsObject())
    for (const auto& [key, value] : AsJson(node_)->items()) {
      // Marks the key as asked for, so that an object with freely chosen keys does not have them
      // reported as unknown.
      Find(key);
      keys.push_back(key);
    }
  return keys;
}

template <typename T>
bool Fields::ReadValue(std::string_view key, T& out, const char* expected) const {
  const void* found = Find(key);
  // Absence is no error here, which lets callers set a default first; Require is the one that
  // reports a missing key.
  if (!found) return false;
  bool converted;
  // Lists are told from single values by begin(). A std::string has one too and must be excluded,
  // or it would be read as a list.
  if constexpr (requires { out.begin(); } && !std::is_same_v<T, std::string>)
    converted = ConvertList(*AsJson(found), out);
  else
    converted = Convert(*AsJson(found), out);
  if (!converted) Error(key, std::string("must be ") + expected);
  return converted;
}

bool Fields::Read(std::string_view key, float& out) const {
  // A number that does not fit a float can only be too large; anything else is no number at all.
  const bool isNumber = IsNumber(key);
  return ReadValue(key, out, isNumber ? "a number no larger than 3.4e38" : "a number");
}
bool Fields::Read(std::string_view key, double& out) const {
  return ReadValue(key, out, "a number");
}
bool Fields::Read(std::string_view key, int& out) const {
  // A whole number that does not fit an int is too large or too small, not a fraction.
  const void* found = Find(key);
  const bool whole = found && AsJson(found)->is_number() &&
                     AsJson(found)->get<double>() == std::trunc(AsJson(found)->get<double>());
  return ReadValue(key, out, whole ? "an integer from -2147483648 to 2147483647" : "an integer");
}
bool Fields::Read(std::string_view key, bool& out) const {
  return ReadValue(key, out, "true or false");
}
bool Fields::Read(std::string_view key, std::string& out) const {
  return ReadValue(key, out, "a text");
}
bool Fields::Read(std::string_view key, vec2& out) const { return ReadValue(key, out, "[x, y]"); }
bool Fields::Read(std::string_view key, vec3& out) const {
  return ReadValue(key, out, "[x, y, z]");
}
bool Fields::Read(std::string_view key, glm::vec4& out) const {
  return ReadValue(key, out, "[r, g, b, a]");
}
bool Fields::Read(std::string_view key, std::vector<glm::vec4>& out) const {
  return ReadValue(key, out, "a list of [r, g, b, a]");
}
bool Fields::Read(std::string_view key, std::vector<int>& out) const {
  return ReadValue(key, out, "a list of integers");
}
bool Fields::Read(std::string_view key, std::vector<float>& out) const {
  return ReadValue(key, out, "a list of numbers");
}
bool Fields::Read(std::string_view key, std::vector<std::string>& out) const {
  return ReadValue(key, out, "a list of texts");
}

namespace {

std::string NameList(std::span<const std::string_view> names) {
  std::string list;
  // Empty entries are left out of the list shown to the reader.
  for (std::string_view name : names)
    if (!name.empty()) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

}  // namespace

bool Fields::ReadEnum(std::string_view key, std::string_view typeName,
                      std::span<const std::string_view> names, int& out, Numbers numbers) const {
  const void* found = Find(key);
  if (!found) return false;
  const Json& value = *AsJson(found);
  const std::string type(typeName);
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    const auto named = std::find(names.begin(), names.end(), name);
    // An empty entry in names has a number but cannot be chosen by name, so an empty text is
    // refused even if it matches one. The value is the position in the list: with "Idle", "Run"
    // the text "Run" gives 1.
    if (name.empty() || named == names.end()) {
      Error(key, "names no " + type + " \"" + name + "\" (" + NameList(names) + ")");
      return false;
    }
    out = static_cast<int>(named - names.begin());
    return true;
  }
  if (!value.is_number()) {
    Error(key, "is neither a name nor a number of " + type);
    return false;
  }
  int number = 0;
  if (!Read(key, number)) return false;  // a fraction or a huge number, reported there
  const int count = static_cast<int>(names.size());
  // With Numbers::Named the number must be a position in names, so three names allow 0 to 2;
  // otherwise any int passes. A position whose entry is empty is accepted.
  if (numbers == Numbers::Named && (number < 0 || number >= count)) {
    Error(key, "is no " + type + " number (0 to " + std::to_string(count - 1) + ")");
    return false;
  }
  out = number;
  return true;
}

bool Fields::Require(std::string_view key) const {
  if (Has(key)) return true;
  Error(key, "is missing");
  return false;
}

// A missing key gives an empty Fields without a word; a value of another kind gives the same after
// an error.
Fields Fields::Child(std::string_view key) const {
  const void* found = Find(key);
  if (!found) return {};
  if (!AsJson(found)->is_object()) {
    Error(key, "must be an object");
    return {};
  }
  return Fields(context_, found, Join(path_, key));
}

std::vector<Fields> Fields::Elements(std::string_view key) const {
  const void* found = Find(key);
  if (!found) return {};
  if (!AsJson(found)->is_array()) {
    Error(key, "must be a list");
    return {};
  }
  // The list gets a Fields of its own so that its elements carry the key in their paths, as in
  // "hits[0]".
  return Fields(context_, found, Join(path_, key)).Elements();
}

std::vector<Fields> Fields::Elements() const {
  std::vector<Fields> elements;
  if (!IsArray()) return elements;
  const Json& array = *AsJson(node_);
  for (size_t i = 0; i < array.size(); ++i)
    elements.push_back(Fields(context_, &array[i], path_ + "[" + std::to_string(i) + "]"));
  return elements;
}

GameObject* Fields::ObjectAt(std::string_view key) const {
  std::string path;
  if (!Read(key, path)) return nullptr;
  return ObjectAtPath(key, path);
}

std::vector<GameObject*> Fields::ObjectsAt(std::string_view key) const {
  std::vector<std::string> paths;
  std::vector<GameObject*> objects;
  if (!Read(key, paths)) return objects;
  // A path that leads nowhere is reported and left out, so the result can be shorter than the list
  // and positions need not match.
  for (const std::string& path : paths)
    if (GameObject* object = ObjectAtPath(key, path)) objects.push_back(object);
  return objects;
}

GameObject* Fields::ObjectAtPath(std::string_view key, const std::string& path) const {
  GameObject* root = context_ ? context_->root : nullptr;
  if (!root) {
    Error(key, "names an object, which only a template can have");
    return nullptr;
  }
  Transform* at = &root->transform();
  std::string_view rest = path;
  // Takes one name per round: "arm/hand" finds arm under the root, then hand under arm. An empty
  // path gives the root itself, and a name that is not found ends the loop with at null.
  while (at && !rest.empty()) {
    const size_t slash = rest.find('/');
    at = at->Find(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  if (!at) {
    Error(key, "names no object \"" + path + "\" in the template");
    return nullptr;
  }
  return &at->gameObject();
}

void Fields::ReportUnknownFields() const {
  // Every later build of a template asks what the first asked, so one walk
  // tells all (and a level spawning the template again builds no paths).
  if (!node_ || !context_->reading->reported.insert(node_).second) return;
  ReportUnasked(*AsJson(node_), path_, *context_->reading, context_->source);
  // Only a walk from the root may end the recording, since a walk of one part says nothing about
  // the rest. The records are cleared after the walk that needs them, while reported and errors
  // stay for later builds.
  if (node_ == context_->document.get()) {
    FieldsReading& reading = *context_->reading;
    reading.settled = true;
    reading.opened.clear();
    reading.askedValues.clear();
    reading.askedNames.clear();
  }
}

// Unknown fields count too, but only after ReportUnknownFields has walked over them.
bool Fields::DocumentHasErrors() const { return context_ && context_->reading->errors > 0; }

std::string Fields::PathOf(std::string_view key) const { return Join(path_, key); }

std::string Fields::Where(std::string_view key) const { return Place(source(), PathOf(key)); }

// "hero.json" and "speed" give "hero.json: field 'speed'"; with an empty field only the source is
// left.
std::string Fields::Place(std::string_view source, std::string_view field) {
  return std::string(source) + (field.empty() ? "" : ": field '" + std::string(field) + "'");
}

void Fields::Error(std::string_view key, std::string_view problem) const {
  // Counted on every reading, so each build of a broken template is refused alike.
  if (context_) ++context_->reading->errors;
  std::string line = "[Content] " + Where(key) + " " + std::string(problem);
  if (Reported().insert(line).second) Log::Error(line);
}

const std::string& Fields::source() const {
  static const std::string none = "(no file)";
  return context_ ? context_->source : none;
}

Fields Fields::Parse(const std::string& text, std::string source) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value to test
  // for.
  auto document = std::make_shared<Json>(Json::parse(text, nullptr, false));
  if (document->is_discarded()) {
    Log::Error("[Content] " + source + " is not valid JSON");
    return {};
  }
  auto context = std::make_shared<Context>();
  // The context owns the document, so the raw node pointers stay valid as long as a Fields holds
  // the context.
  context->document = document;
  context->source = std::move(source);
  // Taken before the call below, where moving the context could empty it before the pointer is
  // read.
  const void* root = context->document.get();
  return Fields(std::move(context), root, "");
}

// Problems told before can be logged again after this; the error counts of documents already read
// do not change.
void Fields::ForgetReports() { Reported().clear(); }

Fields Fields::Load(std::string_view resourcePath) {
  const auto text = Resources::ReadText(resourcePath);
  // Nothing is logged here for a text that could not be had. The ".json" below only completes the
  // name used in messages.
  if (!text) return {};
  return Parse(*text, std::string(resourcePath) + ".json");
}

}  // namespace kf
