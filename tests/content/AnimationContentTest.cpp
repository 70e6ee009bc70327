// The fighter's animation content: the shared controller, the clip library, the
// effect templates and the test street load cleanly, fit the names the fighter
// code uses, and the controller walks the fighter through its states as the
// fighter logic expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateHook.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = KERBFIST_CONTENT_DIR;

// The six hooks the fighter code provides for the controller's states.
const char* const kHookTypes[] = {"ChangeState",     "JumpState",     "KnockDownState",
                                  "StateMachineScr", "PoweringUpScr", "UltimateSrc"};

// Gives file names without their extension. Only the folder itself is read, not its subfolders,
// and the sort is there because directory iteration has no fixed order.
std::vector<std::string> ClipLibrary() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kContent / "anim/clips"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every clip name written anywhere in the move data: the "_animation" of each
// animation record and the clip fields of each grab move.
void CollectClipNames(const nlohmann::json& node, std::set<std::string>& names) {
  // These keys count only when they hold a string. An attack set keeps an object under "Attack",
  // for example, and the walk goes down into it to find the "_animation" there instead of taking
  // the key itself.
  static const std::set<std::string> grabClipFields = {
      "Attack",   "AttackIdle",   "AttackRelease",  "AttackKO",
      "Reaction", "ReactionIdle", "ReactionRelease"};
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (value.is_string() && (key == "_animation" || grabClipFields.count(key)))
        names.insert(value.get<std::string>());
      else
        CollectClipNames(value, names);
    }
  } else if (node.is_array()) {
    for (const auto& element : node) CollectClipNames(element, names);
  }
}

// Walks content/moves with its subfolders. The set folds together a clip that several moves share,
// so a missing one is reported once.
std::set<std::string> ClipNamesOfTheMoveData() {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "moves")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    // With exceptions turned off a malformed file gives a discarded value. It fails the check
    // below with its path, and since it is neither object nor array the walk adds nothing from it
    // and goes on to the next file.
    const auto document = nlohmann::json::parse(file, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << entry.path();
    CollectClipNames(document, names);
  }
  return names;
}

class AnimationContentTest : public ::testing::Test {
 protected:
  // Unloading first makes each test read the files again. An asset kept from an earlier test would
  // load without repeating the errors its file caused.
  AnimationContentTest() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    AnimationAssets::Unload();
  }
  ~AnimationContentTest() override { AnimationAssets::Unload(); }
};

