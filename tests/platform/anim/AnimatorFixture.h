#pragma once
// A world with one fighter-like object: a root and a model child that carries
// an animator playing the test controller "anim/Brawler", an event recorder,
// and a journal of the state hooks entered and left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateHook.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf::test {

struct ReceivedEvent {
  std::string operation;
  float stateSeconds;  // how far into its clip the state was when the event arrived
  AnimationEvent copy;
};

class EventRecorder : public Component, public AnimationEventReceiver {
 public:
  EventRecorder(GameObject& owner, Animator& animator) : Component(owner), animator_(animator) {}
  void OnAnimationEvent(const AnimationEvent& event) override {
    const AnimatorStateInfo state = animator_.GetCurrentStateInfo();
    received.push_back({event.operation, state.normalizedTime * state.length, event});
  }
  std::vector<std::string> Operations() const {
    std::vector<std::string> operations;
    for (const auto& event : received) operations.push_back(event.operation);
    return operations;
  }
  std::vector<ReceivedEvent> received;

 private:
  Animator& animator_;
};

// Writes "enter:<label>" and "exit:<label>" into the journal of the test.
class JournalHook : public StateHook {
 public:
  JournalHook(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override {
    journal_.push_back("enter:" + label_);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&) override {
    journal_.push_back("exit:" + label_);
  }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

class AnimatorFixture : public ::testing::Test {
 protected:
  AnimatorFixture() {
    Resources::SetContentRoot(KERBFIST_TEST_CONTENT_DIR);
    AnimationAssets::Unload();
    StateHooks::Register("Journal", [this](const HookFields& fields) {
      return std::make_unique<JournalHook>(journal, fields.GetString("label"));
    });
    controller = AnimationAssets::LoadController("anim/Brawler");
    root = &world.CreateObject("Fighter");
    model = &world.CreateObject("Model", &root->transform());
    animator = &model->AddComponent<Animator>(controller);
    events = &model->AddComponent<EventRecorder>(*animator);
  }
  ~AnimatorFixture() override {
    StateHooks::Register("Journal", nullptr);
    AnimationAssets::Unload();
    Resources::SetContentRoot(previousRoot_);
  }

  void Frame(float seconds = kFrame) { world.Frame(seconds); }
  std::shared_ptr<const AnimationClip> Clip(const char* name) {
    return AnimationAssets::LoadClip(std::string("anim/clips/") + name);
  }

  std::filesystem::path previousRoot_ = Resources::ContentRoot();
  std::vector<std::string> journal;  // declared before the world, which tears hooks down
  World world;
  std::shared_ptr<const AnimatorController> controller;
  GameObject* root = nullptr;
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  EventRecorder* events = nullptr;
};

}  // namespace kf::test
