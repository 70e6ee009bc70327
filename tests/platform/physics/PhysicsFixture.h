/*
 * Sets up a scene with ground for each test and gives tests short ways to add boxes to it. Boxes
 * go through MakeBox, which gives each one a collider and a contact log, plus a rigid body on
 * request; the accessors then fetch those components by type. Contacts arrive as begin and end
 * callbacks and are kept in order as notes.
 */
#pragma once
// A street of a few lines for physics tests: a world with a ground whose top is
// at height 0, boxes made to order, and a component that writes down contacts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf::test {

struct ContactNote {
  bool begin = false;
  // Points at the other collider without owning it, so it must not be followed once that collider
  // is gone.
  BoxCollider* other = nullptr;
  vec3 relativeVelocity{0.0f};
  int otherLayer = 0;
};

class ContactLog : public Component {
 public:
  using Component::Component;
  void OnContactBegin(const Contact& contact) override { Note(true, contact); }
  void OnContactEnd(const Contact& contact) override { Note(false, contact); }
  int Count(bool begin) const {
    int count = 0;
    for (const ContactNote& note : notes) count += note.begin == begin ? 1 : 0;
    return count;
  }
  std::vector<ContactNote> notes;

 private:
  void Note(bool begin, const Contact& contact) {
    notes.push_back({begin, contact.other, contact.relativeVelocity, contact.otherLayer});
  }
};

enum class Body { None, Dynamic, Kinematic };

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject& MakeBox(std::string name, vec3 position, vec3 size, std::string_view layer, Body body,
                      Transform* parent = nullptr) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    // NameToLayer answers -1 for a name it does not know.
    object.SetLayer(Layers::NameToLayer(layer));
    object.transform().SetPosition(position);
    if (body != Body::None) object.AddComponent<Rigidbody>().SetKinematic(body == Body::Kinematic);
    object.AddComponent<BoxCollider>().SetSize(size);
    object.AddComponent<ContactLog>();
    return object;
  }
  GameObject& MakeCrate(vec3 position, std::string_view layer = "DestroyableObject") {
    return MakeBox("Crate", position, vec3(1.0f), layer, Body::Dynamic);
  }
  static ContactLog& Log(GameObject& object) { return *object.GetComponent<ContactLog>(); }
  static BoxCollider* Collider(GameObject& object) { return object.GetComponent<BoxCollider>(); }
  // Needs an object made with a body; one made with Body::None has no Rigidbody to dereference.
  static Rigidbody& Body(GameObject& object) { return *object.GetComponent<Rigidbody>(); }
  PhysicsWorld& physics() { return world.physics(); }

  World world;
  // Made after the world it lives in and before a derived fixture's boxes, so it is the oldest
  // box.
  GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Environment", Body::None);
};

}  // namespace kf::test
