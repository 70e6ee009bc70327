// One fixed step of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace kf {
namespace {

// Boxes this close count as touching, so a body resting on the ground stays
// in contact while gravity presses it down step after step.
constexpr float kContactSkin = 0.01f;
// Overlaps below this are rounding, not penetration.
constexpr float kPenetrationEpsilon = 1e-4f;
// No sub-move is longer than this share of the body's smallest box size.
constexpr float kMaximumMoveFraction = 0.5f;
constexpr float kSmallestBoxSize = 0.01f;
constexpr int kMaximumSubMoves = 64;
// Sliding on a surface loses this share of the pressing speed (a common
// default for wood, stone and cloth alike).
constexpr float kFriction = 0.6f;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

float Damping(float perSecond, float step) { return 1.0f / (1.0f + std::max(perSecond, 0.0f) * step); }

vec3 ClampLength(vec3 v, float maximum) {
  const float length = glm::length(v);
  return length > maximum && length > 0.0f ? v * (std::max(maximum, 0.0f) / length) : v;
}

// Lowers the length of `v` by `amount`, down to zero.
vec3 Slow(vec3 v, float amount) {
  const float length = glm::length(v);
  return length <= amount ? vec3(0.0f) : v * ((length - amount) / length);
}

int SubMoveCount(vec3 move, float smallestSize) {
  const float longest = std::max({std::fabs(move.x), std::fabs(move.y), std::fabs(move.z)});
  const float allowed = kMaximumMoveFraction * std::max(smallestSize, kSmallestBoxSize);
  const float count = std::ceil(longest / allowed);
  return count <= 1.0f ? 1 : static_cast<int>(std::min(count, static_cast<float>(kMaximumSubMoves)));
}

// The axis along which a box moving by `move` entered the other: of the axes on
// which the two were apart before the move, the one they closed last. Boxes that
// already overlapped part along the axis of least depth.
int EntryAxis(vec3 depthBefore, vec3 move, vec3 depthNow) {
  int axis = -1;
  float latest = -1.0f;
  for (int a = 0; a < 3; ++a) {
    if (depthBefore[a] > kPenetrationEpsilon) continue;
    const float distance = std::fabs(move[a]);
    const float when = distance > 0.0f ? -depthBefore[a] / distance : 0.0f;
    if (when > latest) {
      latest = when;
      axis = a;
    }
  }
  if (axis >= 0) return axis;
  axis = 0;
  for (int a = 1; a < 3; ++a)
    if (depthNow[a] < depthNow[axis]) axis = a;
  return axis;
}

bool Penetrates(vec3 depth) {
  return depth.x > kPenetrationEpsilon && depth.y > kPenetrationEpsilon && depth.z > kPenetrationEpsilon;
}

bool Touches(const Box& a, const Box& b) {
  const vec3 depth = OverlapDepths(a, b);
  return depth.x > -kContactSkin && depth.y > -kContactSkin && depth.z > -kContactSkin;
}

}  // namespace

void PhysicsWorld::Step(float step) {
  RefreshAttachmentsIfNeeded();
  ReadTransforms(step);
  impacts_.clear();
  candidates_.clear();
  dynamicColliders_.clear();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (!bodies_[i].simulated) continue;
    Integrate(*bodies_[i].body, bodies_[i], step);
    MoveBody(static_cast<int>(i), step);
  }
  UpdateDynamicBoxes();
  SeparateDynamicBodies();
  UpdateDynamicBoxes();
  WriteTransforms(step);
  FindTouchingPairs();
  contacts_.Update(touching_);
}

void PhysicsWorld::ReadTransforms(float step) {
  for (BodySlot& slot : bodies_) {
    if (!slot.live) continue;
    slot.position = slot.body->transform().position();
    if (slot.simulated) continue;
    slot.motion = slot.hasLastPosition ? (slot.position - slot.lastPosition) / step : vec3(0.0f);
    slot.lastPosition = slot.position;
    slot.hasLastPosition = true;
  }
  for (ColliderSlot& slot : colliders_)
    if (slot.live) ReadBox(slot);
  anyStale_ = false;
}

