#include "platform/scene/Template.h"

namespace kf {

std::unique_ptr<Template> Template::Parse(const std::string&, std::string) { return nullptr; }
Template::~Template() = default;

}  // namespace kf
