#pragma once
// The busy brawl frame's physics as a game without an engine would write it
// for its street: flat arrays of axis-aligned boxes, every box looked at by
// every query, no sorting, no index. The yardstick for the engine's physics:
// one step (gravity, moves against the still boxes, dynamic boxes pushed apart,
// the pairs that touch and which of them began or ended), then every fighter's
// hit-box query and its two rays down.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Box.h"

namespace kf::bench {

class PlainStreetPhysics {
 public:
  PlainStreetPhysics();

  void Walk(bool forward);
  void Step(float step);
  void Queries(float& sink);

  int contactsBegun() const { return begun_; }

 private:
  struct Body {
    vec3 position{0.0f};  // of the object; the box sits at position + offset
    vec3 offset{0.0f};
    vec3 half{0.0f};
    vec3 velocity{0.0f};
    Box box;  // where the body's box is now
    std::uint32_t bit = 0;
    std::uint32_t collidesWith = 0;
    float inverseMass = 1;
    bool fighter = false;
  };

  Box BoxOf(const Body& body) const { return Box::Around(body.position + body.offset, body.half); }
  void MoveAgainstStillBoxes(Body& body);
  void PushApart();
  void FindTouchingPairs();

  std::vector<Box> still_;  // ground, walls and the crates that stand still
  std::vector<std::uint32_t> stillBits_;
  std::vector<Body> bodies_;
  std::vector<std::uint64_t> touching_;
  std::vector<std::uint64_t> touchingBefore_;
  std::vector<int> found_;
  std::uint32_t hitMask_ = 0;
  std::uint32_t environment_ = 0;
  int begun_ = 0;
  int ended_ = 0;
};

}  // namespace kf::bench
