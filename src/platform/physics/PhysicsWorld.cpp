/*
 * Keeps the register of bodies and boxes, and the record of what must be looked at again after
 * either changes. Each component holds its own index into these arrays, and the arrays about boxes
 * share one index, so an add or a removal must touch them together. Changes mostly set flags; the
 * work waits until a step, a query or an attached-body lookup needs it. RefreshAttachmentsIfNeeded
 * ties boxes to bodies and must come before a read that uses a body's position. ReadBox turns
 * transforms into world boxes, and RefreshIndex hands the changed ones to the query index.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace kf {
namespace {

// Room for a busy street, so that a level's set-up does not regrow the arrays.
constexpr std::size_t kExpectedColliders = 256;

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  bodies_.reserve(kExpectedColliders);
  liveBodies_.reserve(kExpectedColliders);
  simulatedBodies_.reserve(kExpectedColliders);
  liveColliders_.reserve(kExpectedColliders);
  bodyColliders_.reserve(kExpectedColliders);
  colliders_.reserve(kExpectedColliders);
  watches_.reserve(kExpectedColliders);
  boxes_.reserve(kExpectedColliders);
  bits_.reserve(kExpectedColliders);
  obstacleBits_.reserve(kExpectedColliders);
  nearObstacles_.reserve(kExpectedColliders);
  sweep_.reserve(kExpectedColliders);
  dynamicPairs_.reserve(4 * kExpectedColliders);
  found_.reserve(kExpectedColliders);
  indexChanges_.reserve(kExpectedColliders);
  indexPending_.reserve(kExpectedColliders);
  candidates_.reserve(4 * kExpectedColliders);
  previousCandidates_.reserve(4 * kExpectedColliders);
  // Each obstacle that moves takes two entries, where it was and where it is. Room for 512 entries
  // holds 256 moves; once the capacity is used up, NoteObstacleMoved wakes every sleeper instead
  // of growing the array.
  movedObstacles_.reserve(2 * kExpectedColliders);
  changedObstacles_.reserve(2 * kExpectedColliders);
  dynamicColliders_.reserve(kExpectedColliders);
  impacts_.reserve(kExpectedColliders);
  separatedBodies_.reserve(kExpectedColliders);
  touching_.reserve(kExpectedColliders);
}

PhysicsWorld::~PhysicsWorld() = default;

// A number whose layer has no name is logged and leaves the rules as they were.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (Layers::LayerToName(a).empty() || Layers::LayerToName(b).empty()) {
    Log::Error("[PhysicsWorld] no layer " + std::to_string(a) + " or " + std::to_string(b));
    return;
  }
  matrix_.Set(a, b, !ignore);
  // A sleeping body may now meet a box it used to pass through, or lose the one it rests on. The
  // sweep entries also carry a copy of the layers they collide with, which is now out of date.
  everythingWakes_ = sweepLayersStale_ = true;
}

void PhysicsWorld::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
  const int first = Layers::NameToLayer(a);
  const int second = Layers::NameToLayer(b);
  // Both names are checked before anything is set, so two unknown names give two log lines, and
  // one is enough to leave the matrix alone.
  for (auto [layer, name] : {std::pair{first, a}, std::pair{second, b}})
    if (layer < 0) Log::Error("[PhysicsWorld] unknown layer \"" + std::string(name) + "\"");
  if (first >= 0 && second >= 0) {
    matrix_.Set(first, second, !ignore);
    everythingWakes_ = sweepLayersStale_ = true;
  }
}

// --- Registration -----------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& body) {
  BodySlot slot;
  slot.body = &body;
  slot.object = &body.gameObject();
  // The size before the push is the index the slot is about to get.
  body.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(std::move(slot));
  attachmentsDirty_ = true;
}

// Erasing keeps the others in creation order but moves the later ones down: with four bodies,
// removing index 1 turns 2 and 3 into 1 and 2, so their stored indices are rewritten. The body
// indices held by the boxes are wrong from here until the attachments are refreshed.
void PhysicsWorld::Remove(Rigidbody& body) {
  const auto index = static_cast<std::size_t>(body.slot_);
  if (body.slot_ >= 0 && index < bodies_.size() && bodies_[index].body == &body) {
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < bodies_.size(); ++i)
      bodies_[i].body->slot_ = static_cast<int>(i);
  }
  body.slot_ = -1;
  attachmentsDirty_ = true;
}

// Nothing is read from the body here: the next refresh asks each body afresh whether it is enabled
// and kinematic.
void PhysicsWorld::BodyChanged(Rigidbody&) { attachmentsDirty_ = true; }

void PhysicsWorld::Add(BoxCollider& collider) {
  ColliderSlot slot;
  slot.collider = &collider;
  slot.object = &collider.gameObject();
  slot.center = collider.center_;
  slot.size = collider.size_;
  slot.objectLayer = slot.object->layer();
  slot.serial = nextSerial_++;
  collider.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(slot);
  // One entry goes into each array that shares the collider's index. The box starts with no layer
  // bit, so queries pass it over until ColliderEnabled makes it live.
  watches_.push_back({&collider.transform()});
  boxes_.emplace_back();
  bits_.push_back(0);
  obstacleBits_.push_back(0);
  indexPending_.push_back(0);
  indexChanges_.reserve(boxes_.capacity());
  wholeIndexStale_ = true;
  // The indexes grow with the boxes now, not at the next query or step in a
  // frame that makes nothing.
  index_.Reserve(boxes_.capacity());
  obstacleIndex_.Reserve(boxes_.capacity());
  liveColliders_.reserve(colliders_.capacity());
  attachmentsDirty_ = liveCollidersChanged_ = true;
}

void PhysicsWorld::Remove(BoxCollider& collider) {
  contacts_.EndContactsOf(collider);
  if (const ColliderSlot* slot = FindSlot(collider)) {
    const auto index = slot - colliders_.data();
    // Only a live box was visible to queries, so only its going can change an answer on its layer.
    if (slot->live) NoteChange(slot->layer);
    colliders_.erase(colliders_.begin() + index);
    watches_.erase(watches_.begin() + index);
    for (auto i = static_cast<std::size_t>(index); i < colliders_.size(); ++i)
      colliders_[i].collider->slot_ = static_cast<int>(i);
    boxes_.erase(boxes_.begin() + index);
    bits_.erase(bits_.begin() + index);
    obstacleBits_.erase(obstacleBits_.begin() + index);
    indexPending_.erase(indexPending_.begin() + index);
    wholeIndexStale_ = true;
    // Both indexes are told the place the box had before the erasing, and later boxes move down by
    // one as they do in the arrays.
    index_.Remove(static_cast<std::size_t>(index));
    obstacleIndex_.Remove(static_cast<std::size_t>(index));
  }
  collider.slot_ = -1;
  attachmentsDirty_ = liveCollidersChanged_ = true;
  everythingWakes_ = true;  // the last step's meetings name boxes by their place
}

// The box may have moved or changed layer while it was disabled. Dropping the watch keeps ReadBox
// from passing it over, and the stale marks make the next query read it where it stands, without
// waiting for a step.
void PhysicsWorld::ColliderEnabled(BoxCollider& collider) {
  if (ColliderSlot* slot = FindSlot(collider)) {
    const auto index = static_cast<std::size_t>(slot - colliders_.data());
    SetLive(index, true);
    slot->stale = true;
    watches_[index].holds = false;
    anyStale_ = true;
  }
}

// The collider keeps its slot and its last box; only its layer bit becomes 0, so enabling it again
// needs no registration.
void PhysicsWorld::ColliderDisabled(BoxCollider& collider) {
  if (ColliderSlot* slot = FindSlot(collider))
    SetLive(static_cast<std::size_t>(slot - colliders_.data()), false);
  contacts_.EndContactsOf(collider);
}

// Copies the new shape and drops the watch, but does not mark the box stale. A box already read
// since it came live therefore keeps its old bounds in queries until a step or SyncTransforms
// reads it.
void PhysicsWorld::ColliderResized(BoxCollider& collider) {
  if (ColliderSlot* slot = FindSlot(collider)) {
    Put(slot->center, collider.center_);
    Put(slot->size, collider.size_);
    watches_[static_cast<std::size_t>(slot - colliders_.data())].holds = false;
  }
}

void PhysicsWorld::LayerChanged(GameObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<BoxCollider*>(component.get()))
      if (ColliderSlot* slot = FindSlot(*collider)) {
        slot->objectLayer = object.layer();
        watches_[static_cast<std::size_t>(slot - colliders_.data())].holds = false;
      }
}

// The stored index counts only if the slot there points back to this collider; otherwise the
// result is null. The pointer leads into a vector, so it must not be kept across an add or a
// removal.
PhysicsWorld::ColliderSlot* PhysicsWorld::FindSlot(const BoxCollider& collider) {
  const auto index = static_cast<std::size_t>(collider.slot_);
  return collider.slot_ >= 0 && index < colliders_.size() && colliders_[index].collider == &collider
             ? &colliders_[index]
             : nullptr;
}

// The refresh comes first because a removal may have renumbered the bodies. A static box, or one
// whose nearest body is not live, gives null.
Rigidbody* PhysicsWorld::AttachedBody(const BoxCollider& collider) {
  RefreshAttachmentsIfNeeded();
  const ColliderSlot* slot = FindSlot(collider);
  return slot && slot->body >= 0 ? bodies_[static_cast<std::size_t>(slot->body)].body : nullptr;
}

// Asked by every lying thing each frame: its place in the arrays, which the
// world keeps on the collider from its coming to its going, is read straight.
Box PhysicsWorld::Bounds(const BoxCollider& collider) {
  SyncStale();
  // A disabled collider still gets the box it last had; one that was never registered gets a
  // default box.
  return collider.slot_ >= 0 ? boxes_[static_cast<std::size_t>(collider.slot_)] : Box{};
}

// --- Which body moves which box ----------------------------------------------

void PhysicsWorld::RefreshAttachmentsIfNeeded() {
  // A box on an object without a body of its own belongs to the nearest body
  // above it, so a new parent may mean a new body.
  if (!attachmentsDirty_) {
    // Nothing anywhere took another parent: nothing to look at.
    if (Transform::parentChanges() == parentChangesSeen_) return;
    // The count covers all transforms, so the change may concern no box. Noting it before the look
    // means such a change costs one pass over the boxes, not one at every call.
    parentChangesSeen_ = Transform::parentChanges();
    for (const ColliderSlot& slot : colliders_)
      if (slot.parentSeen != slot.object->transform().parent()) {
        attachmentsDirty_ = true;
        break;
      }
    if (!attachmentsDirty_) return;
  }
  parentChangesSeen_ = Transform::parentChanges();
  attachmentsDirty_ = false;
  sweepReset_ = everythingWakes_ = true;
  ++obstacleGeneration_;  // which boxes are obstacles, and their numbers, may have changed
  liveBodies_.clear();
  simulatedBodies_.clear();
  // The bodies go first, because FindBodyIndex below relies on their live flags being up to date.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& slot = bodies_[i];
    slot.collidersBegin = slot.collidersEnd = 0;
    slot.live = slot.body->isActiveAndEnabled();
    slot.simulated = slot.live && !slot.body->isKinematic();
    slot.hasLastPosition = false;  // a kinematic body's motion starts afresh
    if (slot.live) liveBodies_.push_back(static_cast<int>(i));
    if (slot.simulated) simulatedBodies_.push_back(static_cast<int>(i));
  }
  // The boxes are grouped by body in one array that keeps its room, so a new
  // parent (a weapon taken in hand) costs no allocation: count, place, fill.
  for (BoxWatch& watch : watches_)
    watch.holds = false;  // its offset is from its body, maybe another now
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    ColliderSlot& slot = colliders_[i];
    slot.parentSeen = slot.object->transform().parent();
    slot.body = FindBodyIndex(*slot.collider);
    slot.owner = &slot.collider->gameObject();
    watches_[i].moving = false;
    if (slot.body >= 0) {
      BodySlot& body = bodies_[static_cast<std::size_t>(slot.body)];
      slot.owner = &body.body->gameObject();
      watches_[i].moving = body.simulated;
      // For now collidersEnd is only a count of the body's boxes.
      ++body.collidersEnd;
    }
  }
  std::size_t next = 0;
  // Counts become ranges. Bodies with 2, 0 and 3 boxes begin at 0, 2 and 2, and five places are
  // needed in all. Each end is set back to its beginning to serve as the write position, and the
  // fill below brings the ends to 2, 2 and 5.
  for (BodySlot& slot : bodies_) {
    slot.collidersBegin = next;
    next += slot.collidersEnd;
    slot.collidersEnd = slot.collidersBegin;
  }
  bodyColliders_.resize(next);
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (const int body = colliders_[i].body; body >= 0)
      bodyColliders_[bodies_[static_cast<std::size_t>(body)].collidersEnd++] = static_cast<int>(i);
}

// The nearest body above the box, or on its own object, settles the matter: if it is not
// registered or not live the box counts as static, and the search does not go on to a body higher
// up.
int PhysicsWorld::FindBodyIndex(const BoxCollider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    if (!body) continue;
    const auto index = static_cast<std::size_t>(body->slot_);
    if (body->slot_ < 0 || index >= bodies_.size() || bodies_[index].body != body) return -1;
    return bodies_[index].live ? body->slot_ : -1;
  }
  return -1;
}

void PhysicsWorld::SetLive(std::size_t index, bool live) {
  if (colliders_[index].live != live) NoteChange(colliders_[index].layer);
  colliders_[index].live = live;
  // The layer is the one last read, which may be out of date for a box just enabled; reading the
  // box puts the bit right.
  bits_[index] = live ? LayerMask::Of(colliders_[index].layer).value : 0u;
  NoteIndexChange(index);
  indexDirty_ = sweepReset_ = everythingWakes_ = liveCollidersChanged_ = true;
}

// The flag is handed on before it is cleared, so exactly the step that gathers the list again also
// looks at the colliders that are not live.
void PhysicsWorld::GatherLiveColliders() {
  everyColliderThisStep_ = liveCollidersChanged_;
  if (!liveCollidersChanged_) return;
  liveCollidersChanged_ = false;
  liveColliders_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].live) liveColliders_.push_back(static_cast<int>(i));
}

std::uint64_t PhysicsWorld::ChangesOnLayers(LayerMask mask) const {
  std::uint64_t changes = 0;
  // Each round clears the lowest set bit: a mask of binary 10100 adds the counts of layers 2 and
  // 4. The counts only grow, so a change on either layer shows in the sum.
  for (std::uint32_t bits = mask.value; bits; bits &= bits - 1)
    changes += layerChanges_[static_cast<std::size_t>(std::countr_zero(bits))];
  return changes;
}

void PhysicsWorld::ReadBox(std::size_t index, bool duringStep) {
  // Most boxes stand where they stood: nothing they are read from changed.
  const BoxWatch& watch = watches_[index];
  if (watch.holds && watch.transform->placementChanges() == watch.placementRead) return;
  ReadBoxAfresh(index, duringStep);
}

void PhysicsWorld::ReadBoxAfresh(std::size_t index, bool duringStep) {
  ColliderSlot& slot = colliders_[index];
  const Transform& transform = slot.object->transform();
  BoxWatch& watch = watches_[index];
  // A read between steps leaves the watch open, so the next step reads the box again and gets an
  // offset from the position it works with.
  watch.holds = duringStep;
  watch.placementRead = transform.placementChanges();
  // Most boxes sit on objects without a parent, whose placement is their own.
  const bool root = !transform.parent();
  const vec3 scale = root ? transform.localScale() : transform.lossyScale();
  const vec3 position = root ? transform.localPosition() : transform.position();
  const vec3 center = position + scale * slot.center;
  // A mirrored scale must not turn the box inside out: size 2 at scale -3 gives a half size of 3.
  const vec3 half = glm::abs(scale * slot.size) * 0.5f;
  Put(slot.half, half);
  Put(slot.offset,
      slot.body >= 0 ? center - bodies_[static_cast<std::size_t>(slot.body)].position : vec3(0.0f));
  const int layer = slot.objectLayer;
  slot.stale = false;
  const std::uint32_t bits = slot.live ? LayerMask::Of(layer).value : 0u;
  // Copied before the new bounds overwrite it, since the sleepers near the old place must hear of
  // the move as well.
  const Box was = slot.read;
  Put(slot.read.min, center - half);
  Put(slot.read.max, center + half);
  const Box& box = slot.read;
  if (!(box == was) || layer != slot.layer) {
    // A body that moves keeps its own note; a box that stands still tells the
    // sleepers near it.
    if (slot.body >= 0 && bodies_[static_cast<std::size_t>(slot.body)].simulated)
      slot.moved = true;
    else
      NoteObstacleMoved(was, box);
  }
  // The test above compares with the last reading of the transform; this one compares with what
  // queries see, which a step may have moved since. If the two agree, neither the layer counts nor
  // the index need to know.
  if (box == boxes_[index] && bits == bits_[index] && layer == slot.layer) return;
  // Both layers are told: a box going from layer 3 to layer 5 changes the answers on each.
  if (slot.live) {
    NoteChange(slot.layer);
    NoteChange(layer);
  }
  if (layer != slot.layer || bits != bits_[index]) sweepLayersStale_ = true;
  slot.layer = layer;
  Put(boxes_[index].min, center - half);
  Put(boxes_[index].max, center + half);
  bits_[index] = bits;
  NoteIndexChange(index);
  indexDirty_ = true;
}

void PhysicsWorld::SyncStale() {
  if (!anyStale_) return;
  anyStale_ = false;
  RefreshAttachmentsIfNeeded();  // a body may have gone since the last step
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].live && colliders_[i].stale) ReadBox(i, false);
}

// Stale boxes are read before the flag is tested, because reading them may be what makes the index
// out of date.
void PhysicsWorld::RefreshIndex() {
  SyncStale();
  if (!indexDirty_) return;
  indexDirty_ = false;
  if (wholeIndexStale_) {  // the changes noted may name boxes by their old numbers
    wholeIndexStale_ = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) index_.Update(i, boxes_[i], bits_[i]);
    std::fill(indexPending_.begin(), indexPending_.end(), 0);
  } else {
    for (int i : indexChanges_) {
      const auto index = static_cast<std::size_t>(i);
      index_.Update(index, boxes_[index], bits_[index]);
      indexPending_[index] = 0;
    }
  }
  indexChanges_.clear();
}

// Boxes whose watch still holds are passed over. Every live box is up to date afterwards, so the
// stale flag can be cleared without another pass.
void PhysicsWorld::SyncTransforms() {
  RefreshAttachmentsIfNeeded();
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].live) ReadBox(i, false);
  anyStale_ = false;
}

}  // namespace kf
