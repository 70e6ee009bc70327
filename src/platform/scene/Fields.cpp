#include "platform/scene/Fields.h"

#include "platform/core/Log.h"
#include "platform/scene/FieldsContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace kf {
namespace {

using Json = nlohmann::json;

const Json* AsJson(const void* node) { return static_cast<const Json*>(node); }

std::string Join(const std::string& path, std::string_view key) {
  if (key.empty()) return path;
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

template <typename T>
bool Convert(const Json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (!value.is_number_integer()) {
      // 3.0 written by a tool is still the integer 3.
      if (!value.is_number_float() || value.get<double>() != static_cast<int>(value.get<double>()))
        return false;
    }
    const double number = value.get<double>();
    if (number < INT32_MIN || number > INT32_MAX) return false;
    out = static_cast<int>(number);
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
    T result;
    for (int i = 0; i < kLength; ++i) {
      if (!value[static_cast<size_t>(i)].is_number()) return false;
      result[i] = value[static_cast<size_t>(i)].template get<float>();
    }
    out = result;
  }
  return true;
}

template <typename T>
bool ConvertList(const Json& value, std::vector<T>& out) {
  if (!value.is_array()) return false;
  std::vector<T> result(value.size());
  for (size_t i = 0; i < value.size(); ++i)
    if (!Convert(value[i], result[i])) return false;
  out = std::move(result);
  return true;
}

}  // namespace

Fields::Fields(std::shared_ptr<const Context> context, const void* node, std::string path)
    : context_(std::move(context)), node_(node), path_(std::move(path)) {}

bool Fields::IsObject() const { return node_ && AsJson(node_)->is_object(); }
bool Fields::IsArray() const { return node_ && AsJson(node_)->is_array(); }

const void* Fields::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  const Json& object = *AsJson(node_);
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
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
    for (const auto& [key, value] : AsJson(node_)->items()) keys.push_back(key);
  return keys;
}

template <typename T>
bool Fields::ReadValue(std::string_view key, T& out, const char* expected) const {
  const void* found = Find(key);
  if (!found) return false;
  bool converted;
  if constexpr (requires { out.begin(); } && !std::is_same_v<T, std::string>)
    converted = ConvertList(*AsJson(found), out);
  else
    converted = Convert(*AsJson(found), out);
  if (!converted) Error(key, std::string("must be ") + expected);
  return converted;
}

bool Fields::Read(std::string_view key, float& out) const {
  return ReadValue(key, out, "a number");
}
bool Fields::Read(std::string_view key, double& out) const {
  return ReadValue(key, out, "a number");
}
bool Fields::Read(std::string_view key, int& out) const {
  return ReadValue(key, out, "an integer");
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
bool Fields::Read(std::string_view key, std::vector<int>& out) const {
  return ReadValue(key, out, "a list of integers");
}
bool Fields::Read(std::string_view key, std::vector<float>& out) const {
  return ReadValue(key, out, "a list of numbers");
}
bool Fields::Read(std::string_view key, std::vector<std::string>& out) const {
  return ReadValue(key, out, "a list of texts");
}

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
  GameObject* root = context_ ? context_->root : nullptr;
  if (!root) {
    Error(key, "names an object, which only a template can have");
    return nullptr;
  }
  Transform* at = &root->transform();
  std::string_view rest = path;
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

std::string Fields::Where(std::string_view key) const {
  const std::string field = Join(path_, key);
  return source() + (field.empty() ? std::string() : ": field '" + field + "'");
}

void Fields::Error(std::string_view key, std::string_view problem) const {
  Log::Error("[Content] " + Where(key) + " " + std::string(problem));
}

const std::string& Fields::source() const {
  static const std::string none = "(no file)";
  return context_ ? context_->source : none;
}

Fields Fields::Parse(const std::string& text, std::string source) {
  auto document = std::make_shared<Json>(Json::parse(text, nullptr, false));
  if (document->is_discarded()) {
    Log::Error("[Content] " + source + " is not valid JSON");
    return {};
  }
  auto context = std::make_shared<Context>();
  context->document = document;
  context->source = std::move(source);
  const void* root = context->document.get();
  return Fields(std::move(context), root, "");
}

Fields Fields::Load(std::string_view resourcePath) {
  const auto text = Resources::ReadText(resourcePath);
  if (!text) return {};
  return Parse(*text, std::string(resourcePath) + ".json");
}

}  // namespace kf