TEST_F(AnimationContentTest, ControllerAndEveryClipLoadWithoutAnError) {
  // The capture has to exist before the first load, as it can only hold lines logged while it
  // lives.
  LogCapture log;
  EXPECT_TRUE(AnimationAssets::LoadController("anim/Fighter"));
  const auto clips = ClipLibrary();
  EXPECT_FALSE(clips.empty());
  for (const std::string& name : clips)
    EXPECT_TRUE(AnimationAssets::LoadClip("anim/clips/" + name)) << name;
  // Checked apart from the load results, because a loader may report a problem and still return an
  // asset. Comparing with an empty list makes a failure print the lines themselves.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(AnimationContentTest, ControllerOffersTheParametersSlotsAndLayersTheFighterDrives) {
  const auto controller = AnimationAssets::LoadController("anim/Fighter");
  ASSERT_TRUE(controller);
  struct Expected {
    const char* name;
    ParameterType type;
  };
  // The type matters as much as the name: a Bool holds its value until it is set again, while a
  // Trigger is used up by the transition it starts.
  const Expected parameters[] = {
      {"Speed", ParameterType::Float},         {"GroundDist", ParameterType::Float},
      {"IdleSpeed", ParameterType::Float},     {"WalkSpeed", ParameterType::Float},
      {"AttackSpeed", ParameterType::Float},   {"ReactionSpeed", ParameterType::Float},
      {"DieSpeed", ParameterType::Float},      {"LiftSpeed", ParameterType::Float},
      {"PickHand", ParameterType::Float},      {"IdleMirror", ParameterType::Bool},
      {"WalkMirror", ParameterType::Bool},     {"AttackMirror", ParameterType::Bool},
      {"ReactionMirror", ParameterType::Bool}, {"DieMirror", ParameterType::Bool},
      {"LiftMirror", ParameterType::Bool},     {"PowerUpMirror", ParameterType::Bool},
      {"Jump", ParameterType::Bool},           {"Col2Ground", ParameterType::Bool},
      {"JumpAttacking", ParameterType::Bool},  {"KnockingDown", ParameterType::Bool},
      {"StandUp", ParameterType::Bool},        {"Death", ParameterType::Bool},
      {"Defence", ParameterType::Bool},        {"Grab", ParameterType::Bool},
      {"Attack", ParameterType::Trigger},      {"Reaction", ParameterType::Trigger},
      {"Die", ParameterType::Trigger},         {"Lift", ParameterType::Trigger},
      {"PickUp", ParameterType::Trigger},      {"KnockDown", ParameterType::Trigger},
      {"PowerUp", ParameterType::Trigger},     {"Throw", ParameterType::Trigger},
  };
  for (const Expected& expected : parameters) {
    // A missing name gives a negative index, so the assertion has to stop the test before the
    // index reaches the parameter list.
    const int index = controller->FindParameter(expected.name);
    ASSERT_GE(index, 0) << expected.name;
    EXPECT_EQ(controller->parameters[index].type, expected.type) << expected.name;
  }
  for (const char* slot :
       {"Idle", "Walk", "Attack", "Reaction", "Die", "Lift", "LiftLayer", "GrabIdle"}) {
    const int index = controller->FindSlot(slot);
    ASSERT_GE(index, 0) << slot;
    // A slot needs a default clip so that a state using it has something to play before a move
    // puts its own clip there.
    EXPECT_TRUE(controller->slotDefaults[index]) << slot << " has no clip of its own";
  }
  // Asserted, not merely expected, since the lines below index the second layer.
  ASSERT_EQ(controller->layers.size(), 2u);
  EXPECT_EQ(controller->layers[1].name, "Carry");
  // At weight 0 the layer adds nothing to the pose until code raises it.
  EXPECT_EQ(controller->layers[1].defaultWeight, 0.0f);
  const AnimatorState& carry = controller->layers[1].states[controller->layers[1].defaultState];
  EXPECT_EQ(carry.slot, controller->FindSlot("LiftLayer"));
}

TEST_F(AnimationContentTest, StatesCarryTheHooksTheFighterExpects) {
  const auto controller = AnimationAssets::LoadController("anim/Fighter");
  ASSERT_TRUE(controller);
  const AnimatorLayer& base = controller->layers[0];
  // An unknown state gives an empty list, so a renamed state shows up as a failed comparison and
  // not as an index out of range.
  const auto hooksOf = [&](const char* state) {
    std::vector<std::string> types;
    const int index = base.FindState(state);
    if (index >= 0)
      for (const StateHookUse& use : base.states[index].hooks) types.push_back(use.type);
    return types;
  };
  using Types = std::vector<std::string>;
  EXPECT_EQ(hooksOf("Idle"), Types{"StateMachineScr"});
  EXPECT_EQ(hooksOf("Jump"), Types{"JumpState"});
  EXPECT_EQ(hooksOf("Lying"), Types{"KnockDownState"});
  EXPECT_EQ(hooksOf("PowerUp"), Types{"PoweringUpScr"});
  EXPECT_EQ(hooksOf("Ultimate"), Types{"UltimateSrc"});
  // The checks above name five states; this pass covers every state of the base layer, so a hook
  // added to another one is held to the same list.
  for (const AnimatorState& state : base.states)
    for (const StateHookUse& use : state.hooks) {
      EXPECT_NE(std::find(std::begin(kHookTypes), std::end(kHookTypes), use.type),
                std::end(kHookTypes))
          << state.name << " names a hook the fighter does not have: " << use.type;
      if (use.type == "ChangeState") {
        // The default of -1 lies outside 0 to 15, so a hook that leaves the field out fails the
        // range check too.
        const int fighterState = use.fields.GetInt("_animStates", -1);
        EXPECT_TRUE(fighterState >= 0 && fighterState <= 15) << state.name;
        EXPECT_TRUE(use.fields.Has("_checkGrabCondition")) << state.name;
      }
    }
}

