/*
 * Splits the street's boxes into still ones, held as fixed world boxes with a parallel array of
 * layer bits, and moving bodies, whose box is derived from position and offset. Walk shifts
 * positions alone, so a Step has to follow before Queries, which tests the stored boxes. Step
 * settles each body against the still boxes, then pushes bodies off one another, and gathers the
 * touching pairs last, from the boxes as they finally stand.
 */
#include "support/PlainStreetPhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Layers.h"
#include "support/BrawlStreet.h"

namespace kf::bench {
namespace {

constexpr float kSkin = 0.01f;
constexpr float kFriction = 0.6f;
constexpr vec3 kGravity{0, -9.81f, 0};

std::uint32_t BitOf(const char* layer) { return LayerMask::Of(Layers::NameToLayer(layer)).value; }

bool Touches(const Box& a, const Box& b) {
  // Along the street first: most pairs are apart there.
  if (a.max.z + kSkin <= b.min.z || b.max.z + kSkin <= a.min.z) return false;
  const vec3 depth = OverlapDepths(a, b);
  return depth.x > -kSkin && depth.y > -kSkin && depth.z > -kSkin;
}

// The strict comparison gives ties to the earlier axis: depths (0.3, 0.1, 0.1) yield 1, the y
// axis.
int ShallowestAxis(vec3 depth) {
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (depth[a] < depth[axis]) axis = a;
  return axis;
}

// The first index fills the upper 32 bits, so b must stay below 2^32 or it would spill into a.
// Key(1, 5) is 4294967301.
std::uint64_t Key(std::size_t a, std::size_t b) { return (std::uint64_t{a} << 32) | b; }

}  // namespace

PlainStreetPhysics::PlainStreetPhysics()
    : hitMask_(BitOf("Enemy") | BitOf("DestroyableObject")), environment_(BitOf("Environment")) {
  for (const BrawlBox& box : BrawlStreetBoxes()) {
    const vec3 half = box.size * 0.5f;
    if (box.kind != BrawlBoxKind::Dynamic) {
      still_.push_back(Box::Around(box.position + box.center, half));
      stillBits_.push_back(BitOf(box.layer));
      continue;
    }
    Body body;
    body.position = box.position;
    body.offset = box.center;
    body.half = half;
    body.bit = BitOf(box.layer);
    // All bits set, so a body meets boxes of every layer.
    body.collidesWith = ~0u;
    body.fighter = box.fighter;
    body.box = BoxOf(body);
    bodies_.push_back(body);
  }
  // Room for every possible pair and every possible query result, so these lists never grow during
  // a step or a query.
  const std::size_t boxes = still_.size() + bodies_.size();
  touching_.reserve(boxes * boxes);
  touchingBefore_.reserve(boxes * boxes);
  found_.reserve(boxes);
  for (int i = 0; i < 100; ++i) Step(kBrawlStep);  // settle on the ground
}

void PlainStreetPhysics::Walk(bool forward) {
  for (Body& body : bodies_)
    if (body.fighter) body.position.z += forward ? kBrawlWalk : -kBrawlWalk;
}

void PlainStreetPhysics::Step(float step) {
  for (Body& body : bodies_) {
    // Velocity changes before position, so a resting body sinks a little each step and is lifted
    // back: with a step of 0.02 it gains -0.1962 and sinks about 0.0039.
    body.velocity += kGravity * step;
    body.position += body.velocity * step;
    MoveAgainstStillBoxes(body);
  }
  // One pass only, after the still boxes are done, so a body pushed into a wall here stays there
  // until the next step.
  PushApart();
  FindTouchingPairs();
}

void PlainStreetPhysics::MoveAgainstStillBoxes(Body& body) {
  body.box = BoxOf(body);
  for (std::size_t s = 0; s < still_.size(); ++s) {
    if (!(stillBits_[s] & body.collidesWith)) continue;
    const vec3 depth = OverlapDepths(body.box, still_[s]);
    if (depth.x <= 0 || depth.y <= 0 || depth.z <= 0) continue;
    const int axis = ShallowestAxis(depth);
    const float side = body.box.center()[axis] < still_[s].center()[axis] ? -1.0f : 1.0f;
    body.position[axis] += side * depth[axis];
    // Later still boxes must be tested against the corrected place, not the one before the push.
    body.box = BoxOf(body);
    const float into = body.velocity[axis] * side;
    // Negative means moving into the surface; a body already leaving it keeps its velocity.
    if (into >= 0) continue;
    body.velocity[axis] = 0;
    const float sliding = glm::length(body.velocity);
    const float grip = kFriction * -into;
    // Landing at -3 gives a grip of 1.8, so a slide of 5 is scaled by 3.2 / 5 to 3.2. The first
    // branch also catches a slide of 0, which would otherwise divide by zero.
    body.velocity = sliding <= grip ? vec3(0.0f) : body.velocity * ((sliding - grip) / sliding);
  }
}

void PlainStreetPhysics::PushApart() {
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    for (std::size_t j = i + 1; j < bodies_.size(); ++j) {
      Body& a = bodies_[i];
      Body& b = bodies_[j];
      // Along the street first: most pairs are apart there.
      if (a.box.max.z <= b.box.min.z || b.box.max.z <= a.box.min.z) continue;
      if (!(a.collidesWith & b.bit)) continue;
      const vec3 depth = OverlapDepths(a.box, b.box);
      if (depth.x <= 0 || depth.y <= 0 || depth.z <= 0) continue;
      const int axis = ShallowestAxis(depth);
      const float side = a.box.center()[axis] < b.box.center()[axis] ? -1.0f : 1.0f;
      // The push is shared by inverse mass; with both at the default 1, each body moves half the
      // depth.
      const float total = a.inverseMass + b.inverseMass;
      a.position[axis] += side * depth[axis] * a.inverseMass / total;
      b.position[axis] -= side * depth[axis] * b.inverseMass / total;
      a.box = BoxOf(a);
      b.box = BoxOf(b);
      const float closing = (a.velocity[axis] - b.velocity[axis]) * side;
      if (closing >= 0) continue;
      // Both end at one speed along the axis, without a bounce: equal bodies at 2 and 0 both leave
      // at 1.
      a.velocity[axis] -= closing * a.inverseMass / total * side;
      b.velocity[axis] += closing * b.inverseMass / total * side;
    }
}

// Still boxes first (numbered after the bodies), in the order the loops meet
// them, which is the same every step: begun and ended pairs come from one merge.
void PlainStreetPhysics::FindTouchingPairs() {
  // Swapping keeps the capacity of both lists, so refilling needs no new memory.
  touchingBefore_.swap(touching_);
  touching_.clear();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const Box& box = bodies_[i].box;
    for (std::size_t s = 0; s < still_.size(); ++s)
      if ((stillBits_[s] & bodies_[i].collidesWith) && Touches(box, still_[s]))
        touching_.push_back(Key(i, bodies_.size() + s));
    for (std::size_t j = i + 1; j < bodies_.size(); ++j)
      if ((bodies_[i].collidesWith & bodies_[j].bit) && Touches(box, bodies_[j].box))
        touching_.push_back(Key(i, j));
  }
  std::size_t was = 0, is = 0;
  while (was < touchingBefore_.size() || is < touching_.size()) {
    if (is == touching_.size() ||
        (was < touchingBefore_.size() && touchingBefore_[was] < touching_[is])) {
      ++ended_;
      ++was;
    } else if (was == touchingBefore_.size() || touching_[is] < touchingBefore_[was]) {
      ++begun_;
      ++is;
    } else {
      ++was;
      ++is;
    }
  }
}

