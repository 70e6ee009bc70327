#pragma once
// The inside of Fields, for the .cpp files that parse content (keeps the JSON
// library out of every other header).
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Fields.h"

namespace kf {

// What the readers of one document have asked for so far, shared by every
// node of it (and by every build of a template), so that the keys nobody
// asked for can be told at the end.
struct FieldsReading {
  std::unordered_set<const void*> opened;       // objects a reader looked into
  std::unordered_set<const void*> askedValues;  // values a reader asked for
  std::unordered_map<const void*, std::vector<std::string>> askedNames;  // per object
  std::unordered_set<const void*> reported;  // nodes whose unknown keys have been told
  // The whole document's unknown keys have been told: later readers (every
  // further build of a template) need not note what they ask for.
  bool settled = false;
  int errors = 0;
};

struct Fields::Context {
  std::shared_ptr<const nlohmann::json> document;
  std::string source;
  GameObject* root = nullptr;  // set while a template is being built
  std::shared_ptr<FieldsReading> reading = std::make_shared<FieldsReading>();
};

}  // namespace kf