TEST_F(AnimationContentTest, EveryClipTheMoveDataNamesHasAClipFile) {
  const auto library = ClipLibrary();
  const std::set<std::string> available(library.begin(), library.end());
  // The check runs one way only: a name in the moves without a file fails, while a clip file that
  // no move names passes.
  const std::set<std::string> named = ClipNamesOfTheMoveData();
  EXPECT_FALSE(named.empty());
  for (const std::string& name : named)
    EXPECT_TRUE(available.count(name)) << "content/anim/clips/" << name << ".json is missing";
}

TEST_F(AnimationContentTest, ClipEventsAreTheFighterEventsWithFittingArguments) {
  // Each event must fall into one of three groups: no argument, a height, or a sound name. An
  // operation outside them fails at the end of the chain, so a new fighter event has to be added
  // here as well.
  const std::set<std::string> withoutArgument = {
      "AddForce",  "AttackLock",         "ToIdle",
      "Check4Hit", "PickWeapon",         "ThrowWeapon",
      "GrabHit",   "GrabReaction",       "Lifting",
      "Lifted",    "LiftThrowed",        "FireGun",
      "Drop",      "ShowDustEffectLand", "ShowDustEffectJump"};
  const std::set<std::string> withHeight = {"ShowHitEffect", "ShowDefendEffect"};
  const std::set<std::string> sounds = {"Pick", "NormalHit", "HeavyHit", "DefendHit",
                                        "Drop", "Whoosh",    "GunShot",  "BossDeath"};
  const std::set<std::string> voices = {"Hurt",        "Land",       "Jump",    "PowerUp",
                                        "PlayerDeath", "EnemyDeath", "EnemyKO", "PlayerKO"};
  for (const std::string& name : ClipLibrary()) {
    const auto clip = AnimationAssets::LoadClip("anim/clips/" + name);
    ASSERT_TRUE(clip) << name;
    for (const AnimationEvent& event : clip->events) {
      // Names the clip, time and operation, because one clip can hold many events and a bare
      // failure would not tell which one is meant.
      const std::string where =
          name + " at " + std::to_string(event.time) + " s: " + event.operation;
      if (withoutArgument.count(event.operation)) {
        EXPECT_EQ(event.argumentKind, EventArgumentKind::None) << where;
      } else if (withHeight.count(event.operation)) {
        EXPECT_TRUE(event.argumentKind == EventArgumentKind::Float ||
                    event.argumentKind == EventArgumentKind::Int)
            << where;
      } else if (event.operation == "PlaySFX" || event.operation == "PlaySFXPrefix") {
        // The two operations draw on separate lists: "Jump" is valid for PlaySFXPrefix but fails
        // for PlaySFX, and "Whoosh" the other way round.
        const auto& known = event.operation == "PlaySFX" ? sounds : voices;
        EXPECT_EQ(event.argumentKind, EventArgumentKind::String) << where;
        EXPECT_TRUE(known.count(event.stringArgument))
            << where << " plays an unknown sound " << event.stringArgument;
      } else {
        ADD_FAILURE() << where << " is not an event of the fighter";
      }
    }
  }
}

