#pragma once
// The street's physics: bodies with axis-aligned boxes on named layers,
// stepped at the world's fixed rate, with overlap and ray queries and contact
// notices. Small flat arrays in creation order; nothing is allocated per step
// once the arrays have grown to the scene.
//
// Each step reads every transform, adds forces, gravity and drag, moves each
// dynamic body against the static and kinematic boxes (in sub-moves of at most
// half its smallest size, so nothing passes through the ground), pushes
// overlapping dynamic bodies apart where the layers collide, writes the
// transforms back and notes which pairs of boxes touch.
//
// A dynamic body that a step left exactly as it found it, still and
// untouched, sleeps: the next steps leave it out of the moves until its
// transform, boxes, velocity or pushes change, or a box it could meet moves,
// comes or goes. It still takes part in the pushing apart and in the
// contacts, so a body that runs into a sleeping one moves it and wakes it.
// Stepping it would have left it the same to the bit, so sleep changes nothing.
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Box.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/StreetIndex.h"

namespace kf {

class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;
class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  vec3 gravity{0.0f, -9.81f, 0.0f};

  // Which layers collide (all, until told otherwise). Unknown names are logged.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  void IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collides(a, b); }

  // One fixed step (the world calls this as often as scaled time needs).
  void Step(float fixedDeltaTime);
  // Hands the contacts that began or ended since the last call to every live
  // component of the objects that own the two bodies (or the two colliders).
  void DispatchContacts() { contacts_.Dispatch(); }