void PlainStreetPhysics::Queries(float& sink) {
  for (std::size_t f = 0; f < bodies_.size(); ++f) {
    if (!bodies_[f].fighter) continue;
    const vec3 root = bodies_[f].position;
    // Odd-numbered bodies strike towards +z, even ones towards -z.
    const float direction = f % 2 ? 1.0f : -1.0f;
    const vec3 offset{kBrawlHitBoxOffset.x, kBrawlHitBoxOffset.y, kBrawlHitBoxOffset.z * direction};
    const Box query = Box::Around(root + offset, kBrawlHitBoxHalf);
    found_.clear();
    for (std::size_t b = 0; b < bodies_.size(); ++b)
      if ((bodies_[b].bit & hitMask_) && Intersects(query, bodies_[b].box))
        found_.push_back(static_cast<int>(b));
    for (std::size_t s = 0; s < still_.size(); ++s)
      if ((stillBits_[s] & hitMask_) && Intersects(query, still_[s]))
        found_.push_back(static_cast<int>(bodies_.size() + s));
    sink += static_cast<float>(found_.size());
    for (const float lift : {kBrawlGroundRayLift, 0.0f}) {
      const vec3 origin = root + vec3(0, lift, 0);
      float nearest = kBrawlRayLength;
      bool hit = false;
      for (std::size_t s = 0; s < still_.size(); ++s) {
        RayEntry entry;
        if ((stillBits_[s] & environment_) &&
            RayEntersBox(origin, vec3(0, -1, 0), nearest, still_[s], entry)) {
          // Each hit shortens the ray for the boxes still to come, so the nearest one wins
          // whatever their order.
          nearest = entry.distance;
          hit = true;
        }
      }
      if (hit) sink += nearest;
    }
  }
}

}  // namespace kf::bench