TEST_F(AnimationContentTest, EffectTemplatesAndTheTestStreetBuild) {
  // Component types must be registered before a template that uses them is built.
  RegisterEngineComponents();
  LogCapture log;
  World world;
  for (const char* path : {"Shadow", "HitEffect", "DefendEffect", "DustEffectJump",
                           "DustEffectLand", "PowerUpEffect", "streets/TestStreet"}) {
    ASSERT_TRUE(Resources::Load(path)) << path;
    const GameObject* built = Instantiate(world, path);
    ASSERT_TRUE(built) << path;
    // An instance is named after the last part of its path: "streets/TestStreet" builds an object
    // called "TestStreet".
    EXPECT_EQ(built->name, fs::path(path).filename().string());
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(AnimationContentTest, TestStreetHasGroundAtZeroWallsAtTheBandAndARaisedPlatform) {
  RegisterEngineComponents();
  World world;
  ASSERT_TRUE(Instantiate(world, "streets/TestStreet"));
  test::Frames(world, 1);
  const LayerMask environment = LayerMask::GetMask({"Environment"});
  struct Ray {
    vec3 origin, direction;
    vec3 expectedPoint;
  };
  const vec3 down(0, -1, 0);
  // Four rays drop from height 5: three meet the ground at 0, near both ends and in the middle,
  // and the one at z 23 stops at 1.5 on the platform. The two level rays start at height 1 and
  // meet the walls at x -3 and 3.
  const Ray rays[] = {
      {{0, 5, 0}, down, {0, 0, 0}},           {{2.5f, 5, -19}, down, {2.5f, 0, -19}},
      {{-2.5f, 5, 39}, down, {-2.5f, 0, 39}}, {{0, 5, 23}, down, {0, 1.5f, 23}},
      {{0, 1, 0}, {-1, 0, 0}, {-3, 1, 0}},    {{0, 1, 0}, {1, 0, 0}, {3, 1, 0}},
  };
  for (const Ray& ray : rays) {
    RaycastHit hit;
    // The mask limits the ray to the Environment layer, and a reach of 10 is ample, as the longest
    // expected distance is 5.
    ASSERT_TRUE(world.physics().Raycast(ray.origin, ray.direction, 10, environment, hit))
        << ray.origin.x << " " << ray.origin.y << " " << ray.origin.z;
    EXPECT_NEAR(glm::distance(hit.point, ray.expectedPoint), 0.0f, 1e-4f)
        << hit.point.x << " " << hit.point.y << " " << hit.point.z;
  }
}

// ---- the controller at work, with stand-ins for the fighter's hooks ----------

// Records each hook entered, and left for the two hooks that act on leaving.
// The stand-ins of JumpState and of the power-up's end do to the animator what
// the fighter would: the jump clears "Jump" and "Col2Ground", the power-up's
// end starts the ultimate with "Attack".
class StandInHook : public StateHook {
 public:
  // Keeps a reference to the journal, which therefore has to outlive the hook. A fighterState of
  // -1 means the hook's fields gave no "_animStates".
  StandInHook(std::vector<std::string>& journal, std::string type, int fighterState)
      : journal_(journal), type_(std::move(type)), fighterState_(fighterState) {}
  void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
    journal_.push_back("enter " + Label());
    if (type_ == "JumpState") {
      animator.SetBool("Jump", false);
      animator.SetBool("Col2Ground", false);
    }
  }
  void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
    if (type_ != "PoweringUpScr" && type_ != "UltimateSrc") return;
    // Written before the trigger is set, so the journal shows the power-up's exit ahead of the
    // ultimate's entry that the trigger brings about.
    journal_.push_back("exit " + Label());
    if (type_ == "PoweringUpScr") animator.SetTrigger("Attack");
  }

 private:
  // Adds the number only when there is one: "ChangeState 12" for the guard, plain "JumpState" for
  // the jump.
  std::string Label() const {
    return fighterState_ >= 0 ? type_ + " " + std::to_string(fighterState_) : type_;
  }
  std::vector<std::string>& journal_;
  std::string type_;
  int fighterState_;
};

