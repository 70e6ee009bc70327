#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// Writes every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  Recorder(GameObject& owner, std::vector<std::string>& journal, std::string label)
      : Component(owner), journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

class Marker : public Component {
 public:
  using Component::Component;
};

TEST(World, FrameRunsHooksInEngineOrderWithStartBeforeFirstUpdate) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& object = world.CreateObject("a");
  object.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

  journal.clear();
  Recorder& scheduled = object.AddComponent<Recorder>(journal, "b");
  journal.clear();
  scheduled.Invoke("Note", 0.0f, [&] { journal.push_back("invoke"); });
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                               "invoke", "a.LateUpdate", "b.LateUpdate"}));
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(World, ComponentAddedDuringUpdateStartsNextFrame) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& object = world.CreateObject("a");
  struct Spawner : Component {
    Spawner(GameObject& o, std::vector<std::string>& j) : Component(o), journal(j) {}
    void Update() override {
      if (!spawned) gameObject().AddComponent<Recorder>(journal, "late");
      spawned = true;
    }
    std::vector<std::string>& journal;
    bool spawned = false;
  };
  object.AddComponent<Spawner>(journal);
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Whatever order components start in, every frame updates them in creation order.
TEST(World, AComponentStartedLateStillUpdatesInCreationOrder) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& sleeper = world.CreateObject("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Recorder>(journal, "old");
  GameObject& awake = world.CreateObject("awake");
  awake.AddComponent<Recorder>(journal, "young");
  world.Frame(test::kFrame);

  sleeper.SetActive(true);
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"old.Start", "old.Update", "young.Update",
                                               "old.LateUpdate", "young.LateUpdate"}));

  // Destroyed in the middle, it leaves the others' order as it was.
  GameObject& last = world.CreateObject("last");
  last.AddComponent<Recorder>(journal, "last");
  world.Destroy(awake);
  world.Frame(test::kFrame);
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"old.Update", "last.Update", "old.LateUpdate",
                                               "last.LateUpdate"}));
}

// A Start that brings other components to life: those made after the starting
// one start in the same frame, in creation order; one made before it waits for
// the next frame.
TEST(World, AComponentBroughtToLifeByAStartStartsInCreationOrder) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  struct Waker : Component {
    Waker(GameObject& o, std::vector<std::string>& j) : Component(o), journal(j) {}
    void Start() override {
      gameObject().AddComponent<Recorder>(journal, "made");
      for (GameObject* object : wake) object->SetActive(true);
    }
    std::vector<GameObject*> wake;
    std::vector<std::string>& journal;
  };
  GameObject& older = world.CreateObject("older");
  older.SetActive(false);
  older.AddComponent<Recorder>(journal, "older");
  Waker& waker = world.CreateObject("waker").AddComponent<Waker>(journal);
  GameObject& later = world.CreateObject("later");
  later.SetActive(false);
  later.AddComponent<Recorder>(journal, "later");
  waker.wake = {&later, &older};

  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "made.Awake", "made.OnEnable", "later.Awake", "later.OnEnable",
                         "older.Awake", "older.OnEnable", "later.Start", "made.Start",
                         "later.Update", "made.Update", "later.LateUpdate", "made.LateUpdate"}));
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"older.Start", "older.Update", "later.Update", "made.Update",
                                      "older.LateUpdate", "later.LateUpdate", "made.LateUpdate"}));
}

// A frame visits only live components, yet one put away and brought back
// keeps its place in creation order: brought back by an older one's Update it
// runs in the same pass, by a younger one's it waits for the next frame, and
// put away and back within one Update it still runs once.
TEST(World, ComponentsPutAwayAndBroughtBackKeepTheirPlace) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  struct Switcher : Component {
    Switcher(GameObject& o, std::vector<std::string>& j) : Component(o), journal(j) {}
    void Update() override {
      journal.push_back("switch.Update");
      for (auto [object, active] : std::exchange(next, {})) object->SetActive(active);
    }
    std::vector<std::pair<GameObject*, bool>> next;
    std::vector<std::string>& journal;
  };
  GameObject& older = world.CreateObject("older");
  older.AddComponent<Recorder>(journal, "older");
  Switcher& switcher = world.CreateObject("switch").AddComponent<Switcher>(journal);
  GameObject& younger = world.CreateObject("younger");
  younger.AddComponent<Recorder>(journal, "younger");
  world.Frame(test::kFrame);

  older.SetActive(false);
  younger.SetActive(false);
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"switch.Update"}));

  switcher.next = {{&older, true}, {&younger, true}};
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"switch.Update", "older.OnEnable", "younger.OnEnable",
                                      "younger.Update", "older.LateUpdate", "younger.LateUpdate"}));

  switcher.next = {{&younger, false}, {&younger, true}};
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"older.Update", "switch.Update", "younger.OnDisable",
                                               "younger.OnEnable", "younger.Update",
                                               "older.LateUpdate", "younger.LateUpdate"}));
}

TEST(World, InactiveObjectWaitsForAwakeAndDeactivationDisables) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  parent.SetActive(false);
  child.AddComponent<Recorder>(journal, "c");
  world.Frame(test::kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
  journal.clear();
  world.Frame(test::kFrame);
  EXPECT_TRUE(journal.empty());
}