  // Queries see active, enabled colliders where the last step left them (a new
  // or re-enabled collider where it stands). Results come in creation order.
  //
  // Fills `results` (cleared first; no allocation once it has room) with the
  // colliders on `mask` that meet the box, and returns how many.
  int OverlapBox(vec3 center, vec3 halfExtents, LayerMask mask, std::vector<BoxCollider*>& results);
  std::vector<BoxCollider*> OverlapBox(vec3 center, vec3 halfExtents,
                                       LayerMask mask = LayerMask::Everything());
  // The nearest collider on `mask` that the ray enters within `maxDistance`;
  // a box the ray starts inside is not hit. Equal distances: the older collider.
  bool Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit);
  // Re-reads every collider's placement now (after moving objects by hand).
  void SyncTransforms();

  // A count that grows whenever a box on one of the layers moves, comes, goes
  // or changes layer as queries see it: a query asked again with the same
  // count and the same arguments has the same answer.
  std::uint64_t LayerChanges(LayerMask mask) const {
    // Asked before every repeated ray, which looks at one layer (told by
    // hand: without a popcount instruction has_single_bit is a call).
    if (mask.value && !(mask.value & (mask.value - 1)))
      return layerChanges_[static_cast<std::size_t>(std::countr_zero(mask.value))];
    return ChangesOnLayers(mask);
  }

 private:
  friend class Rigidbody;
  friend class BoxCollider;
  friend class GameObject;

  // What a body's step depends on besides its motion.
  struct BodySettings {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    float maxAngularVelocity = 0;
    bool useGravity = false;
    bool freezeRotation = false;
    bool operator==(const BodySettings&) const = default;
  };
  struct BodySlot {
    Rigidbody* body = nullptr;
    GameObject* object = nullptr;  // the body's: its transform is read without going through it
    bool simulated = false;        // live and dynamic
    bool live = false;
    bool hasLastPosition = false;
    vec3 position{0.0f};
    vec3 lastPosition{0.0f};
    vec3 motion{0.0f};               // a kinematic body's velocity, from its moves
    std::size_t collidersBegin = 0;  // its boxes: bodyColliders_[collidersBegin, collidersEnd)
    std::size_t collidersEnd = 0;
    std::size_t candidatesBegin = 0;
    std::size_t candidatesEnd = 0;
    // Sleep (see above).
    bool resting = false;       // sleeps in the next step unless woken
    bool startedStill = false;  // no velocity, spin or push pending at this step's start
    bool separated = false;     // another dynamic body pushed it in this step
    vec3 start{0.0f};           // where this step found it
    vec3 rest{0.0f};            // where it came to rest
    Box reach;                  // where its boxes looked for obstacles, in its last move
    BodySettings settings;      // its settings when it came to rest
  };
  // The obstacles around a moving box's way, found once and kept while its
  // moves stay inside `around`, its layer collides with the same ones and
  // none of them moved: a fighter walking on the street seldom searches.
  struct NearbyObstacles {
    static constexpr int kRoom = 8;
    std::array<int, kRoom> boxes{};  // in creation order
    int count = -1;                  // -1: search again
    Box around;
    std::uint32_t collidesWith = 0;
    std::uint32_t generation = 0;
  };
  // While the placement a box was read from and the body it belongs to stay
  // the same, and nothing was set on its collider or object, reading it again
  // finds the same box, and a step passes it over. Kept apart from the slots,
  // so that the step looks at a few bytes of each box that stands still.
  struct BoxWatch {
    const Transform* transform = nullptr;
    std::uint32_t placementRead = 0;
    bool holds = false;   // read in a step, and nothing set or enabled since
    bool moving = false;  // on a body the step moves: no obstacle
  };
  // Boxes and layer bits live in arrays of their own (`boxes_`, `bits_`, same
  // index) so that queries run through tight memory.
  struct ColliderSlot {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;  // the collider's own: read from without going through it
    std::uint32_t serial = 0;
    int body = -1;                     // index into bodies_; -1 for a static box
    const void* parentSeen = nullptr;  // the body is looked up again when this changes
    bool live = false;
    bool stale = true;  // not read since it came live
    bool moved = true;  // its box or layer as read changed since the last step
    Box read;           // its box as last read from its transform
    // The collider's centre and size and its object's layer, as they set them:
    // a box is read without going through either.
    vec3 center{0.0f};
    vec3 size{1.0f};
    int objectLayer = 0;
    int layer = 0;      // as the box was last read
    vec3 offset{0.0f};  // box centre minus body position
    vec3 half{0.0f};
    GameObject* owner = nullptr;  // its body's object, else its own: contacts go there
    Box asObstacle;               // its box as the obstacle index holds it
    NearbyObstacles nearby;
  };
  // A static or kinematic box that a moving box may meet in this step, and how
  // fast they closed in when they met (before the push-out).
  struct Candidate {
    int self = 0;
    int other = 0;
    bool met = false;
    vec3 relativeVelocity{0.0f};  // other minus self
  };
  // The same for two dynamic boxes.
  struct Impact {
    int self = 0;
    int other = 0;
    vec3 relativeVelocity{0.0f};
  };
  // Dynamic boxes in order along the street, to find the pairs that may meet.
  // What the pairing looks at is kept in the entry, so that it runs through
  // the sweep alone.
  struct SweepEntry {
    float start = 0;
    int collider = 0;
    int body = 0;
    std::uint32_t collidesWith = 0;  // the layers its own collides with
    std::uint32_t bits = 0;          // its layer bit
  };
  struct DynamicPair {
    int a = 0;
    int b = 0;
  };

  std::uint64_t ChangesOnLayers(LayerMask mask) const;

  // The box a ray enters first so far: of two at one distance, the older.
  struct Nearest {
    RayEntry best;
    int index = -1;
    void Take(int other, const RayEntry& entry) {
      if (index < 0 || entry.distance < best.distance ||
          (entry.distance == best.distance && other < index)) {
        best = entry;
        index = other;
      }
    }
  };
  bool RaycastDown(vec3 origin, vec3 down, float maxDistance, LayerMask mask, RaycastHit& hit);
  bool RaycastAlong(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                    RaycastHit& hit);
  bool Hit(const Nearest& nearest, vec3 origin, vec3 unit, RaycastHit& hit) const;

  // Registration, called by the components.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void ColliderEnabled(BoxCollider& collider);
  void ColliderDisabled(BoxCollider& collider);
  void ColliderResized(BoxCollider& collider);
  // Called by an object, whose boxes are on its layer.
  void LayerChanged(GameObject& object);
  Rigidbody* AttachedBody(const BoxCollider& collider);
  Box Bounds(const BoxCollider& collider);

  ColliderSlot* FindSlot(const BoxCollider& collider);
  void RefreshAttachmentsIfNeeded();
  int FindBodyIndex(const BoxCollider& collider) const;
  std::span<const int> CollidersOf(const BodySlot& slot) const {
    return {bodyColliders_.data() + slot.collidersBegin, bodyColliders_.data() + slot.collidersEnd};
  }
  // Between steps a body's position is where the last step left it, which may
  // differ by rounding from its transform's: the offset read then does not
  // hold for the next step.
  void ReadBox(std::size_t index, bool duringStep);
  void ReadBoxAfresh(std::size_t index, bool duringStep);  // its watch does not hold
  void SetLive(std::size_t index, bool live);
  // The colliders the step reads: the live ones, or all at a step after one
  // came, went or began or stopped taking part.
  void GatherLiveColliders();
  // Many times a step: inline.
  void NoteChange(int layer) {
    if (layer >= 0 && layer < Layers::kCount) ++layerChanges_[static_cast<std::size_t>(layer)];
  }
  void SyncStale();
  // Before every query, so inline: most find the index as the boxes stand.
  void UpdateIndex() {
    if (anyStale_ || indexDirty_) RefreshIndex();
  }
  void RefreshIndex();
  // Box `index` moved, came or left as queries see it: the index takes it in
  // again at the next query, and leaves the others alone.
  void NoteIndexChange(std::size_t index) {
    if (indexPending_[index]) return;
    indexPending_[index] = 1;
    indexChanges_.push_back(static_cast<int>(index));
  }

  // The step, in order.
  void ReadTransforms(float step);
  void ReadCollider(std::size_t index);
  void TakeAsObstacleIfStill(std::size_t index);
  void NoteObstacleChanged(const Box& box, std::uint32_t bits);
  void Integrate(Rigidbody& body, const BodySlot& slot, float step) const;
  void MoveBody(int bodyIndex, float step);
  // Inline, so that the swept box stays where the caller computed it.
  bool StillNearby(const NearbyObstacles& nearby, const Box& swept,
                   std::uint32_t collidesWith) const {
    if (nearby.count < 0 || nearby.generation != obstacleGeneration_ ||
        nearby.collidesWith != collidesWith || !nearby.around.Contains(swept))
      return false;
    // An obstacle it cannot meet changes nothing it would find: a fighter
    // passes over the weapons that move in hands at every step.
    return !(changedObstacleBits_ & collidesWith) ||
           NoObstacleChangedIn(nearby.around, collidesWith);
  }
  bool NoObstacleChangedIn(const Box& around, std::uint32_t collidesWith) const;
  void FindObstacles(const Box& box, std::uint32_t collidesWith);
  void PushOut(BodySlot& slot, Candidate& candidate, vec3 from, vec3 move);
  void PlaceBoxes(const BodySlot& body);
  void SortSweep();
  void ReadSweepLayers();
  void ResortSweep();
  template <typename Visit>
  void ForEachDynamicPair(Visit visit);
  void SeparateDynamicBodies();
  void FindTouchingPairs();
  void WriteTransforms(float step);

  // Sleep.
  static BodySettings SettingsOf(const Rigidbody& body);
  // Inline, so that the boxes stay where the caller computed them.
  void NoteObstacleMoved(const Box& was, const Box& now) {
    if (movedObstacles_.size() + 2 > movedObstacles_.capacity()) {
      everythingWakes_ = true;  // more than a street moves at once: no room is made in a step
      return;
    }
    movedObstacles_.push_back(was);
    movedObstacles_.push_back(now);
  }
  bool StaysAsleep(const BodySlot& slot) const;
  void KeepResting(BodySlot& slot);
  void NoteWhoRests();

  vec3 VelocityOf(const ColliderSlot& slot) const;
  void AddTouchingPair(int self, int other, vec3 relativeVelocity);
  vec3 Inertia(const BodySlot& slot, float mass) const;

  World& world_;
  CollisionMatrix matrix_;
  ContactTracker contacts_;
  std::vector<BodySlot> bodies_;  // creation order
  // The live bodies and, among them, the dynamic ones, in creation order:
  // pools keep many bodies that take no part, and the step passes them over.
  std::vector<int> liveBodies_;
  std::vector<int> simulatedBodies_;
  std::vector<int> bodyColliders_;       // the boxes of each body in turn, in creation order
  std::vector<ColliderSlot> colliders_;  // creation order
  std::vector<BoxWatch> watches_;        // each collider's, same index
  // The live colliders in creation order, gathered again at the first step
  // after any came, went or began or stopped taking part; that step also
  // looks at the others once, to take the ones that left out of the obstacles.
  std::vector<int> liveColliders_;
  bool liveCollidersChanged_ = true;
  bool everyColliderThisStep_ = true;
  std::vector<Box> boxes_;           // world box of each collider
  std::vector<std::uint32_t> bits_;  // its layer bit while live, else 0
  // The live boxes that do not move in this step (their layer bit, else 0),
  // by where they lie along the street, so that a moving box looks only at
  // those near its way.
  std::vector<std::uint32_t> obstacleBits_;
  StreetIndex obstacleIndex_;
  std::vector<int> nearObstacles_;
  // Where obstacles were and are that changed in this step, and on which
  // layers, for the moving boxes that keep the obstacles near them (a weapon
  // in a hand moves at every step, and fighters pass through weapons); the
  // count grows when everything must be looked for again.
  struct ChangedObstacle {
    Box box;
    std::uint32_t bits = 0;
  };
  std::vector<ChangedObstacle> changedObstacles_;
  std::uint32_t changedObstacleBits_ = 0;  // the layers among them
  std::uint32_t obstacleGeneration_ = 0;
  std::vector<Candidate> candidates_;
  std::vector<Candidate> previousCandidates_;  // the last step's, for the bodies that sleep
  // Where the boxes that bodies may rest against were and are, for the ones
  // that changed since the last step (a sleeping body near one wakes).
  std::vector<Box> movedObstacles_;
  bool everythingWakes_ = true;  // boxes came, went or changed hands, or the rules changed
  vec3 stepGravity_{0.0f};
  std::vector<int> dynamicColliders_;
  std::vector<SweepEntry> sweep_;
  // The pairs the push-apart looked at: while it moved nothing, the same
  // ones, in the same order, are the ones that may touch.
  std::vector<DynamicPair> dynamicPairs_;
  std::vector<Impact> impacts_;
  bool anySeparated_ = false;         // the push-apart moved a body in this step
  std::vector<int> separatedBodies_;  // the bodies of several boxes it moved
  std::vector<TouchingPair> touching_;
  StreetIndex index_;
  std::vector<int> found_;
  bool indexDirty_ = true;          // boxes moved, came or went since queries last looked
  std::vector<int> indexChanges_;   // the boxes that did, each once
  std::vector<char> indexPending_;  // each box: in indexChanges_
  bool wholeIndexStale_ = true;     // boxes came or went, and the others were renumbered
  std::array<std::uint32_t, Layers::kCount> layerChanges_{};
  std::uint32_t nextSerial_ = 1;
  bool attachmentsDirty_ = true;
  std::uint32_t parentChangesSeen_ = 0;  // Transform::parentChanges() when last looked
  bool sweepReset_ = true;               // the set of dynamic boxes changed
  bool sweepLayersStale_ = true;         // a box's layer or the layer rules changed
  bool anyStale_ = false;
};

}  // namespace kf