void PhysicsWorld::Integrate(Rigidbody& body, const BodySlot& slot, float step) const {
  body.velocity_ += body.pendingVelocityChange_;
  if (body.useGravity) body.velocity_ += gravity * step;
  body.velocity_ *= Damping(body.drag, step);
  if (body.freezeRotation) {
    body.angularVelocity_ = vec3(0.0f);
  } else {
    body.angularVelocity_ += body.pendingTorqueImpulse_ / Inertia(slot, body.mass_) +
                             body.pendingAngularVelocityChange_;
    body.angularVelocity_ *= Damping(body.angularDrag, step);
    body.angularVelocity_ = ClampLength(body.angularVelocity_, body.maxAngularVelocity);
  }
  body.pendingVelocityChange_ = body.pendingTorqueImpulse_ = body.pendingAngularVelocityChange_ = vec3(0.0f);
}

// A solid box's inertia about each world axis, from the body's boxes together.
vec3 PhysicsWorld::Inertia(const BodySlot& slot, float mass) const {
  Box extent;
  bool any = false;
  for (int index : slot.colliders) {
    const ColliderSlot& collider = colliders_[static_cast<std::size_t>(index)];
    if (!collider.live) continue;
    extent = any ? extent.Joined(collider.box) : collider.box;
    any = true;
  }
  const vec3 size = any ? glm::max(extent.size(), vec3(kSmallestBoxSize)) : vec3(1.0f);
  const vec3 squared = size * size;
  return mass / 12.0f * vec3(squared.y + squared.z, squared.x + squared.z, squared.x + squared.y);
}

bool PhysicsWorld::MayCollide(const ColliderSlot& a, const ColliderSlot& b) const {
  return (matrix_.Row(a.layer) & b.layerBit) != 0;
}

void PhysicsWorld::MoveBody(int bodyIndex, float step) {
  BodySlot& body = bodies_[static_cast<std::size_t>(bodyIndex)];
  Rigidbody& rigidbody = *body.body;
  const vec3 move = rigidbody.velocity_ * step;

  // The boxes this body may meet anywhere along its move.
  body.candidatesBegin = candidates_.size();
  float smallestSize = INFINITY;
  for (int self : body.colliders) {
    const ColliderSlot& mine = colliders_[static_cast<std::size_t>(self)];
    if (!mine.live) continue;
    dynamicColliders_.push_back(self);
    smallestSize = std::min({smallestSize, 2 * mine.half.x, 2 * mine.half.y, 2 * mine.half.z});
    const Box swept = mine.box.Joined(mine.box.Moved(move)).Grown(kContactSkin);
    const std::uint32_t collidesWith = matrix_.Row(mine.layer);
    for (std::size_t other = 0; other < colliders_.size(); ++other) {
      const ColliderSlot& theirs = colliders_[other];
      if (!theirs.live || !(theirs.layerBit & collidesWith) || theirs.body == bodyIndex) continue;
      if (theirs.body >= 0 && bodies_[static_cast<std::size_t>(theirs.body)].simulated) continue;
      if (Intersects(swept, theirs.box)) candidates_.push_back({self, static_cast<int>(other)});
    }
  }
  body.candidatesEnd = candidates_.size();
  if (body.candidatesBegin == body.candidatesEnd) {
    body.position += move;
    return;
  }

  const int subMoves = SubMoveCount(move, smallestSize);
  const float subStep = step / static_cast<float>(subMoves);
  for (int i = 0; i < subMoves; ++i) {
    const vec3 from = body.position;
    const vec3 subMove = rigidbody.velocity_ * subStep;
    body.position += subMove;
    for (std::size_t c = body.candidatesBegin; c < body.candidatesEnd; ++c)
      PushOut(body, candidates_[c], from, subMove);
  }
}

