#include "platform/scene/Template.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldsContext.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"

namespace kf {

// What one build collects before the components read their fields: each
// component with its fields, and every template the tree is made of.
struct Template::Building {
  struct PendingFields {
    Component* component;
    std::string type;
    Fields fields;
  };
  std::vector<PendingFields> pending;
  std::vector<const Template*> templates;
};

namespace {

void ReadPlacement(const Fields& node, Transform& transform) {
  vec3 value;
  if (node.Read("position", value)) transform.localPosition = value;
  if (node.Read("rotation", value)) transform.localRotation = EulerRotation(value);
  if (node.Read("scale", value)) transform.localScale = value;
}

// A layer is written by name ("Enemy"), or by number.
void ReadLayer(const Fields& node, GameObject& object) {
  std::array<std::string_view, Layers::kCount> names;
  for (int layer = 0; layer < Layers::kCount; ++layer) names[layer] = Layers::LayerToName(layer);
  node.ReadEnum("layer", "layer", names, object.layer);
}

void ReadIdentity(const Fields& node, GameObject& object) {
  node.Read("name", object.name);
  ReadLayer(node, object);
  ReadPlacement(node, object.transform());
  bool active = true;
  if (node.Read("active", active)) object.SetActive(active);
}

}  // namespace

Template::~Template() = default;

std::string Template::name() const {
  std::string name = "GameObject";
  root_.Read("name", name);
  return name;
}

bool Template::CheckNode(const Fields& node) {
  if (!node.IsObject()) {
    node.Error("", "must describe an object ({ \"name\": ... })");
    return false;
  }
  bool sound = true;
  std::string text;
  if (node.Has("name") && !node.Read("name", text)) sound = false;
  if (node.Has("template") && !node.Read("template", text)) sound = false;
  for (const Fields& component : node.Elements("components")) {
    if (!component.IsObject() || !component.Read("type", text)) {
      component.Error("type", "must name the component's type");
      sound = false;
    }
  }
  for (const Fields& child : node.Elements("children")) sound = CheckNode(child) && sound;
  return sound;
}

std::unique_ptr<Template> Template::Parse(const std::string& text, std::string source) {
  Fields root = Fields::Parse(text, std::move(source));
  if (!root.IsObject() && !root.IsArray()) return nullptr;  // already reported
  if (!CheckNode(root)) return nullptr;
  return std::unique_ptr<Template>(new Template(std::move(root)));
}

GameObject* Template::BuildTree(World& world, Transform* parent, Building& building) const {
  building.templates.push_back(this);
  // Each build gets its own context so that object paths resolve in this copy.
  auto context = std::make_shared<Fields::Context>(*root_.context_);
  auto bind = [&](const Fields& node) { return Fields(context, node.node_, node.path_); };

  GameObject* root = nullptr;
  auto buildNode = [&](auto&& self, const Fields& node, Transform* under) -> GameObject* {
    std::string nested;
    if (node.Read("template", nested)) {
      const Template* inner = Resources::Load(nested);
      if (!inner) {
        node.Error("template", "names a template that could not be loaded");
        return nullptr;
      }
      GameObject* built = inner->BuildTree(world, under, building);
      if (built) ReadIdentity(node, *built);
      return built;
    }
    GameObject& object = world.CreateObject("GameObject", under);
    if (!root) {
      root = &object;
      context->root = root;
    }
    ReadIdentity(node, object);
    for (const Fields& entry : node.Elements("components")) {
      std::string type;
      entry.Read("type", type);
      Component* component = ComponentRegistry::CreateOn(type, object);
      if (!component) {
        entry.Error("type", "names no known component \"" + type + "\"");
        entry.Keys();  // the fields of a component that is not there are not unknown too
        continue;
      }
      building.pending.push_back({component, type, bind(entry)});
    }
    for (const Fields& child : node.Elements("children")) self(self, child, &object.transform());
    return &object;
  };
  return buildNode(buildNode, root_, parent);
}

GameObject* Template::Build(World& world, Transform* parent, const Placement* placement) const {
  GameObject* root = nullptr;
  {
    World::BuildScope scope(world);
    Building building;
    root = BuildTree(world, parent, building);
    if (!root) return nullptr;
    if (placement) {
      root->transform().SetPosition(placement->position);
      root->transform().SetRotation(placement->rotation);
    }
    for (Building::PendingFields& entry : building.pending)
      ComponentRegistry::Read(entry.type, *entry.component, entry.fields);
    for (const Template* used : building.templates) used->root_.ReportUnknownFields();
  }
  world.Activate(*root);
  return root;
}

GameObject* Instantiate(World& world, const Template& source, Transform* parent) {
  return source.Build(world, parent, nullptr);
}

GameObject* Instantiate(World& world, const Template& source, vec3 position, quat rotation,
                        Transform* parent) {
  const Template::Placement placement{position, rotation};
  return source.Build(world, parent, &placement);
}

GameObject* Instantiate(World& world, std::string_view resourcePath, Transform* parent) {
  const Template* source = Resources::Load(resourcePath);
  return source ? Instantiate(world, *source, parent) : nullptr;
}

GameObject* Instantiate(World& world, std::string_view resourcePath, vec3 position, quat rotation,
                        Transform* parent) {
  const Template* source = Resources::Load(resourcePath);
  return source ? Instantiate(world, *source, position, rotation, parent) : nullptr;
}

}  // namespace kf
