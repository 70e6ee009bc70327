// One fixed step of the physics world.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace kf {
namespace {

// Boxes this close count as touching, so a body resting on the ground stays
// in contact while gravity presses it down step after step.
constexpr float kContactSkin = 0.01f;
// A moving box looks for obstacles this much further along the street than
// its swept box reaches, so that rounding never hides one it touches.
constexpr float kObstacleSearchMargin = 0.05f;
// A moving box keeps the obstacles within this much of its way, and needs no
// new search until it leaves them behind.
constexpr float kNearbySlack = 0.5f;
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

float Damping(float perSecond, float step) {
  return 1.0f / (1.0f + std::max(perSecond, 0.0f) * step);
}

vec3 ClampLength(vec3 v, float maximum) {
  const float length = glm::length(v);
  return length > maximum && length > 0.0f ? v * (std::max(maximum, 0.0f) / length) : v;
}

// Lowers the length of `v` by `amount`, down to zero.
vec3 Slow(vec3 v, float amount) {
  const float length = glm::length(v);
  return length <= amount ? vec3(0.0f) : v * ((length - amount) / length);
}

// One coordinate of a vector, or the vector with one coordinate moved, chosen
// rather than reached through an index: writing one coordinate of a vector
// in memory and reading the whole vector right after stalls the processor.
float OnAxis(vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
vec3 MovedOnAxis(vec3 v, int axis, float amount) {
  return {axis == 0 ? v.x + amount : v.x, axis == 1 ? v.y + amount : v.y,
          axis == 2 ? v.z + amount : v.z};
}
vec3 AxisDirection(int axis, float side) {
  return {axis == 0 ? side : 0.0f, axis == 1 ? side : 0.0f, axis == 2 ? side : 0.0f};
}

int SubMoveCount(vec3 move, float smallestSize) {
  const float longest = std::max({std::fabs(move.x), std::fabs(move.y), std::fabs(move.z)});
  const float allowed = kMaximumMoveFraction * std::max(smallestSize, kSmallestBoxSize);
  if (longest <= allowed) return 1;  // most moves: spared the division and the rounding up
  const float count = std::ceil(longest / allowed);
  return count <= 1.0f ? 1
                       : static_cast<int>(std::min(count, static_cast<float>(kMaximumSubMoves)));
}

// The axis along which a box moving by `move` entered the other: of the axes on
// which the two were apart before the move, the one they closed last. Boxes that
// already overlapped part along the axis of least depth.
int EntryAxis(vec3 depthBefore, vec3 move, vec3 depthNow) {
  // Most often one axis alone was apart, not overlapping at all: the loop
  // below would find it the latest to close, so its time is not worked out.
  const bool apartX = !(depthBefore.x > kPenetrationEpsilon);
  const bool apartY = !(depthBefore.y > kPenetrationEpsilon);
  const bool apartZ = !(depthBefore.z > kPenetrationEpsilon);
  if (apartX + apartY + apartZ == 1) {
    const int only = apartX ? 0 : apartY ? 1 : 2;
    const float depth = OnAxis(depthBefore, only);
    if (depth <= 0.0f && depth > -INFINITY) return only;
  }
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
  return depth.x > kPenetrationEpsilon && depth.y > kPenetrationEpsilon &&
         depth.z > kPenetrationEpsilon;
}

// Insertion sort for what comes out nearly in order every step: each item
// out of place is lifted once and the others slide up behind it, rather than
// swapped down place by place (a touching pair is 64 bytes).
template <typename Item, typename Less>
void SortNearlyInOrder(std::vector<Item>& items, Less less) {
  for (std::size_t k = 1; k < items.size(); ++k) {
    if (!less(items[k], items[k - 1])) continue;
    const Item held = items[k];
    std::size_t j = k;
    do {
      items[j] = items[j - 1];
      --j;
    } while (j > 0 && less(held, items[j - 1]));
    items[j] = held;
  }
}

bool Touches(const Box& a, const Box& b) {
  const vec3 depth = OverlapDepths(a, b);
  return depth.x > -kContactSkin && depth.y > -kContactSkin && depth.z > -kContactSkin;
}

}  // namespace

void PhysicsWorld::Step(float step) {
  RefreshAttachmentsIfNeeded();
  if (gravity != stepGravity_) everythingWakes_ = true;
  stepGravity_ = gravity;
  ReadTransforms(step);
  impacts_.clear();
  candidates_.swap(previousCandidates_);
  candidates_.clear();
  dynamicColliders_.clear();
  for (int i : simulatedBodies_) {
    BodySlot& slot = bodies_[static_cast<std::size_t>(i)];
    if (slot.resting && StaysAsleep(slot)) {
      KeepResting(slot);
    } else {
      slot.startedStill = slot.body->IsStill();
      Integrate(*slot.body, slot, step);
      MoveBody(i, step);
    }
    PlaceBoxes(slot);
  }
  SeparateDynamicBodies();
  // The other boxes of the bodies the push-apart moved.
  for (int i : separatedBodies_) PlaceBoxes(bodies_[static_cast<std::size_t>(i)]);
  WriteTransforms(step);
  FindTouchingPairs();
  contacts_.Update(touching_);
  NoteWhoRests();
  indexDirty_ = true;
}

void PhysicsWorld::ReadTransforms(float step) {
  for (int i : liveBodies_) {
    BodySlot& slot = bodies_[static_cast<std::size_t>(i)];
    const Transform& transform = slot.object->transform();
    slot.position = slot.start =
        transform.parent() ? transform.position() : transform.localPosition();
    if (slot.simulated) continue;
    const vec3 motion =
        slot.hasLastPosition ? (slot.position - slot.lastPosition) / step : vec3(0.0f);
    // What a sleeper meets moving at another speed is a new meeting.
    if (motion != slot.motion)
      for (int index : CollidersOf(slot))
        NoteObstacleMoved(boxes_[static_cast<std::size_t>(index)],
                          boxes_[static_cast<std::size_t>(index)]);
    slot.motion = motion;
    slot.lastPosition = slot.position;
    slot.hasLastPosition = true;
  }
  changedObstacles_.clear();
  changedObstacleBits_ = 0;
  GatherLiveColliders();
  if (everyColliderThisStep_) {
    for (std::size_t i = 0; i < colliders_.size(); ++i) ReadCollider(i);
  } else {  // the others take no part, and the last step took them out of the obstacles
    for (int i : liveColliders_) {
      // A box read in an earlier step that nothing changed since stands
      // where it stood, and the obstacles hold it as it stands.
      const BoxWatch& watch = watches_[static_cast<std::size_t>(i)];
      if (watch.holds && watch.transform->placementChanges() == watch.placementRead) continue;
      const auto index = static_cast<std::size_t>(i);
      ReadBoxAfresh(index, true);
      // A box on a moving body was taken out of the obstacles when it came there.
      if (watch.moving && !obstacleBits_[index]) continue;
      TakeAsObstacleIfStill(index);
    }
  }
  anyStale_ = false;
}

void PhysicsWorld::ReadCollider(std::size_t i) {
  if (colliders_[i].live) ReadBox(i, true);
  TakeAsObstacleIfStill(i);
}

// Boxes that take part but do not move in this step are obstacles for the
// moving ones.
void PhysicsWorld::TakeAsObstacleIfStill(std::size_t i) {
  ColliderSlot& slot = colliders_[i];
  const bool still =
      slot.live && (slot.body < 0 || !bodies_[static_cast<std::size_t>(slot.body)].simulated);
  const std::uint32_t bits = still ? bits_[i] : 0u;
  if (!bits && !obstacleBits_[i]) return;
  if (bits != obstacleBits_[i] || !(boxes_[i] == slot.asObstacle)) {
    if (obstacleBits_[i]) NoteObstacleChanged(slot.asObstacle, obstacleBits_[i]);
    if (bits) NoteObstacleChanged(boxes_[i], bits);
    slot.asObstacle = boxes_[i];
  }
  obstacleBits_[i] = bits;
  obstacleIndex_.Update(i, boxes_[i], bits);
}

void PhysicsWorld::NoteObstacleChanged(const Box& box, std::uint32_t bits) {
  changedObstacleBits_ |= bits;
  if (changedObstacles_.size() < changedObstacles_.capacity())
    changedObstacles_.push_back({box, bits});
  else
    ++obstacleGeneration_;  // too many at once to tell who is near them: all search again
}

void PhysicsWorld::Integrate(Rigidbody& body, const BodySlot& slot, float step) const {
  body.velocity_ += body.pendingVelocityChange_;
  if (body.useGravity) body.velocity_ += gravity * step;
  body.velocity_ *= Damping(body.drag, step);
  if (body.freezeRotation) {
    body.angularVelocity_ = vec3(0.0f);
  } else {
    if (body.pendingTorqueImpulse_ != vec3(0.0f))
      body.angularVelocity_ += body.pendingTorqueImpulse_ / Inertia(slot, body.mass_);
    body.angularVelocity_ += body.pendingAngularVelocityChange_;
    body.angularVelocity_ *= Damping(body.angularDrag, step);
    body.angularVelocity_ = ClampLength(body.angularVelocity_, body.maxAngularVelocity);
  }
  body.pendingVelocityChange_ = body.pendingTorqueImpulse_ = body.pendingAngularVelocityChange_ =
      vec3(0.0f);
}

// A solid box's inertia about each world axis, from the body's boxes together.
vec3 PhysicsWorld::Inertia(const BodySlot& slot, float mass) const {
  Box extent;
  bool any = false;
  for (int index : CollidersOf(slot)) {
    if (!colliders_[static_cast<std::size_t>(index)].live) continue;
    const Box& box = boxes_[static_cast<std::size_t>(index)];
    extent = any ? extent.Joined(box) : box;
    any = true;
  }
  const vec3 size = any ? glm::max(extent.size(), vec3(kSmallestBoxSize)) : vec3(1.0f);
  const vec3 squared = size * size;
  return mass / 12.0f * vec3(squared.y + squared.z, squared.x + squared.z, squared.x + squared.y);
}

void PhysicsWorld::MoveBody(int bodyIndex, float step) {
  BodySlot& body = bodies_[static_cast<std::size_t>(bodyIndex)];
  Rigidbody& rigidbody = *body.body;
  const vec3 move = rigidbody.velocity_ * step;

  // The boxes this body may meet anywhere along its move.
  body.candidatesBegin = candidates_.size();
  bool anyBox = false;
  float smallestSize = INFINITY;
  for (int self : CollidersOf(body)) {
    ColliderSlot& mine = colliders_[static_cast<std::size_t>(self)];
    if (!mine.live) continue;
    dynamicColliders_.push_back(self);
    smallestSize = std::min({smallestSize, 2 * mine.half.x, 2 * mine.half.y, 2 * mine.half.z});
    const Box& box = boxes_[static_cast<std::size_t>(self)];
    const Box swept = box.Joined(box.Moved(move)).Grown(kContactSkin);
    const Box reach = anyBox ? body.reach.Joined(swept) : swept;
    Put(body.reach.min, reach.min);
    Put(body.reach.max, reach.max);
    anyBox = true;
    const std::uint32_t collidesWith = matrix_.Row(mine.layer);
    NearbyObstacles& nearby = mine.nearby;
    if (!StillNearby(nearby, swept, collidesWith)) {
      nearby.around = swept.Grown(kNearbySlack);
      nearby.collidesWith = collidesWith;
      nearby.generation = obstacleGeneration_;
      FindObstacles(nearby.around, collidesWith);
      nearby.count = -1;
      if (nearObstacles_.size() <= nearby.boxes.size()) {
        std::copy(nearObstacles_.begin(), nearObstacles_.end(), nearby.boxes.begin());
        nearby.count = static_cast<int>(nearObstacles_.size());
      } else {  // a crowd of obstacles: look for the ones on its way alone
        FindObstacles(swept, collidesWith);
      }
    }
    // Met in creation order, as if every obstacle were looked at in turn.
    const std::span<const int> near =
        nearby.count >= 0
            ? std::span<const int>(nearby.boxes).first(static_cast<std::size_t>(nearby.count))
            : std::span<const int>(nearObstacles_);
    for (int other : near)
      if (Intersects(swept, boxes_[static_cast<std::size_t>(other)]))
        candidates_.push_back({self, other, false, vec3(0.0f)});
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

bool PhysicsWorld::NoObstacleChangedIn(const Box& around, std::uint32_t collidesWith) const {
  for (const ChangedObstacle& changed : changedObstacles_)
    if ((changed.bits & collidesWith) && Intersects(around, changed.box)) return false;
  return true;
}

// Fills nearObstacles_ with the obstacles on `collidesWith` that meet `box`,
// in creation order.
void PhysicsWorld::FindObstacles(const Box& box, std::uint32_t collidesWith) {
  nearObstacles_.clear();
  obstacleIndex_.Visit(box.min.z - kObstacleSearchMargin, box.max.z + kObstacleSearchMargin,
                       collidesWith, boxes_, obstacleBits_, [&](int other) {
                         if (Intersects(box, boxes_[static_cast<std::size_t>(other)]))
                           nearObstacles_.push_back(other);
                       });
  // Insertion sort: a box meets a handful of obstacles.
  for (std::size_t k = 1; k < nearObstacles_.size(); ++k)
    for (std::size_t j = k; j > 0 && nearObstacles_[j - 1] > nearObstacles_[j]; --j)
      std::swap(nearObstacles_[j - 1], nearObstacles_[j]);
}

// Moves the body back out of a box it has run into; its velocity into the box
// stops, and friction takes some of its sliding and spinning.
void PhysicsWorld::PushOut(BodySlot& body, Candidate& candidate, vec3 from, vec3 move) {
  const ColliderSlot& mine = colliders_[static_cast<std::size_t>(candidate.self)];
  const Box& theirs = boxes_[static_cast<std::size_t>(candidate.other)];
  const Box now = Box::Around(body.position + mine.offset, mine.half);
  const vec3 depth = OverlapDepths(now, theirs);
  if (!Penetrates(depth)) return;
  const Box before = Box::Around(from + mine.offset, mine.half);
  const int axis = EntryAxis(OverlapDepths(before, theirs), move, depth);
  const float side = OnAxis(before.center(), axis) < OnAxis(theirs.center(), axis) ? -1.0f : 1.0f;
  body.position = MovedOnAxis(body.position, axis, side * OnAxis(depth, axis));

  Rigidbody& rigidbody = *body.body;
  const vec3 normal = AxisDirection(axis, side);
  const float into = glm::dot(rigidbody.velocity_, normal);
  if (into >= 0.0f) return;
  if (!candidate.met) {  // the first meeting in a step is the one that counts
    candidate.met = true;
    candidate.relativeVelocity =
        VelocityOf(colliders_[static_cast<std::size_t>(candidate.other)]) - rigidbody.velocity_;
  }
  rigidbody.velocity_ -= into * normal;
  const float grip = kFriction * -into;
  rigidbody.velocity_ = Slow(rigidbody.velocity_, grip);
  const float radius = std::max({mine.half.x, mine.half.y, mine.half.z, kSmallestBoxSize});
  if (rigidbody.angularVelocity_ != vec3(0.0f))  // most bodies do not spin
    rigidbody.angularVelocity_ = Slow(rigidbody.angularVelocity_, grip / radius);
}

// A moving box goes with its body: the body's boxes stand where it now is.
void PhysicsWorld::PlaceBoxes(const BodySlot& body) {
  for (int self : CollidersOf(body)) {
    const auto index = static_cast<std::size_t>(self);
    const ColliderSlot& slot = colliders_[index];
    if (!slot.live) continue;
    const Box box = Box::Around(body.position + slot.offset, slot.half);
    Box& was = boxes_[index];
    if (box == was) continue;
    NoteChange(slot.layer);
    NoteIndexChange(index);
    was = box;
  }
}

// Sort and sweep along the street (z), the axis on which fighters spread out.
// The order of the last step is kept and sorted again, which costs little
// when things moved a little.
void PhysicsWorld::SortSweep() {
  if (sweepReset_ || sweep_.size() != dynamicColliders_.size()) {
    sweep_.clear();
    for (int index : dynamicColliders_) sweep_.push_back({0.0f, index});
    sweepReset_ = false;
    sweepLayersStale_ = true;
  }
  if (sweepLayersStale_) {
    sweepLayersStale_ = false;
    ReadSweepLayers();
  }
  ResortSweep();
}

// What the pairing looks at besides where the boxes lie: their bodies, which
// change only with a new sweep, and their layers and the rules between them.
void PhysicsWorld::ReadSweepLayers() {
  for (SweepEntry& entry : sweep_) {
    const auto index = static_cast<std::size_t>(entry.collider);
    entry.body = colliders_[index].body;
    entry.collidesWith = matrix_.Row(colliders_[index].layer);
    entry.bits = bits_[index];
  }
}

// After the push-apart only where the boxes start may have changed.
void PhysicsWorld::ResortSweep() {
  for (SweepEntry& entry : sweep_)
    entry.start = boxes_[static_cast<std::size_t>(entry.collider)].min.z;
  SortNearlyInOrder(sweep_,
                    [](const SweepEntry& a, const SweepEntry& b) { return a.start < b.start; });
}

// Calls visit(a, b) for each pair of dynamic boxes of different bodies whose
// layers collide and whose reach along the street overlaps (within the skin).
template <typename Visit>
void PhysicsWorld::ForEachDynamicPair(Visit visit) {
  // Held aside: the visits fill other arrays, and the compiler would read
  // the sweep's size again after each.
  const SweepEntry* const entries = sweep_.data();
  const std::size_t count = sweep_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SweepEntry& first = entries[i];
    // Where it ends now: the push-apart may have moved it since the sort.
    const float end = boxes_[static_cast<std::size_t>(first.collider)].max.z + kContactSkin;
    for (std::size_t j = i + 1; j < count && entries[j].start <= end; ++j) {
      const SweepEntry& second = entries[j];
      if (first.body != second.body && (first.collidesWith & second.bits))
        visit(first.collider, second.collider);
    }
  }
}

// Dynamic bodies that overlap share the push-out by their masses and stop
// closing in on each other.
void PhysicsWorld::SeparateDynamicBodies() {
  anySeparated_ = false;
  separatedBodies_.clear();
  SortSweep();
  dynamicPairs_.clear();
  ForEachDynamicPair([this](int a, int b) {
    dynamicPairs_.push_back({a, b});
    Box& boxA = boxes_[static_cast<std::size_t>(a)];
    Box& boxB = boxes_[static_cast<std::size_t>(b)];
    const vec3 depth = OverlapDepths(boxA, boxB);
    if (!Penetrates(depth)) return;
    const ColliderSlot& slotA = colliders_[static_cast<std::size_t>(a)];
    const ColliderSlot& slotB = colliders_[static_cast<std::size_t>(b)];
    BodySlot& first = bodies_[static_cast<std::size_t>(slotA.body)];
    BodySlot& second = bodies_[static_cast<std::size_t>(slotB.body)];
    const int axis = EntryAxis(vec3(1.0f), vec3(0.0f), depth);
    const float side = OnAxis(boxA.center(), axis) < OnAxis(boxB.center(), axis) ? -1.0f : 1.0f;
    const float firstShare = 1.0f / first.body->mass_;
    const float secondShare = 1.0f / second.body->mass_;
    const float total = firstShare + secondShare;
    // A body of one box has it placed here; one of more boxes is placed whole after.
    for (BodySlot* pushed : {&first, &second})
      if (!pushed->separated && pushed->collidersEnd - pushed->collidersBegin > 1)
        separatedBodies_.push_back(static_cast<int>(pushed - bodies_.data()));
    first.separated = second.separated = anySeparated_ = true;
    const float push = side * OnAxis(depth, axis);
    first.position = MovedOnAxis(first.position, axis, push * firstShare / total);
    second.position = MovedOnAxis(second.position, axis, -(push * secondShare / total));
    boxA = Box::Around(first.position + slotA.offset, slotA.half);
    boxB = Box::Around(second.position + slotB.offset, slotB.half);
    NoteChange(slotA.layer);
    NoteChange(slotB.layer);
    NoteIndexChange(static_cast<std::size_t>(a));
    NoteIndexChange(static_cast<std::size_t>(b));

    const vec3 normal = AxisDirection(axis, side);  // from b towards a
    const float closing = glm::dot(first.body->velocity_ - second.body->velocity_, normal);
    if (closing >= 0.0f) return;
    impacts_.push_back({a, b, second.body->velocity_ - first.body->velocity_});
    const float impulse = -closing / total;
    first.body->velocity_ += impulse * firstShare * normal;
    second.body->velocity_ -= impulse * secondShare * normal;
  });
}

void PhysicsWorld::WriteTransforms(float step) {
  for (int i : simulatedBodies_) {
    BodySlot& slot = bodies_[static_cast<std::size_t>(i)];
    Rigidbody& body = *slot.body;
    Transform& transform = slot.object->transform();
    // A body at rest stays where it is: its transform is left alone, so the
    // boxes read from it next step are known to stand still.
    if (transform.parent() || !SameBits(transform.localPosition(), slot.position))
      transform.SetPosition(slot.position);
    if (body.angularVelocity_ == vec3(0.0f)) continue;
    const float spin = glm::length(body.angularVelocity_);
    if (spin > 0.0f)  // rotation is for the look; the box stays axis-aligned
      transform.SetRotation(glm::normalize(
          glm::angleAxis(spin * step, body.angularVelocity_ / spin) * transform.rotation()));
  }
}

// Inline: once for every pair that touches, every step.
inline void PhysicsWorld::AddTouchingPair(int self, int other, vec3 relativeVelocity) {
  const ColliderSlot& mine = colliders_[static_cast<std::size_t>(self)];
  const ColliderSlot& theirs = colliders_[static_cast<std::size_t>(other)];
  const Box& myBox = boxes_[static_cast<std::size_t>(self)];
  const Box& theirBox = boxes_[static_cast<std::size_t>(other)];
  const bool mineFirst = mine.serial < theirs.serial;
  const ColliderSlot& first = mineFirst ? mine : theirs;
  const ColliderSlot& second = mineFirst ? theirs : mine;
  // Filled where it is kept: built aside and copied in, the pair's vectors
  // went through the stack.
  TouchingPair& pair = touching_.emplace_back();
  pair.key = PairKey(mine.serial, theirs.serial);
  pair.first = first.collider;
  pair.second = second.collider;
  pair.firstOwner = first.owner;
  pair.secondOwner = second.owner;
  Put(pair.relativeVelocity, mineFirst ? relativeVelocity : -relativeVelocity);
  Put(pair.point, (glm::max(myBox.min, theirBox.min) + glm::min(myBox.max, theirBox.max)) * 0.5f);
}

void PhysicsWorld::FindTouchingPairs() {
  touching_.clear();
  for (int i : simulatedBodies_) {
    const BodySlot& body = bodies_[static_cast<std::size_t>(i)];
    for (std::size_t c = body.candidatesBegin; c < body.candidatesEnd; ++c) {
      const Candidate& candidate = candidates_[c];
      if (!Touches(boxes_[static_cast<std::size_t>(candidate.self)],
                   boxes_[static_cast<std::size_t>(candidate.other)]))
        continue;
      const vec3 relative =
          candidate.met ? candidate.relativeVelocity
                        : VelocityOf(colliders_[static_cast<std::size_t>(candidate.other)]) -
                              VelocityOf(colliders_[static_cast<std::size_t>(candidate.self)]);
      AddTouchingPair(candidate.self, candidate.other, relative);
    }
  }
  const auto addIfTouching = [this](int a, int b) {
    if (!Touches(boxes_[static_cast<std::size_t>(a)], boxes_[static_cast<std::size_t>(b)])) return;
    vec3 relative = VelocityOf(colliders_[static_cast<std::size_t>(b)]) -
                    VelocityOf(colliders_[static_cast<std::size_t>(a)]);
    for (const Impact& impact : impacts_) {
      if (impact.self == a && impact.other == b) relative = impact.relativeVelocity;
      if (impact.self == b && impact.other == a) relative = -impact.relativeVelocity;
    }
    AddTouchingPair(a, b, relative);
  };
  if (anySeparated_) {
    ResortSweep();  // the push-apart may have changed the order
    ForEachDynamicPair(addIfTouching);
  } else {
    for (const DynamicPair& pair : dynamicPairs_) addIfTouching(pair.a, pair.b);
  }
  // The pairs come out in nearly the same order every step.
  SortNearlyInOrder(touching_,
                    [](const TouchingPair& a, const TouchingPair& b) { return a.key < b.key; });
}

vec3 PhysicsWorld::VelocityOf(const ColliderSlot& slot) const {
  if (slot.body < 0) return vec3(0.0f);
  const BodySlot& body = bodies_[static_cast<std::size_t>(slot.body)];
  return body.simulated ? body.body->velocity_ : body.motion;
}

}  // namespace kf