// Moves the body back out of a box it has run into; its velocity into the box
// stops, and friction takes some of its sliding and spinning.
void PhysicsWorld::PushOut(BodySlot& body, const Candidate& candidate, vec3 from, vec3 move) {
  const ColliderSlot& mine = colliders_[static_cast<std::size_t>(candidate.self)];
  const ColliderSlot& theirs = colliders_[static_cast<std::size_t>(candidate.other)];
  const Box now = Box::Around(body.position + mine.offset, mine.half);
  const vec3 depth = OverlapDepths(now, theirs.box);
  if (!Penetrates(depth)) return;
  const Box before = Box::Around(from + mine.offset, mine.half);
  const int axis = EntryAxis(OverlapDepths(before, theirs.box), move, depth);
  const float side = before.center()[axis] < theirs.box.center()[axis] ? -1.0f : 1.0f;
  body.position[axis] += side * depth[axis];

  Rigidbody& rigidbody = *body.body;
  vec3 normal(0.0f);
  normal[axis] = side;
  const float into = glm::dot(rigidbody.velocity_, normal);
  if (into >= 0.0f) return;
  RecordImpact(candidate.self, candidate.other, VelocityOf(theirs) - rigidbody.velocity_);
  rigidbody.velocity_ -= into * normal;
  const float grip = kFriction * -into;
  rigidbody.velocity_ = Slow(rigidbody.velocity_, grip);
  const float radius = std::max({mine.half.x, mine.half.y, mine.half.z, kSmallestBoxSize});
  rigidbody.angularVelocity_ = Slow(rigidbody.angularVelocity_, grip / radius);
}

void PhysicsWorld::UpdateDynamicBoxes() {
  for (int index : dynamicColliders_) {
    ColliderSlot& slot = colliders_[static_cast<std::size_t>(index)];
    slot.box = Box::Around(bodies_[static_cast<std::size_t>(slot.body)].position + slot.offset, slot.half);
  }
}

// Dynamic bodies that overlap share the push-out by their masses and stop
// closing in on each other.
void PhysicsWorld::SeparateDynamicBodies() {
  for (std::size_t i = 0; i < dynamicColliders_.size(); ++i) {
    ColliderSlot& a = colliders_[static_cast<std::size_t>(dynamicColliders_[i])];
    for (std::size_t j = i + 1; j < dynamicColliders_.size(); ++j) {
      ColliderSlot& b = colliders_[static_cast<std::size_t>(dynamicColliders_[j])];
      if (a.body == b.body || !MayCollide(a, b)) continue;
      const vec3 depth = OverlapDepths(a.box, b.box);
      if (!Penetrates(depth)) continue;
      BodySlot& first = bodies_[static_cast<std::size_t>(a.body)];
      BodySlot& second = bodies_[static_cast<std::size_t>(b.body)];
      const int axis = EntryAxis(vec3(1.0f), vec3(0.0f), depth);
      const float side = a.box.center()[axis] < b.box.center()[axis] ? -1.0f : 1.0f;
      const float firstShare = 1.0f / first.body->mass_;
      const float secondShare = 1.0f / second.body->mass_;
      const float total = firstShare + secondShare;
      first.position[axis] += side * depth[axis] * firstShare / total;
      second.position[axis] -= side * depth[axis] * secondShare / total;
      a.box = Box::Around(first.position + a.offset, a.half);
      b.box = Box::Around(second.position + b.offset, b.half);

      vec3 normal(0.0f);  // from b towards a
      normal[axis] = side;
      const float closing = glm::dot(first.body->velocity_ - second.body->velocity_, normal);
      if (closing >= 0.0f) continue;
      RecordImpact(dynamicColliders_[i], dynamicColliders_[j], second.body->velocity_ - first.body->velocity_);
      const float impulse = -closing / total;
      first.body->velocity_ += impulse * firstShare * normal;
      second.body->velocity_ -= impulse * secondShare * normal;
    }
  }
}

