#pragma once
// Damage numbers for a level, made from one template and used again once they
// have faded, so that a hit in a running level creates no objects.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class FloatingDamage;

class FloatingDamagePool : public Component {
 public:
  using Component::Component;

  std::string templatePath;

  // A number placed at `position` and switched on, ready for
  // StartBaseAnimation; null (with an error line) if the template cannot make one.
  FloatingDamage* Take(vec3 position);
  // Makes numbers ahead, switched off, until the pool holds `count`, so that
  // a crowd hit at once in play takes numbers instead of making them.
  void Fill(int count);
  int size() const { return static_cast<int>(numbers_.size()); }

 private:
  FloatingDamage* MakeNumber(vec3 position);

  std::vector<Handle<FloatingDamage>> numbers_;
};

}  // namespace kf
