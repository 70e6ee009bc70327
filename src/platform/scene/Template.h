#pragma once
// An object template: a tree of named objects with their components and the
// authored fields of each, read from a JSON content file:
//
//   { "name": "2Wrench", "layer": "Item", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Weapons", "_damage": 3 } ],
//     "children": [ { "name": "Model" }, { "template": "effects/Spark", "name": "Spark" } ] }
//
// A child with "template" is another template built in place (its own name,
// placement and activity may be overridden).
//
// The file is read once: the tree's shape and every object's name, layer and
// placement are kept as values, so that a template spawned for every enemy,
// orange and damage number builds without looking at the JSON again; only
// the components read their own fields at each build.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Fields.h"

namespace kf {

class GameObject;
class Transform;
class World;

class Template {
 public:
  // Checks the tree's shape; logs what is wrong with file and field and gives null.
  static std::unique_ptr<Template> Parse(const std::string& text, std::string source);
  ~Template();

  const std::string& source() const { return root_.source(); }
  std::string name() const;

  struct Placement {
    vec3 position;
    quat rotation;
  };
  GameObject* Build(World& world, Transform* parent, const Placement* placement) const;

 private:
  struct Building;
  struct Node;
  Template(Fields root, std::unique_ptr<Node> tree);
  GameObject* BuildTree(World& world, Transform* parent, Building& building) const;
  Fields root_;
  std::unique_ptr<const Node> tree_;
};

// Builds the template's objects, reads every component's fields, then wakes
// the whole tree (Awake, OnEnable), so components can find each other in Awake.
GameObject* Instantiate(World& world, const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(World& world, const Template& source, vec3 position, quat rotation,
                        Transform* parent = nullptr);
// Loads the template by resource path first; null (and an error line) if it cannot.
GameObject* Instantiate(World& world, std::string_view resourcePath, Transform* parent = nullptr);
GameObject* Instantiate(World& world, std::string_view resourcePath, vec3 position, quat rotation,
                        Transform* parent = nullptr);

}  // namespace kf