// Takes the events of the playing clips and drops them, so the controller can run without a
// fighter on the model.
class SilentEvents : public Component, public AnimationEventReceiver {
 public:
  using Component::Component;
  void OnAnimationEvent(const AnimationEvent&) override {}
};

// The shared controller with its hooks renamed to this test's stand-ins, so the
// fighter's own hook types stay as the fighter code registered them.
class FighterControllerTest : public AnimationContentTest {
 protected:
  static std::string StandInName(const std::string& type) { return "AnimationContentTest." + type; }

  FighterControllerTest() {
    auto text = Resources::ReadText("anim/Fighter");
    EXPECT_TRUE(text);
    for (const char* type : kHookTypes) {
      // The match is on plain text, so the controller file must write the pair exactly like this,
      // with one space after the colon. A hook spaced differently would keep its real type and
      // never reach the journal.
      const std::string authored = std::string("\"type\": \"") + type + "\"";
      const std::string renamed = "\"type\": \"" + StandInName(type) + "\"";
      // Searching again from the same place is enough to end the loop: the renamed text has the
      // prefix between the quote and the type, so it no longer matches.
      for (auto at = text->find(authored); at != std::string::npos; at = text->find(authored, at))
        text->replace(at, authored.size(), renamed);
      // The factory captures this fixture and has to be registered before the controller is used.
      // The name it captures points into the constant table above, so it stays valid.
      StateHooks::Register(StandInName(type), [this, type](const HookFields& fields) {
        return std::make_unique<StandInHook>(journal, type, fields.GetInt("_animStates", -1));
      });
    }
    // Parses the altered text directly, since loading by path would read the file with the
    // original hook names.
    auto controller = AnimationAssets::ParseController(*text, "anim/Fighter");
    EXPECT_TRUE(controller);
    GameObject& root = world.CreateObject("Fighter");
    GameObject& model = world.CreateObject("Model", &root.transform());
    animator = &model.AddComponent<Animator>(controller);
    model.AddComponent<SilentEvents>();
    // Lets the animator settle in its first state, then drops what that recorded, so each test's
    // journal begins with its own first transition.
    Seconds(0.1f);
    journal.clear();
  }
  ~FighterControllerTest() override {
    for (const char* type : kHookTypes) StateHooks::Register(StandInName(type), nullptr);
  }

  void Seconds(float seconds) { test::Simulate(world, seconds); }
  std::string State() const { return std::string(animator->currentStateName()); }

  // Declared ahead of the other members, so it already listens when the constructor body parses
  // the controller.
  LogCapture log;
  std::vector<std::string> journal;  // before the world, which tears the hooks down
  World world;
  Animator* animator = nullptr;
};

