#include "platform/scene/World.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

namespace kf {
namespace {

// A long hitch is not worth more physics than this in one frame.
constexpr double kMaximumFixedTimePerFrame = 1.0 / 3.0;

// Objects destroyed this frame sit out the rest of it.
bool IsUpdatable(const Component* component) {
  return component && component->isActiveAndEnabled() && !component->IsBeingDestroyed() &&
         component->hasStarted();
}

}  // namespace

World::World(std::uint64_t seed)
    : seed_(seed),
      random_(seed),
      scheduler_(time_),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      animation_(std::make_unique<AnimationSystem>()),
      sceneLoader_(std::make_unique<SceneLoader>(*this)) {}

World::~World() {
  // Components may still reach the world while they are torn down.
  for (auto& object : objects_)
    if (!object->transform().parent()) Destroy(*object);
  DestroyPending();
}

void World::Frame(float realSeconds) {
  time_.AdvanceFrame(realSeconds);
  RunFixedSteps();
  physics_->DispatchContacts();
  StartNewComponents();
  UpdateComponents();
  scheduler_.RunDue();
  animation_->Advance(time_.deltaTime);
  LateUpdateComponents();
  EndOfFrame();
}

void World::RunFixedSteps() {
  fixedTimeAccumulator_ =
      std::min(fixedTimeAccumulator_ + time_.deltaTime, kMaximumFixedTimePerFrame);
  const double step = time_.fixedDeltaTime;
  if (step <= 0) return;
  // A hair of tolerance so that 0.02 s of frames is one step, not one short.
  while (fixedTimeAccumulator_ + 1e-9 >= step) {
    physics_->Step(time_.fixedDeltaTime);
    fixedTimeAccumulator_ -= step;
  }
}

void World::StartNewComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i];
    if (component && !component->started_ && component->live_) {
      component->started_ = true;
      component->Start();
    }
  }
}

void World::UpdateComponents() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (IsUpdatable(component)) component->Update();
  }
}

void World::LateUpdateComponents() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (IsUpdatable(component)) component->LateUpdate();
  }
}

void World::EndOfFrame() {
  for (auto& [object, when] : delayedDestroys_)
    if (GameObject* target = object.Get(); target && when <= time_.time) Destroy(*target);
  std::erase_if(delayedDestroys_,
                [this](const auto& entry) { return !entry.first || entry.second <= time_.time; });
  DestroyPending();
  sceneLoader_->EndOfFrame();
  if (!nextScene_.empty()) SwitchScene();
  std::erase(components_, nullptr);
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  ++objectsMade_;
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

void World::Destroy(GameObject& object) {
  if (object.IsBeingDestroyed()) return;
  MarkForDestruction(object);
  pendingObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.IsBeingDestroyed()) return;
  component.beingDestroyed_ = true;
  pendingComponents_.push_back(&component);
}

void World::Destroy(GameObject& object, float seconds) {
  delayedDestroys_.emplace_back(&object, time_.time + seconds);
}

void World::MarkForDestruction(GameObject& object) {
  object.beingDestroyed_ = true;
  for (auto& component : object.components_) component->beingDestroyed_ = true;
  for (Transform* child : object.transform().children()) MarkForDestruction(child->gameObject());
}

void World::DontDestroyOnLoad(GameObject& object) {
  object.transform().root().gameObject().survivesSceneChange_ = true;
}

void World::DestroyPending() {
  // OnDestroy hooks may destroy more; keep going until nothing is left.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Swapped with kept buffers: destroying things allocates nothing.
    std::vector<GameObject*>& objects = destroyingObjects_;
    std::vector<Component*>& components = destroyingComponents_;
    objects.swap(pendingObjects_);
    components.swap(pendingComponents_);

    for (Component* component : components) {
      GameObject& owner = component->gameObject();
      if (owner.IsBeingDestroyed()) continue;  // goes with its object
      RetireComponent(*component);
      std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == component; });
    }
    for (GameObject* object : objects) RetireTree(*object);
    for (GameObject* object : objects) object->transform().SetParent(nullptr, false);
    std::erase_if(objects_, [](const auto& object) { return object->IsBeingDestroyed(); });
    objects.clear();
    components.clear();
  }
}

void World::RetireTree(GameObject& object) {
  for (auto& component : object.components_) RetireComponent(*component);
  for (Transform* child : object.transform().children()) RetireTree(child->gameObject());
}

void World::RetireComponent(Component& component) {
  component.RefreshLive();  // OnDisable if it was live
  if (component.awake_) component.OnDestroy();
  scheduler_.Forget(component);
  std::replace(components_.begin(), components_.end(), &component,
               static_cast<Component*>(nullptr));
}

void World::Activate(GameObject& root) { root.RefreshComponentsInTree(); }

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

bool World::LoadScene(const std::string& name) {
  if (!scenes_.contains(name)) {
    Log::Error("[SceneManager] no scene named \"" + name + "\"");
    return false;
  }
  nextScene_ = name;
  return true;
}

void World::SwitchScene() {
  const std::string name = std::exchange(nextScene_, std::string());
  for (auto& object : objects_)
    if (!object->transform().parent() && !object->survivesSceneChange_) Destroy(*object);
  DestroyPending();
  activeScene_ = name;
  scenes_[name](*this);
}

void World::SetApplicationPaused(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* component = components_[i]; component && component->live_)
      component->OnApplicationPause(paused);
}

}  // namespace kf
