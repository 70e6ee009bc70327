/*
 * Drives one Animator through the fixture's "anim/Brawler" controller and checks its states, clip
 * events, layers, clip overrides, root motion and error reports. A test sets parameters and then
 * runs frames: transitions are taken, hooks run and events fire inside World::Frame, not in the
 * setters. Hooks write to the shared journal and events land in the EventRecorder on the model.
 * The later tests cover what the animator keeps between frames, namely clips, parameter places and
 * receivers, and require each change to show as if nothing had been kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorFixture.h"
#include "platform/core/Log.h"

namespace kf::test {
namespace {

using ::testing::ElementsAre;

using AnimatorTest = AnimatorFixture;

// The enter hook of the default state runs in the first frame. A state answers to its bare name
// and to its name with the layer in front.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndRunsItsEnterHook) {
  Frame();
  EXPECT_TRUE(animator->IsName("Idle"));
  EXPECT_TRUE(animator->IsName("Base.Idle"));
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsTag("Calm"));
  EXPECT_THAT(journal, ElementsAre("enter:Idle"));
}

// A trigger reads as set until a transition uses it. The third frame would show a trigger left
// standing, as a second "enter:Attack" in the journal.
TEST_F(AnimatorTest, TriggerStartsItsStateAndIsConsumed) {
  Frame();
  animator->SetTrigger("Attack");
  EXPECT_TRUE(animator->GetBool("Attack"));
  Frame();
  EXPECT_TRUE(animator->IsName("Attack"));
  EXPECT_FALSE(animator->GetBool("Attack"));
  Frame();
  EXPECT_TRUE(animator->IsName("Attack")) << "a consumed trigger does not restart the state";
  EXPECT_THAT(journal, ElementsAre("enter:Idle", "exit:Idle", "enter:Attack"));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsItBeforeTheFrame) {
  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  Frame();
  EXPECT_TRUE(animator->IsName("Idle"));
}

// The punch lasts 0.5 s and the simulation 1 s, so the state has ended and gone back to idle by
// then; a single copy of each event shows that nothing fires twice.
TEST_F(AnimatorTest, ClipEventsFireOnceEachAtTheirTimesWithTheirArguments) {
  animator->SetTrigger("Attack");
  Simulate(world, 1.0f);
  ASSERT_THAT(events->Operations(), ElementsAre("PlaySFX", "ShowHitEffect", "Check4Hit"));
  const float authored[] = {0.1f, 0.2f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    // An event arrives in the first frame that reaches its time, so it may be late by less than
    // one frame but never early, apart from rounding.
    EXPECT_GE(events->received[i].stateSeconds, authored[i] - 1e-5f)
        << events->received[i].operation;
    EXPECT_LT(events->received[i].stateSeconds, authored[i] + kFrame)
        << events->received[i].operation;
  }
  EXPECT_EQ(events->received[0].copy.argumentKind, EventArgumentKind::String);
  EXPECT_EQ(events->received[0].copy.stringArgument, "Whoosh");
  EXPECT_EQ(events->received[1].copy.argumentKind, EventArgumentKind::Int);
  EXPECT_EQ(events->received[1].copy.floatArgument, 1.0f) << "a whole number reads as a float too";
}

// "Steps" loops over 1 s with a step at 0 s (argument 1) and at 0.5 s (argument 2).
TEST_F(AnimatorTest, LoopEventsFireOncePerPassAlsoWhenFramesLandExactlyOnThemOrWrap) {
  struct FrameCase {
    float seconds;
    std::vector<int> steps;
  };
  // Quarters are exact in binary, so these frames truly land on 0.5 and on the wrap. After the
  // first frame, a frame covers the time after its start up to and including its end: from 1.25 to
  // 2.25 it meets 1.5 (argument 2) and 2.0 (argument 1).
  const std::vector<FrameCase> frames = {
      {0.25f, {1}},     // the first frame of a state includes its start
      {0.25f, {2}},     // lands exactly on 0.5
      {0.25f, {}},      // leaves 0.5 without firing it again
      {0.25f, {1}},     // lands exactly on the wrap
      {0.25f, {}},      //
      {1.0f, {2, 1}},   // one whole pass from 1.25 to 2.25
      {0.75f, {2, 1}},  // across the wrap: 2.5 and 3.0
  };
  animator->Play("Loop");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    events->received.clear();
    Frame(frames[i].seconds);
    std::vector<int> steps;
    for (const auto& event : events->received) steps.push_back(event.copy.intArgument);
    EXPECT_EQ(steps, frames[i].steps) << "frame " << i;
  }
}

// Starts at the end of the clip, which is also the start of the next pass, so the step at 0 s
// counts there first. Going down it meets 0.5 (argument 2) and then 0.0 (argument 1), hence 1, 2,
// 1.
TEST_F(AnimatorTest, LoopPlayedBackwardsFiresEachEventOncePerPass) {
  animator->speed = -1;
  animator->Play("Loop", 0, 1.0f);
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) Frame(0.25f);  // from 1.0 down to 0.0
  for (const auto& event : events->received) steps.push_back(event.copy.intArgument);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 1}));
}

TEST_F(AnimatorTest, ExitTimeReturnsToIdleRunningTheExitAndEnterHooks) {
  Frame();
  // Drops the "enter:Idle" of the first frame, so the journal holds only the round trip. The old
  // state's exit hook comes before the new state's enter hook.
  journal.clear();
  animator->SetTrigger("Attack");
  Simulate(world, 0.4f);
  EXPECT_TRUE(animator->IsName("Attack"));
  Simulate(world, 0.2f);  // the punch lasts 0.5 s
  EXPECT_TRUE(animator->IsName("Idle"));
  EXPECT_THAT(journal, ElementsAre("exit:Idle", "enter:Attack", "exit:Attack", "enter:Idle"));
}

// The two factors multiply: 2 * 0.5 = 1. The frame that takes the transition also advances the new
// state by its whole length, so 0.25 s of the 0.5 s punch gives 0.5.
TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTheStateRate) {
  animator->SetFloat("AttackSpeed", 2);
  animator->speed = 0.5f;
  animator->SetTrigger("Attack");
  Frame(0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().speed, 1.0f);
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveWhateverStatePlays) {
  animator->SetFloat("Speed", 1);
  Frame();
  Frame();
  // Makes sure the character has left the default state, so that "Die" is taken from a state other
  // than idle.
  ASSERT_TRUE(animator->IsName("Walk"));
  animator->SetTrigger("Die");
  Frame();
  EXPECT_TRUE(animator->IsName("Dead"));
}

// "Stunned" stays true throughout, so the transition's condition holds in every frame. If it were
// allowed to restart its own state, the journal would fill with exits and enters and the clip
// would never get past its start.
TEST_F(AnimatorTest, AnyStateTransitionMayRefuseToRestartItsOwnState) {
  Frame();
  journal.clear();
  animator->SetBool("Stunned", true);
  Simulate(world, 0.5f);
  EXPECT_TRUE(animator->IsName("Stunned"));
  EXPECT_THAT(journal, ElementsAre("exit:Idle", "enter:Stunned"));
}

TEST_F(AnimatorTest, BoolAndFloatConditionsChooseTheState) {
  struct Step {
    const char* parameter;
    float value;  // a bool is set when above 0
    const char* expectedState;
  };
  // Values carry over from row to row. In the last row "Speed" is still 0.5 from the row before,
  // which is why lowering the guard ends in "Walk".
  const std::vector<Step> steps = {
      {"Speed", 0.5f, "Walk"}, {"Speed", 0.05f, "Idle"},
      {"Speed", 0.1f, "Idle"},                            // greater is strict
      {"Guard", 1, "Guard"},   {"Speed", 0.5f, "Guard"},  // the guard has no way to walk
      {"Guard", 0, "Walk"},                               // by way of the idle state
  };
  for (const Step& step : steps) {
    if (std::string(step.parameter) == "Guard")
      animator->SetBool(step.parameter, step.value > 0);
    else
      animator->SetFloat(step.parameter, step.value);
    Frame();
    Frame();  // one transition a frame: Guard to Idle to Walk takes two
    EXPECT_EQ(animator->currentStateName(), step.expectedState)
        << step.parameter << " = " << step.value;
  }
}

// The distance to the target shrinks by exp(-time / damping), whatever the frame length.
TEST_F(AnimatorTest, DampedFloatApproachesItsTargetAtAnyFrameRate) {
  // Starts again from 0 on each call, so the runs do not depend on one another, and returns the
  // value reached. On the way the value must rise with each step and stay below the target.
  const auto dampFor = [&](float seconds, float frame) {
    animator->SetFloat("Speed", 0);
    // Rounded, because the division may come out just under a whole number and a cast would lose a
    // frame.
    const int frames = static_cast<int>(std::lround(seconds / frame));
    float previous = 0;
    for (int i = 0; i < frames; ++i) {
      animator->SetFloat("Speed", 1, 0.1f, frame);
      EXPECT_GT(animator->GetFloat("Speed"), previous);
      EXPECT_LT(animator->GetFloat("Speed"), 1.0f);
      previous = animator->GetFloat("Speed");
    }
    return previous;
  };
  // After one damping time of 0.1 s the value is 1 - 1/e, about 0.632. Half a second in 15 long
  // steps or 60 short ones must agree, and a full second leaves exp(-10), about 0.00005, still to
  // go.
  EXPECT_NEAR(dampFor(0.1f, kFrame), 1 - std::exp(-1.0f), 1e-4);
  EXPECT_NEAR(dampFor(0.5f, 1 / 30.0f), dampFor(0.5f, 1 / 120.0f), 1e-4);
  EXPECT_GT(dampFor(1.0f, kFrame), 0.9999f);
  animator->SetFloat("Speed", 3, 0, kFrame);
  EXPECT_EQ(animator->GetFloat("Speed"), 3) << "no damping time sets the value at once";
}

// Weight 0 silences the layer's events without stopping its clip. Nothing was recorded in the
// first second, so the single "Grip" belongs to the second one.
TEST_F(AnimatorTest, LayerWeightIsReadableAndGatesTheLayersEvents) {
  const int carry = animator->GetLayerIndex("Carry");
  ASSERT_EQ(carry, 1);
  EXPECT_EQ(animator->GetLayerWeight(carry), 0);
  Simulate(world, 1.0f);
  EXPECT_TRUE(events->received.empty()) << "a layer of weight 0 fires no events";
  EXPECT_TRUE(animator->IsName("Carry", carry)) << "but keeps playing";

  animator->SetLayerWeight(carry, 1);
  EXPECT_EQ(animator->GetLayerWeight(carry), 1);
  Simulate(world, 1.0f);
  EXPECT_THAT(events->Operations(), ElementsAre("Grip"));
  // Weights above 1 are cut to 1.
  animator->SetLayerWeight(carry, 7);
  EXPECT_EQ(animator->GetLayerWeight(carry), 1);
}

// A slot is looked up from the top table downwards and ends at the controller's own clip, so `own`
// decides "Attack" while "Walk" still comes from `shared`.
TEST_F(AnimatorTest, OverrideTablesStackAndUnstackPerSlot) {
  auto shared = std::make_shared<ClipOverrides>(controller);
  shared->Set("Attack", Clip("Kick"));
  shared->Set("Walk", Clip("Steps"));
  auto own = std::make_shared<ClipOverrides>(controller);
  own->Set("Attack", Clip("Uppercut"));

  const Animator& view = *animator;
  EXPECT_EQ(view.GetClip("Attack"), Clip("Punch").get()) << "the controller's own clip";
  animator->PushOverrides(shared);
  EXPECT_EQ(view.GetClip("Attack"), Clip("Kick").get());
  animator->PushOverrides(own);
  EXPECT_EQ(view.GetClip("Attack"), Clip("Uppercut").get()) << "the top table wins";
  EXPECT_EQ(view.GetClip("Walk"), Clip("Steps").get())
      << "a slot the top leaves empty shows the one below";

  animator->SetTrigger("Attack");
  Frame();
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 0.6f)
      << "the state plays the resolved clip";

  // Tables are removed and replaced by identity, not by position.
  EXPECT_TRUE(animator->RemoveOverrides(*own));
  EXPECT_EQ(view.GetClip("Attack"), Clip("Kick").get());
  // The replacement is empty, so "Attack" falls through to the controller's punch. It takes the
  // place of `shared`, and the count stays at 1.
  auto replacement = std::make_shared<ClipOverrides>(controller);
  EXPECT_TRUE(animator->ReplaceOverrides(*shared, replacement));
  EXPECT_EQ(view.GetClip("Attack"), Clip("Punch").get());
  EXPECT_EQ(animator->overrideCount(), 1);
}

TEST_F(AnimatorTest, SetClipWritesIntoTheTopTableAboveEarlierAssignments) {
  animator->SetClip("Attack", Clip("Kick"));  // pushes this animator's own table
  auto further = std::make_shared<ClipOverrides>(controller);
  animator->PushOverrides(further);
  EXPECT_EQ(animator->GetClip("Attack"), Clip("Kick").get())
      << "earlier assignments stay in effect beneath";
  // Writes into the table that was pushed last, even though the caller made it: `further` itself
  // changes, and so would another animator holding the same table. No third table appears, so the
  // count stays at 2.
  animator->SetClip("Attack", Clip("Uppercut"));
  EXPECT_EQ(further->Get("Attack"), Clip("Uppercut").get());
  EXPECT_EQ(animator->overrideCount(), 2);
}

// The clip a state plays is kept from frame to frame; whichever way the clip
// in its slot changes while it plays, the state goes on with the new clip's
// length from the next frame.
TEST_F(AnimatorTest, AClipChangedWhileItsStatePlaysTakesOverAtTheNextFrame) {
  const auto kick = Clip("Kick");  // 0.8 s, the punch it stands in for lasts 0.5 s
  auto kicking = std::make_shared<ClipOverrides>(controller);
  kicking->Set("Attack", kick);
  struct Case {
    const char* how;
    // Before the attack starts, and while it plays.
    std::function<void(Animator&, std::shared_ptr<ClipOverrides>&)> before, change;
    float firstLength, thenLength;
  };
  const Case cases[] = {
      {"a slot filled in a table held", [&](Animator& a, auto& table) { a.PushOverrides(table); },
       [&](Animator&, auto& table) { table->Set("Attack", kick); }, 0.5f, 0.8f},
      {"a slot emptied in a table held",
       [&](Animator& a, auto& table) {
         table->Set("Attack", kick);
         a.PushOverrides(table);
       },
       [&](Animator&, auto& table) { table->Set("Attack", nullptr); }, 0.8f, 0.5f},
      {"set into the top table", [](Animator&, auto&) {},
       [&](Animator& a, auto&) { a.SetClip("Attack", kick); }, 0.5f, 0.8f},
      {"a table pushed", [&](Animator&, auto& table) { table->Set("Attack", kick); },
       [&](Animator& a, auto& table) { a.PushOverrides(table); }, 0.5f, 0.8f},
      {"a table taken away",
       [&](Animator& a, auto& table) {
         table->Set("Attack", kick);
         a.PushOverrides(table);
       },
       [&](Animator& a, auto& table) { a.RemoveOverrides(*table); }, 0.8f, 0.5f},
      {"a table replaced", [&](Animator& a, auto& table) { a.PushOverrides(table); },
       [&](Animator& a, auto& table) { a.ReplaceOverrides(*table, kicking); }, 0.5f, 0.8f},
  };
  for (const Case& c : cases) {
    // A new fighter for each case, because overrides and a running attack would carry over. The
    // recorder gives the punch's events a receiver.
    GameObject& fighter = world.CreateObject(c.how);
    Animator& attacker = fighter.AddComponent<Animator>(controller);
    fighter.AddComponent<EventRecorder>(attacker);
    auto table = std::make_shared<ClipOverrides>(controller);
    c.before(attacker, table);
    // Lets the animator settle in its default state, so that the next frame's 0.1 s belongs to the
    // attack alone.
    Frame();
    attacker.SetTrigger("Attack");
    Frame(0.1f);
    c.change(attacker, table);
    Frame(0.2f);
    ASSERT_TRUE(attacker.IsName("Attack")) << c.how;
    // The share already played is kept and only the rate changes. From punch to kick that is 0.1 /
    // 0.5 + 0.2 / 0.8 = 0.45; from kick to punch it is 0.1 / 0.8 + 0.2 / 0.5 = 0.525.
    EXPECT_FLOAT_EQ(attacker.GetCurrentStateInfo().normalizedTime,
                    0.1f / c.firstLength + 0.2f / c.thenLength)
        << c.how;
    world.Destroy(fighter);
  }
}

// Two frames of 0.25 s at 2 m per second make 1 m, along +z when facing forward and along -z when
// turned by 180 degrees. Only the child that carries the animator moves.
TEST_F(AnimatorTest, RootMotionMovesTheModelChildAlongItsFacing) {
  struct Case {
    float yaw;
    float expectedZ;
  };
  // "Walk" moves 2 m forward per second.
  animator->SetFloat("Speed", 1);
  for (const Case& facing : {Case{0, 1.0f}, Case{180, -1.0f}}) {
    // Takes back the distance walked in the previous case; the walk itself goes on.
    model->transform().SetLocalPosition(vec3(0));
    model->transform().SetLocalEulerAngles(vec3(0, facing.yaw, 0));
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_NEAR(model->transform().localPosition().z, facing.expectedZ, 1e-4)
        << "yaw " << facing.yaw;
    EXPECT_NEAR(model->transform().localPosition().x, 0, 1e-4);
    EXPECT_EQ(root->transform().position(), vec3(0)) << "the fighter moves its root itself";
  }
}

// A repeated mistake is logged once, so a call made every frame does not flood the log. Setting a
// trigger as a bool is a mistake of its own, with its own message.
TEST_F(AnimatorTest, UnknownParameterIsReportedOncePerAnimator) {
  LogCapture log;
  animator->SetFloat("Sped", 1);
  animator->SetFloat("Sped", 2);
  animator->SetBool("Attack", true);
  EXPECT_THAT(
      log.Errors(),
      ElementsAre("[Animator] no parameter \"Sped\" in anim/Brawler on \"Model\"",
                  "[Animator] parameter \"Attack\" of anim/Brawler is a trigger, not a bool"));
}

// A name set every frame is found quickly, but only ever as itself: one of the
// same length and first and last letters is another name.
TEST_F(AnimatorTest, AParameterIsFoundByItsWholeNameEveryTime) {
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    animator->SetFloat("Speed", 1);
    // Shares its length, first letter and last letter with "Speed". If the two were confused, the
    // 5 would show up in "Speed" below.
    animator->SetFloat("Shred", 5);
    animator->SetFloat("AttackSpeed", 2);
  }
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);
  EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 2);
  EXPECT_THAT(log.Errors(),
              ElementsAre("[Animator] no parameter \"Shred\" in anim/Brawler on \"Model\""));
}

// A fighter keeps the places of the parameters it sets every frame; given
// another controller, its animator finds them again there.
TEST_F(AnimatorTest, AKeptParameterIsFoundAgainInANewController) {
  // Keeps the parameter's place after the first use, so later calls can skip the search by name.
  // That place holds for one controller only.
  AnimatorFloat speed("Speed");
  animator->SetFloat(speed, 1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);

  auto other = std::make_shared<AnimatorController>();
  other->path = "anim/Other";
  // Built by hand, so `parameterIndex` has to match the order of `parameters`. "Speed" is now
  // second; a place kept from the old controller could put the 3 into "Reach", which must keep its
  // default of 7.
  other->parameters = {{"Reach", ParameterType::Float, 7}, {"Speed", ParameterType::Float}};
  other->parameterIndex = {{"Reach", 0}, {"Speed", 1}};
  animator->SetController(other);
  animator->SetFloat(speed, 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("Reach"), 7) << "the parameter in Speed's old place";

  LogCapture log;
  // A kept parameter that does not exist is also reported once, not on each use.
  AnimatorFloat missing("Sped");
  animator->SetFloat(missing, 1);
  animator->SetFloat(missing, 2);
  EXPECT_THAT(log.Errors(),
              ElementsAre("[Animator] no parameter \"Sped\" in anim/Other on \"Model\""));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
  // The frame after this lets the removal take effect before the log is captured. The fixture's
  // `events` pointer must not be used from here on.
  world.Destroy(*events);
  Frame();
  LogCapture log;
  for (int attack = 0; attack < 2; ++attack) {
    animator->SetTrigger("Attack");
    Simulate(world, 1.0f);
  }
  // Each operation once, however often the clip plays.
  EXPECT_THAT(
      log.Errors(),
      ElementsAre(
          "[Animator] event \"PlaySFX\" of anim/clips/Punch on \"Model\" has no receiver",
          "[Animator] event \"ShowHitEffect\" of anim/clips/Punch on \"Model\" has no receiver",
          "[Animator] event \"Check4Hit\" of anim/clips/Punch on \"Model\" has no receiver"));
}

// The animator keeps which of the model's components hear its clip events;
// each way the components change shows at the next event, as if looked up afresh.
class RecorderMaker : public Component, public AnimationEventReceiver {
 public:
  RecorderMaker(GameObject& owner, Animator& animator) : Component(owner), animator_(animator) {}
  // Adds a recorder while an event is being handed out. The new recorder is expected to hear the
  // whole attack, so the event that created it must still reach it.
  void OnAnimationEvent(const AnimationEvent&) override {
    if (!made_) gameObject().AddComponent<EventRecorder>(animator_);
    made_ = true;
  }

 private:
  Animator& animator_;
  // Keeps the three events of one attack from making three recorders.
  bool made_ = false;
};

// One way of changing the receivers between two attacks, with what the second attack should reach.
// `first` is the fixture's recorder and `second` the one the test adds.
struct ReceiverChange {
  const char* name;
  void (*make)(World& world, GameObject& model, Animator& animator, EventRecorder& first,
               EventRecorder& second);
  bool firstHears;
  int othersHearing;  // of the other recorders on the model, each hearing every event
};
const ReceiverChange kReceiverChanges[] = {
    {"AnotherReceiverAdded",
     [](World&, GameObject& model, Animator& animator, EventRecorder&, EventRecorder&) {
       // Joins `second`, so two others hear.
       model.AddComponent<EventRecorder>(animator);
     },
     true, 2},
    {"AReceiverMadeByAnEvent",
     [](World&, GameObject& model, Animator& animator, EventRecorder&, EventRecorder&) {
       // The maker is not a recorder and is not counted; the two are `second` and the recorder it
       // makes.
       model.AddComponent<RecorderMaker>(animator);
     },
     true, 2},
    {"TheSecondReceiverTakenOff",
     [](World& world, GameObject&, Animator&, EventRecorder&, EventRecorder& second) {
       world.Destroy(second);
       // Completes the removal, so that the second attack starts without the component.
       world.Frame(kFrame);
     },
     true, 0},
    {"TheSecondReceiverTakenOffAndAnotherKindAddedInItsPlace",
     [](World& world, GameObject& model, Animator& animator, EventRecorder&,
        EventRecorder& second) {
       world.Destroy(second);
       // The old receiver is gone before the new one arrives, so the number of components is the
       // same as before and a check on the count alone would miss the change.
       world.Frame(kFrame);
       model.AddComponent<RecorderMaker>(animator);  // the recorder it makes hears
     },
     true, 1},
    {"TheFirstReceiverSwitchedOff",
     [](World&, GameObject&, Animator&, EventRecorder& first, EventRecorder&) {
       // Still on the model, but a disabled receiver hears nothing.
       first.SetEnabled(false);
     },
     false, 1},
    {"TheFirstReceiverSwitchedOffAndOn",
     [](World& world, GameObject&, Animator&, EventRecorder& first, EventRecorder&) {
       first.SetEnabled(false);
       // One frame passes while it is off, so the animator meets both changes and not just their
       // sum.
       world.Frame(kFrame);
       first.SetEnabled(true);
     },
     true, 1},
};

class ClipEventReceivers : public AnimatorFixture,
                           public ::testing::WithParamInterface<ReceiverChange> {};

TEST_P(ClipEventReceivers, FollowTheModelsComponents) {
  EventRecorder& second = model->AddComponent<EventRecorder>(*animator);
  animator->SetTrigger("Attack");
  // The first attack makes the animator look up its receivers. Without it the change below would
  // come before anything was kept, and the test would prove little.
  Simulate(world, 1.0f);
  ASSERT_EQ(second.received.size(), 3u);
  events->received.clear();
  second.received.clear();
  // After this `second` may have been destroyed, so the recorders are found again through the
  // model's components and not through the reference.
  GetParam().make(world, *model, *animator, *events, second);
  animator->SetTrigger("Attack");
  Simulate(world, 1.0f);

  const std::vector<std::string> attack = {"PlaySFX", "ShowHitEffect", "Check4Hit"};
  EXPECT_EQ(events->Operations(), GetParam().firstHears ? attack : std::vector<std::string>{});
  int othersHearing = 0;
  for (const auto& component : model->components())
    if (auto* other = dynamic_cast<EventRecorder*>(component.get()); other && other != events) {
      // Being reached is not enough: each recorder must have the whole attack, in order and
      // without doubles.
      EXPECT_EQ(other->Operations(), attack);
      ++othersHearing;
    }
  EXPECT_EQ(othersHearing, GetParam().othersHearing);
}

INSTANTIATE_TEST_SUITE_P(Changes, ClipEventReceivers, ::testing::ValuesIn(kReceiverChanges),
                         [](const ::testing::TestParamInfo<ReceiverChange>& param) {
                           // The rows' names become part of the test names, where GoogleTest
                           // accepts only letters, digits and underscores; that is why they are
                           // written without spaces.
                           return std::string(param.param.name);
                         });

// Both animators write to the same journal, so the single "enter:Idle" shows that the disabled one
// ran no hook, although it already names "Idle" as its state. The trigger set while it was off is
// kept and used in the first frame after it is enabled.
TEST_F(AnimatorTest, AnimatorsAdvanceInCreationOrderAndStopWhenDisabled) {
  GameObject& second = world.CreateObject("Second");
  Animator& other = second.AddComponent<Animator>(controller);
  other.SetEnabled(false);
  other.SetTrigger("Attack");
  animator->SetTrigger("Attack");
  Frame();
  EXPECT_THAT(journal, ElementsAre("enter:Idle", "exit:Idle", "enter:Attack"));
  EXPECT_TRUE(other.IsName("Idle"));
  other.SetEnabled(true);
  Frame();
  EXPECT_TRUE(other.IsName("Attack"));
}

}  // namespace
}  // namespace kf::test