TEST(World, DestructionWaitsForTheEndOfTheFrameAndHandlesNoticeIt) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
  world.Frame(test::kFrame);
  Handle<GameObject> parentHandle = &parent;
  Handle<Recorder> recorderHandle = &recorder;

  journal.clear();
  world.Destroy(parent);
  EXPECT_TRUE(parentHandle);  // still there until the frame ends
  world.Frame(test::kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(recorderHandle);
  EXPECT_EQ(world.objectCount(), 0);

  // A new object in the recycled slot is not mistaken for the old one.
  GameObject& reborn = world.CreateObject("reborn");
  EXPECT_FALSE(parentHandle);
  EXPECT_TRUE(Handle<GameObject>(&reborn));
}

// A handle never given an object finds none, whether the world holds none,
// some, or only slots its destroyed objects left free.
TEST(World, AHandleNeverGivenAnObjectFindsNone) {
  World world;
  EXPECT_FALSE(Handle<GameObject>());
  GameObject& first = world.CreateObject("first");
  world.CreateObject("second");
  EXPECT_FALSE(Handle<GameObject>());
  EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
  world.Destroy(first);
  world.Frame(test::kFrame);
  EXPECT_FALSE(Handle<GameObject>());
}

TEST(World, DestroyingOneComponentKeepsTheObject) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& object = world.CreateObject("a");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
  object.AddComponent<Marker>();
  world.Destroy(recorder);
  world.Frame(test::kFrame);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(object.GetComponent<Marker>(), nullptr);
}

TEST(World, DelayedDestroyFollowsGameTime) {
  World world;
  GameObject& object = world.CreateObject("a");
  Handle<GameObject> handle = &object;
  world.Destroy(object, 0.5f);
  test::Simulate(world, 0.45f);
  EXPECT_TRUE(handle);
  test::Simulate(world, 0.1f);
  EXPECT_FALSE(handle);
}

TEST(World, FindObjectOfTypeSeesOnlyActiveObjects) {
  World world;
  GameObject& hidden = world.CreateObject("hidden");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  GameObject& shown = world.CreateObject("shown");
  Marker& marker = shown.AddComponent<Marker>();
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &marker);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
}

// The answer is the first live one in creation order however the street
// changed since the last question.
// An object answers the kind it was last asked for from memory: each answer
// below comes right after a change to what the object carries.
TEST(World, GetComponentFollowsComponentsComingAndGoing) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  GameObject& object = world.CreateObject("a");
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  Marker& first = object.AddComponent<Marker>();  // after an answer of none
  EXPECT_EQ(object.GetComponent<Marker>(), &first);
  Marker& second = object.AddComponent<Marker>();
  EXPECT_EQ(object.GetComponent<Marker>(), &first) << "the first of a kind is the one found";

  Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
  EXPECT_EQ(object.GetComponent<Recorder>(), &recorder);
  EXPECT_EQ(object.GetComponent<const Marker>(), &first);
  EXPECT_EQ(object.GetComponent<Component>(), &first) << "any kind above the one asked for counts";

  world.Destroy(first);
  world.Frame(test::kFrame);
  EXPECT_EQ(object.GetComponent<Marker>(), &second);
  world.Destroy(recorder);
  EXPECT_EQ(object.GetComponent<Recorder>(), &recorder) << "until the end of the frame";
  world.Frame(test::kFrame);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
}

TEST(World, FindObjectOfTypeFollowsComponentsComingAndGoing) {
  World world;
  GameObject& older = world.CreateObject("older");
  Marker& first = older.AddComponent<Marker>();
  older.SetActive(false);
  GameObject& younger = world.CreateObject("younger");
  Marker& second = younger.AddComponent<Marker>();
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &second);

  older.SetActive(true);  // an older one comes to life
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &first);
  first.SetEnabled(false);  // the one found goes to sleep
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &second);
  first.SetEnabled(true);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &first);

  world.Destroy(older);  // the one found is gone for good
  world.Frame(test::kFrame);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &second);
  younger.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  Marker& third = world.CreateObject("newest").AddComponent<Marker>();  // after an answer of none
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &third);
  younger.SetActive(true);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &second);
}

TEST(World, SceneChangeKeepsOnlySurvivors) {
  World world;
  int built = 0;
  world.RegisterScene("Level", [&](World& w) {
    ++built;
    w.CreateObject("street");
  });
  GameObject& manager = world.CreateObject("manager");
  world.DontDestroyOnLoad(manager);
  Handle<GameObject> managerHandle = &manager;
  Handle<GameObject> menuHandle = &world.CreateObject("menu");

  LogCapture log;
  EXPECT_FALSE(world.LoadScene("Nowhere"));
  EXPECT_TRUE(log.ContainsError("Nowhere"));
  EXPECT_TRUE(world.LoadScene("Level"));
  EXPECT_EQ(built, 0);  // at the end of the frame
  world.Frame(test::kFrame);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(world.activeScene(), "Level");
  EXPECT_TRUE(managerHandle);
  EXPECT_FALSE(menuHandle);
}

TEST(World, ApplicationPauseReachesLiveComponents) {
  std::vector<std::string> journal;  // outlives the world, which tells it of the tear-down
  World world;
  world.CreateObject("a").AddComponent<Recorder>(journal, "a");
  journal.clear();
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST(World, TimeScaleZeroStopsGameTimeButNotUnscaledTime) {
  World world;
  test::Simulate(world, 1.0f);
  world.time().timeScale = 0;
  test::Simulate(world, 1.0f);
  EXPECT_NEAR(world.time().time, 1.0, 1e-4);
  EXPECT_NEAR(world.time().unscaledTime, 2.0, 1e-4);
  EXPECT_NEAR(world.time().realtimeSinceStartup, 2.0, 1e-4);
  EXPECT_EQ(world.time().deltaTime, 0.0f);
  world.time().timeScale = 0.5f;
  world.Frame(0.1f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
}

}  // namespace
}  // namespace kf
