/*
 * Turns a JSON object tree into live objects in two stages. Parse checks the tree once and keeps
 * it as nodes; Build then walks those nodes as often as asked. BuildTree makes the objects and
 * components of a template and, through recursion, of the templates nested in it, while one
 * Building gathers the component fields still to be read. Build reads those fields only when the
 * whole tree stands, so a field can refer to an object that comes later in the file. Activation
 * follows last.
 */
#include "platform/scene/Template.h"

#include <array>
#include <optional>

#include "platform/core/Log.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldsContext.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"

namespace kf {

// One object of the tree as its file describes it, read when the file is.
struct Template::Node {
  struct Part {
    std::string type;
    Fields fields;
  };

  Fields fields;  // the object in its file, where a build's problems are told
  // An empty optional means the file gave no value, and PlaceAndName then leaves that property of
  // the object as it is.
  std::optional<std::string> name;
  std::optional<int> layer;
  std::optional<vec3> position;
  std::optional<quat> rotation;
  std::optional<vec3> scale;
  std::optional<bool> active;
  std::optional<std::string> nested;  // another template built in place
  std::vector<Part> components;
  std::vector<Node> children;

  // False (with the problem logged) when the file's tree has the wrong shape.
  bool Read(const Fields& node);
  void ReadPlacement(const Fields& node);
  void PlaceAndName(GameObject& object) const;
};

// What one build collects before the components read their fields: each
// component with its fields, and every template the tree is made of.
struct Template::Building {
  struct PendingFields {
    Component* component;
    // Points at the string in the template's node, so an entry is good only while that template
    // lives.
    const std::string* type;
    Fields fields;
  };
  // Filled depth first: an object's components in file order, then those of its children. Their
  // fields are read in the same order.
  std::vector<PendingFields> pending;
  std::vector<const Template*> templates;
};

// A fault below the top check does not end the reading, so one pass can log several problems
// before the file is refused.
bool Template::Node::Read(const Fields& node) {
  fields = node;
  if (!node.IsObject()) {
    node.Error("", "must describe an object ({ \"name\": ... })");
    return false;
  }
  bool sound = true;
  std::string text;
  if (node.Has("name")) {
    if (node.Read("name", text))
      name = text;
    else
      sound = false;
  }
  if (node.Has("template")) {
    if (node.Read("template", text))
      nested = text;
    else
      sound = false;
  }
  ReadPlacement(node);
  for (const Fields& component : node.Elements("components")) {
    if (!component.IsObject() || !component.Read("type", text)) {
      component.Error("type", "must name the component's type");
      sound = false;
      continue;
    }
    components.push_back({text, component});
  }
  for (const Fields& child : node.Elements("children")) {
    children.emplace_back();
    // The child is read before `sound` is looked at; the other way round, one fault would skip the
    // reading of every later sibling.
    sound = children.back().Read(child) && sound;
  }
  return sound;
}

// The layer, written by name ("Enemy") or by number, and the placement.
void Template::Node::ReadPlacement(const Fields& node) {
  std::array<std::string_view, Layers::kCount> names;
  for (int number = 0; number < Layers::kCount; ++number)
    names[number] = Layers::LayerToName(number);
  int number = 0;
  if (node.ReadEnum("layer", "layer", names, number)) layer = number;
  // One variable serves three reads, but a value is kept only when its own read succeeded, so a
  // position cannot leak into the scale.
  vec3 value;
  if (node.Read("position", value)) position = value;
  if (node.Read("rotation", value)) rotation = EulerRotation(value);
  if (node.Read("scale", value)) scale = value;
  bool on = true;
  if (node.Read("active", on)) active = on;
}

// Runs twice on the root of a nested template, first with its own node and then with the node that
// nests it. If the inner file gives position (1, 0, 0) and scale 2 and the outer only position (0,
// 5, 0), the object ends at (0, 5, 0) with scale 2.
void Template::Node::PlaceAndName(GameObject& object) const {
  if (name) object.name = *name;
  if (layer) object.SetLayer(*layer);
  Transform& transform = object.transform();
  if (position) transform.SetLocalPosition(*position);
  if (rotation) transform.SetLocalRotation(*rotation);
  if (scale) transform.SetLocalScale(*scale);
  if (active) object.SetActive(*active);
}

Template::Template(Fields root, std::unique_ptr<Node> tree)
    : root_(std::move(root)), tree_(std::move(tree)) {}

// Defined here because deleting the tree needs the complete Node, which the header only declares.
Template::~Template() = default;

std::string Template::name() const { return tree_->name.value_or("GameObject"); }

std::unique_ptr<Template> Template::Parse(const std::string& text, std::string source) {
  Fields root = Fields::Parse(text, std::move(source));
  // An array passes this check and is refused by Node::Read, which logs that an object is needed.
  if (!root.IsObject() && !root.IsArray()) return nullptr;  // already reported
  auto tree = std::make_unique<Node>();
  if (!tree->Read(root)) return nullptr;
  return std::unique_ptr<Template>(new Template(std::move(root), std::move(tree)));
}

// Null only when the root node itself names a template that cannot be built, and then no object
// was made. A child that fails this way is left out and the rest of the tree still builds.
GameObject* Template::BuildTree(World& world, Transform* parent, Building& building) const {
  building.templates.push_back(this);
  // Each build gets its own context so that object paths resolve in this copy.
  auto context = std::make_shared<Fields::Context>(*root_.context_);
  GameObject* root = nullptr;
  // The lambda takes itself as `self` because it cannot call itself by name while its return type
  // is `auto` typed.
  auto buildNode = [&](auto&& self, const Node& node, Transform* under) -> GameObject* {
    if (node.nested) {
      const Template* inner = Resources::Load(*node.nested);
      if (!inner) {
        node.fields.Error("template", "names a template that could not be loaded");
        return nullptr;
      }
      // Passing on the same `building` puts the inner components in the one list that Build reads
      // at the end.
      GameObject* built = inner->BuildTree(world, under, building);
      if (built) node.PlaceAndName(*built);
      return built;
    }
    GameObject& object = world.CreateObject(node.name.value_or("GameObject"), under);
    if (!root) {
      root = &object;
      context->root = root;
    }
    node.PlaceAndName(object);
    for (const Node::Part& part : node.components) {
      Component* component = ComponentRegistry::CreateOn(part.type, object);
      if (!component) {
        part.fields.Error("type", "names no known component \"" + part.type + "\"");
        part.fields.Keys();  // the fields of a component that is not there are not unknown too
        continue;
      }
      // Same JSON node and path as in the file, but tied to this build's context instead of the
      // template's.
      building.pending.push_back(
          {component, &part.type, Fields(context, part.fields.node_, part.fields.path_)});
    }
    for (const Node& child : node.children) self(self, child, &object.transform());
    return &object;
  };
  return buildNode(buildNode, *tree_, parent);
}

GameObject* Template::Build(World& world, Transform* parent, const Placement* placement) const {
  GameObject* root = nullptr;
  {
    World::BuildScope scope(world);
    Building building;
    root = BuildTree(world, parent, building);
    if (!root) return nullptr;
    // The placement is in world space and replaces the file's position and rotation, while the
    // scale stays. Under an unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes
    // local (2, 0, 0). Set before the fields are read, so components find the root in its final
    // place.
    if (placement) {
      root->transform().SetPosition(placement->position);
      root->transform().SetRotation(placement->rotation);
    }
    for (Building::PendingFields& entry : building.pending)
      ComponentRegistry::Read(*entry.type, *entry.component, entry.fields);
    for (const Template* used : building.templates) used->root_.ReportUnknownFields();
  }
  // The block above has closed the build scope and dropped the pending list, so hooks run with
  // every listed component's fields already read.
  world.Activate(*root);
  return root;
}

GameObject* Instantiate(World& world, const Template& source, Transform* parent) {
  return source.Build(world, parent, nullptr);
}

// Position and rotation are world values even when a parent is given.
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