void PhysicsWorld::WriteTransforms(float step) {
  for (BodySlot& slot : bodies_) {
    if (!slot.simulated) continue;
    Rigidbody& body = *slot.body;
    Transform& transform = body.transform();
    transform.SetPosition(slot.position);
    const float spin = glm::length(body.angularVelocity_);
    if (spin > 0.0f)  // rotation is for the look; the box stays axis-aligned
      transform.SetRotation(glm::normalize(glm::angleAxis(spin * step, body.angularVelocity_ / spin) *
                                           transform.rotation()));
  }
}

void PhysicsWorld::FindTouchingPairs() {
  touching_.clear();
  for (const BodySlot& body : bodies_) {
    if (!body.simulated) continue;
    for (std::size_t c = body.candidatesBegin; c < body.candidatesEnd; ++c) {
      const Candidate& candidate = candidates_[c];
      if (Touches(colliders_[static_cast<std::size_t>(candidate.self)].box,
                  colliders_[static_cast<std::size_t>(candidate.other)].box))
        AddTouchingPair(candidate.self, candidate.other);
    }
  }
  for (std::size_t i = 0; i < dynamicColliders_.size(); ++i) {
    const ColliderSlot& a = colliders_[static_cast<std::size_t>(dynamicColliders_[i])];
    for (std::size_t j = i + 1; j < dynamicColliders_.size(); ++j) {
      const ColliderSlot& b = colliders_[static_cast<std::size_t>(dynamicColliders_[j])];
      if (a.body != b.body && MayCollide(a, b) && Touches(a.box, b.box))
        AddTouchingPair(dynamicColliders_[i], dynamicColliders_[j]);
    }
  }
  std::sort(touching_.begin(), touching_.end(),
            [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });
}

void PhysicsWorld::AddTouchingPair(int self, int other) {
  const ColliderSlot& mine = colliders_[static_cast<std::size_t>(self)];
  const ColliderSlot& theirs = colliders_[static_cast<std::size_t>(other)];
  vec3 relative = VelocityOf(theirs) - VelocityOf(mine);
  for (const Impact& impact : impacts_)
    if (impact.self == self && impact.other == other) relative = impact.relativeVelocity;

  auto ownerOf = [this](const ColliderSlot& slot) -> GameObject* {
    return slot.body >= 0 ? &bodies_[static_cast<std::size_t>(slot.body)].body->gameObject()
                          : &slot.collider->gameObject();
  };
  const bool mineFirst = mine.serial < theirs.serial;
  const ColliderSlot& first = mineFirst ? mine : theirs;
  const ColliderSlot& second = mineFirst ? theirs : mine;
  TouchingPair pair;
  pair.key = PairKey(mine.serial, theirs.serial);
  pair.first = first.collider;
  pair.second = second.collider;
  pair.firstOwner = ownerOf(first);
  pair.secondOwner = ownerOf(second);
  pair.relativeVelocity = mineFirst ? relative : -relative;
  pair.point = (glm::max(mine.box.min, theirs.box.min) + glm::min(mine.box.max, theirs.box.max)) * 0.5f;
  touching_.push_back(pair);
}

void PhysicsWorld::RecordImpact(int self, int other, vec3 relativeVelocity) {
  for (const Impact& impact : impacts_)
    if (impact.self == self && impact.other == other) return;  // the first meeting counts
  impacts_.push_back({self, other, relativeVelocity});
}

vec3 PhysicsWorld::VelocityOf(const ColliderSlot& slot) const {
  if (slot.body < 0) return vec3(0.0f);
  const BodySlot& body = bodies_[static_cast<std::size_t>(slot.body)];
  return body.simulated ? body.body->velocity_ : body.motion;
}

}  // namespace kf