TEST_F(FighterControllerTest, PowerUpLeadsIntoTheUltimateAndBackToIdle) {
  animator->SetTrigger("PowerUp");
  Seconds(0.1f);
  EXPECT_EQ(State(), "PowerUp");
  Seconds(1.2f);  // the power-up clip ends and its end starts the ultimate move
  EXPECT_EQ(State(), "Ultimate");
  EXPECT_FALSE(animator->GetBool("Attack"))
      << "the ultimate's trigger must not start it a second time";
  Seconds(1.6f);
  EXPECT_EQ(State(), "Idle");
  // The order shows the hand-over: leaving the power-up sets "Attack", which starts the ultimate,
  // and only the end of the ultimate enters Idle with its StateMachineScr.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter PoweringUpScr", "exit PoweringUpScr",
                                               "enter UltimateSrc", "exit UltimateSrc",
                                               "enter StateMachineScr"}));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(FighterControllerTest, JumpRisesFallsAndLandsIntoIdle) {
  animator->SetBool("Jump", true);
  Seconds(0.1f);
  EXPECT_EQ(State(), "Jump");
  Seconds(0.5f);
  EXPECT_EQ(State(), "Fall");
  animator->SetBool("Col2Ground", true);  // the landing contact
  Seconds(0.1f);
  EXPECT_EQ(State(), "Land");
  Seconds(0.3f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(journal, (std::vector<std::string>{"enter JumpState", "enter ChangeState 0",
                                               "enter StateMachineScr"}));
}

TEST_F(FighterControllerTest, JumpAttackEndsOnLandingEvenWhileItsClipPlays) {
  animator->SetBool("Jump", true);
  Seconds(0.1f);
  animator->SetTrigger("Attack");
  animator->SetBool("JumpAttacking", true);
  Seconds(0.1f);
  EXPECT_EQ(State(), "JumpAttack");
  animator->SetBool("Col2Ground", true);
  // Both flags change with no time between them, as at a real landing, and the short step that
  // follows leaves the attack clip no time to run out by itself.
  animator->SetBool("JumpAttacking", false);
  Seconds(0.05f);
  EXPECT_EQ(State(), "Land");
}

TEST_F(FighterControllerTest, KnockDownFliesLiesAndStandsUp) {
  animator->SetBool("KnockingDown", true);
  animator->SetTrigger("KnockDown");
  Seconds(0.05f);
  EXPECT_EQ(State(), "KnockDownFly");
  // Clearing the contact keeps the fighter in flight: after another 0.5 s it is still flying, and
  // only the contact set below lets it lie down.
  animator->SetBool("Col2Ground", false);  // take-off
  Seconds(0.5f);
  EXPECT_EQ(State(), "KnockDownFly");
  animator->SetBool("Col2Ground", true);  // landing
  Seconds(0.1f);
  EXPECT_EQ(State(), "Lying");
  // Two seconds pass to show that lying does not end by itself; "StandUp" has to be set.
  Seconds(2);
  EXPECT_EQ(State(), "Lying");
  animator->SetBool("StandUp", true);
  Seconds(0.1f);
  EXPECT_EQ(State(), "StandUp");
  Seconds(0.8f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(journal, (std::vector<std::string>{"enter KnockDownState", "enter StateMachineScr"}));
}

TEST_F(FighterControllerTest, KnockDownFromTheGroundDoesNotLieBeforeTakingOff) {
  // The push lifts the body a few frames after the trigger; the flight waits for it.
  animator->SetTrigger("KnockDown");
  // "Col2Ground" is still set from standing, yet after 0.1 s the fighter has not lain down. The
  // wait is limited: in the next test, which also sets "KnockingDown", 0.5 s without a take-off
  // ends in Lying.
  Seconds(0.1f);
  EXPECT_EQ(State(), "KnockDownFly");
}

TEST_F(FighterControllerTest, GroundBlowOnALyingFighterReturnsToLyingOrToTheStandUp) {
  animator->SetBool("KnockingDown", true);
  animator->SetTrigger("KnockDown");
  Seconds(0.5f);
  ASSERT_EQ(State(), "Lying");
  animator->SetTrigger("Reaction");
  Seconds(0.1f);
  EXPECT_EQ(State(), "GroundReaction");
  Seconds(0.6f);
  EXPECT_EQ(State(), "Lying");
  // The second blow differs only in that "StandUp" is set while the reaction still plays. After
  // the same 0.6 s the fighter is then getting up and not lying again.
  animator->SetTrigger("Reaction");
  Seconds(0.1f);
  animator->SetBool("StandUp", true);  // the stand-up 0.2 s after a ground blow
  Seconds(0.6f);
  EXPECT_EQ(State(), "StandUp");
}

TEST_F(FighterControllerTest, GrabMovesReturnToTheGrabHoldUntilTheRelease) {
  // With "Grab" set, the end of an attack leads to GrabIdle and not to Idle. Idle's hook is
  // therefore not entered, which is why the journal stays empty below.
  animator->SetBool("Grab", true);
  animator->SetTrigger("Attack");
  Seconds(0.1f);
  EXPECT_EQ(State(), "Attack");
  Seconds(0.5f);
  EXPECT_EQ(State(), "GrabIdle");
  EXPECT_EQ(journal, std::vector<std::string>{}) << "the hold must not return the grabber to idle";
  animator->SetBool("Grab", false);
  Seconds(0.05f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(FighterControllerTest, GuardSetsTheDefenceStateAndLowersIntoIdle) {
  animator->SetBool("Defence", true);
  Seconds(0.1f);
  EXPECT_EQ(State(), "Guard");
  animator->SetBool("Defence", false);
  Seconds(0.05f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(journal, (std::vector<std::string>{"enter ChangeState 12", "enter StateMachineScr"}));
}

TEST_F(FighterControllerTest, PickUpPlaysTheClipOfTheHand) {
  struct Case {
    float hand;
    const char* state;
  };
  // The hand is set before the trigger, since it selects the state: -1 left, 0 both, 1 right. Each
  // case has to end in Idle, as the next one starts from there.
  for (const Case& pick : {Case{-1, "PickUpLeft"}, Case{0, "PickUpBoth"}, Case{1, "PickUpRight"}}) {
    animator->SetFloat("PickHand", pick.hand);
    animator->SetTrigger("PickUp");
    Seconds(0.1f);
    EXPECT_EQ(State(), pick.state);
    Seconds(1);
    EXPECT_EQ(State(), "Idle");
  }
}

TEST_F(FighterControllerTest, TheDeadStayDeadUntilARevive) {
  animator->SetTrigger("Die");
  animator->SetBool("Death", true);
  Seconds(0.1f);
  EXPECT_EQ(State(), "Dead");
  // No trigger is reset in between, so they pile up while the fighter is dead, and each pass also
  // tests those set before it.
  for (const char* trigger : {"Attack", "Reaction", "KnockDown", "PickUp", "Lift", "PowerUp"}) {
    animator->SetTrigger(trigger);
    Seconds(0.1f);
    EXPECT_EQ(State(), "Dead") << trigger;
  }
  animator->SetBool("Jump", true);
  animator->SetBool("Defence", true);
  Seconds(3);
  EXPECT_EQ(State(), "Dead");
  // A revive clears "Death" and the triggers.
  for (const char* trigger :
       {"Attack", "Reaction", "KnockDown", "PickUp", "Lift", "PowerUp", "Die"})
    animator->ResetTrigger(trigger);
  // No time is simulated between these calls, so their order does not matter. What counts is that
  // every leftover request is gone before the next step, or the revived fighter could go straight
  // into another move.
  animator->SetBool("Jump", false);
  animator->SetBool("Defence", false);
  animator->SetBool("Death", false);
  Seconds(0.1f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(FighterControllerTest, WalkingForwardAndBackFollowsSpeed) {
  struct Case {
    float speed;
    const char* state;
  };
  // The order is part of the test: -1 to 0.5 turns from walking back to walking forward without a
  // stop at 0, and 0.5 shows that less than full speed is enough to walk.
  for (const Case& walk : {Case{1, "Walk"}, Case{0, "Idle"}, Case{-1, "WalkBack"},
                           Case{0.5f, "Walk"}, Case{0, "Idle"}}) {
    animator->SetFloat("Speed", walk.speed);
    Seconds(0.05f);
    EXPECT_EQ(State(), walk.state) << walk.speed;
  }
}

TEST_F(FighterControllerTest, WalkingOffAnEdgeFallsAndLands) {
  animator->SetFloat("Speed", 1);
  Seconds(0.1f);
  // Losing the contact without "Jump" leads straight to Fall, and the landing then runs as it does
  // after a jump.
  animator->SetBool("Col2Ground", false);
  Seconds(0.05f);
  EXPECT_EQ(State(), "Fall");
  animator->SetBool("Col2Ground", true);
  Seconds(0.05f);
  EXPECT_EQ(State(), "Land");
}

}  // namespace
}  // namespace kf
