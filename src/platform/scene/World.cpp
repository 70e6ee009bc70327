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
  return component->isActiveAndEnabled() && !component->IsBeingDestroyed();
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

// Components start in creation order. One that comes live while Start hooks
// run starts in this pass when it is younger than the one just started (a
// component made by a Start), else next frame.
void World::StartNewComponents() {
  if (startQueue_.empty()) return;
  std::sort(startQueue_.begin(), startQueue_.end(), ByCreation);
  starting_ = true;
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component& component = *startQueue_[i];
    if (component.started_ || !component.live_) {
      component.startQueued_ = false;  // comes back when it is live again
      continue;
    }
    component.started_ = true;
    component.startQueued_ = false;
    component.Start();
    ListStarted(component);
    if (!startArrivals_.empty()) TakeStartArrivals(i + 1, component.serial_);
  }
  starting_ = false;
  startQueue_.swap(startNextFrame_);
  startNextFrame_.clear();
}

void World::TakeStartArrivals(std::size_t next, std::uint64_t startedSerial) {
  for (Component* arrival : startArrivals_) {
    if (arrival->serial_ < startedSerial) {
      startNextFrame_.push_back(arrival);
      continue;
    }
    const auto rest = startQueue_.begin() + static_cast<std::ptrdiff_t>(next);
    startQueue_.insert(std::upper_bound(rest, startQueue_.end(), arrival, ByCreation), arrival);
  }
  startArrivals_.clear();
}

void World::QueueStart(Component& component) {
  if (component.startQueued_ || component.retired_) return;
  component.startQueued_ = true;
  (starting_ ? startArrivals_ : startQueue_).push_back(&component);
}

// Components start nearly in creation order, so most join the end of a list.
void World::ListStarted(Component& component) {
  for (auto [list, hook] : {std::pair{&updaters_, Component::Hook::Update},
                            std::pair{&lateUpdaters_, Component::Hook::LateUpdate}}) {
    if (!component.Has(hook)) continue;
    if (list->empty() || ByCreation(list->back(), &component))
      list->push_back(&component);
    else
      list->insert(std::upper_bound(list->begin(), list->end(), &component, ByCreation),
                   &component);
  }
}

void World::UpdateComponents() {
  for (Component* component : updaters_)
    if (IsUpdatable(component)) component->Update();
  DropHooklessComponents();
}

void World::LateUpdateComponents() {
  for (Component* component : lateUpdaters_)
    if (IsUpdatable(component)) component->LateUpdate();
  DropHooklessComponents();
}

void World::DropHooklessComponents() {
  if (!std::exchange(hookDropped_, false)) return;
  std::erase_if(updaters_, [](const Component* c) { return !c->Has(Component::Hook::Update); });
  std::erase_if(lateUpdaters_,
                [](const Component* c) { return !c->Has(Component::Hook::LateUpdate); });
}

void World::EndOfFrame() {
  for (auto& [object, when] : delayedDestroys_)
    if (GameObject* target = object.Get(); target && when <= time_.time) Destroy(*target);
  std::erase_if(delayedDestroys_,
                [this](const auto& entry) { return !entry.first || entry.second <= time_.time; });
  DestroyPending();
  sceneLoader_->EndOfFrame();
  if (!nextScene_.empty()) SwitchScene();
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

    for (Component* component : components)
      if (!component->gameObject().IsBeingDestroyed())  // else it goes with its object
        RetireComponent(*component);
    for (GameObject* object : objects) RetireTree(*object);
    ForgetRetired();
    for (Component* component : components) {
      GameObject& owner = component->gameObject();
      if (!owner.IsBeingDestroyed()) {
        std::erase_if(owner.components_,
                      [&](const auto& owned) { return owned.get() == component; });
        owner.ComponentsChanged();
      }
    }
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
  component.retired_ = true;
  anyRetired_ = true;
}

// One pass over each list for everything retired together, so that tearing
// down a street costs as much as its components, not their square.
void World::ForgetRetired() {
  if (!std::exchange(anyRetired_, false)) return;
  const auto retired = [](const Component* component) { return component->retired_; };
  for (std::vector<Component*>* list : {&components_, &startQueue_, &updaters_, &lateUpdaters_})
    std::erase_if(*list, retired);
}

World::FoundOfType& World::FoundFor(const std::type_info& type) const {
  for (auto& [asked, found] : foundOfType_)
    if (asked == &type) return found;
  return foundOfType_.emplace_back(&type, FoundOfType()).second;
}

void World::CameToLife(const Component& component) {
  // An answer of none is forgotten by any component coming to life.
  for (auto& [asked, found] : foundOfType_)
    if (found.known && (found.serial == 0 || component.serial_ < found.serial)) found.known = false;
}

void World::Register(Component& component) {
  component.serial_ = nextSerial_++;
  components_.push_back(&component);
  if (components_.capacity() != updaters_.capacity()) MakeRoomForEveryComponent();
}

// The lists a frame fills hold at most every component there is: with room
// for all of them, a component that starts late (a pooled damage number, an
// orange popped from hiding) joins them without allocating; only a frame that
// makes components grows them.
void World::MakeRoomForEveryComponent() {
  const std::size_t room = components_.capacity();
  for (std::vector<Component*>* list :
       {&startQueue_, &startArrivals_, &startNextFrame_, &updaters_, &lateUpdaters_})
    list->reserve(room);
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
