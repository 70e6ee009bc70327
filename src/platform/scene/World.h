#pragma once
// The running game: its clocks, random generator, objects, scheduler, physics
// and animation, and the frame that drives them all.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/schedule/Scheduler.h"

namespace kf {

class PhysicsWorld;
class AnimationSystem;
class SceneLoader;

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame of `realSeconds`, in the engine's order.
  void Frame(float realSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // The seed the world was made with, for the tools that draw from a stream of their own.
  std::uint64_t seed() const { return seed_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  AnimationSystem& animation() { return *animation_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys the object, its children and components at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys after `seconds` of game time.
  void Destroy(GameObject& object, float seconds);

  // The object and its children survive scene changes.
  void DontDestroyOnLoad(GameObject& object);

  // The first live component of the type in creation order. The answer is
  // kept until a component older than it comes to life or it stops being
  // live, so that the pickups, props and fighters a level builds by the
  // hundred find the level without walking every component.
  template <typename T>
  T* FindObjectOfType() const {
    FoundOfType& found = FoundFor(typeid(T));
    if (found.known) {
      if (!found.serial) return nullptr;
      if (const Component* kept = found.component.Get(); kept && kept->isActiveAndEnabled())
        return static_cast<T*>(found.typed);
    }
    for (Component* component : components_)
      if (component && component->isActiveAndEnabled())
        if (auto* typed = dynamic_cast<T*>(component)) {
          found = {true, component, component->serial_, typed};
          return typed;
        }
    found = {true, nullptr, 0, nullptr};
    return nullptr;
  }
  // Into a list the caller keeps, so that a front end reading every frame allocates nothing.
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& found) const {
    found.clear();
    for (Component* component : components_)
      if (component && component->isActiveAndEnabled())
        if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* component : components_)
      if (component && component->isActiveAndEnabled())
        if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    return found;
  }

  // Scenes are functions that build their objects. Loading one takes effect at
  // the end of the frame: every object not marked to survive is destroyed first.
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool LoadScene(const std::string& name);
  bool HasScene(const std::string& name) const { return scenes_.contains(name); }
  const std::string& activeScene() const { return activeScene_; }
  // Loads in the background, with progress and an activation gate.
  SceneLoader& sceneLoader() { return *sceneLoader_; }

  void SetApplicationPaused(bool paused);

  // While a template is being built its components wait for Awake until the
  // whole tree stands, so that they can find each other.
  class BuildScope {
   public:
    explicit BuildScope(World& world) : world_(world) { ++world_.building_; }
    ~BuildScope() { --world_.building_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };
  bool IsBuilding() const { return building_ > 0; }
  // Wakes every component under `root` that is active (after a build).
  void Activate(GameObject& root);

  int objectCount() const { return static_cast<int>(objects_.size()); }
  // Objects made since the world began, to tell frames that make objects from those that do not.
  long objectsMade() const { return objectsMade_; }
  // Every object in creation order, for a front end that draws them.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Component;
  void RunFixedSteps();
  void StartNewComponents();
  void TakeStartArrivals(std::size_t next, std::uint64_t startedSerial);
  void ListStarted(Component& component);
  void UpdateComponents();
  void LateUpdateComponents();
  void DropHooklessComponents();
  void EndOfFrame();
  void DestroyPending();
  void RetireTree(GameObject& object);
  void RetireComponent(Component& component);
  void ForgetRetired();
  void SwitchScene();
  void Register(Component& component);
  void MakeRoomForEveryComponent();
  void QueueStart(Component& component);
  void HookDropped() { hookDropped_ = true; }
  static bool ByCreation(const Component* a, const Component* b) { return a->serial_ < b->serial_; }
  // What FindObjectOfType answered for one type: the component (serial 0
  // when there was none) and the same pointer as the type asked for.
  struct FoundOfType {
    bool known = false;
    Handle<Component> component;
    std::uint64_t serial = 0;
    void* typed = nullptr;
  };
  FoundOfType& FoundFor(const std::type_info& type) const;
  // A component came to life: answers it would come before are forgotten.
  void CameToLife(const Component& component);
  void MarkForDestruction(GameObject& object);
  void DeleteObject(GameObject& object);

  Time time_;
  std::uint64_t seed_;
  Random random_;
  Scheduler scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<SceneLoader> sceneLoader_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Every component in creation order, and the dense lists a frame walks: the
  // live ones waiting for Start, and the started ones with an Update or a
  // LateUpdate of their own, each in creation order.
  std::vector<Component*> components_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startArrivals_;  // queued while Start hooks run
  std::vector<Component*> startNextFrame_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  bool starting_ = false;
  bool hookDropped_ = false;
  bool anyRetired_ = false;
  std::uint64_t nextSerial_ = 1;
  mutable std::vector<std::pair<const std::type_info*, FoundOfType>> foundOfType_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<GameObject*> destroyingObjects_;
  std::vector<Component*> destroyingComponents_;
  std::vector<std::pair<Handle<GameObject>, double>> delayedDestroys_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string nextScene_;
  double fixedTimeAccumulator_ = 0;
  int building_ = 0;
  long objectsMade_ = 0;
};

}  // namespace kf
