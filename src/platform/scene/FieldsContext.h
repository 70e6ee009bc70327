#pragma once
// The inside of Fields, for the .cpp files that parse content (keeps the JSON
// library out of every other header).
#include <nlohmann/json.hpp>

#include "platform/scene/Fields.h"

namespace kf {

struct Fields::Context {
  std::shared_ptr<const nlohmann::json> document;
  std::string source;
  GameObject* root = nullptr;  // set while a template is being built
};

}  // namespace kf
