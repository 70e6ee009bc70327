/*
 * Checks how JSON templates become live object trees, and which errors are logged when a path, a
 * key or a component type is wrong. Resources::Load or Template::Parse gives a template, and
 * Instantiate builds its tree in a World, reads the components' fields and then wakes the active
 * ones. Two small components note what they find when they wake, which lets the tests judge that
 * order. The content root is shared state, so the fixture points it at the test content first and
 * puts the default back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

class TestBrawler : public Component {
 public:
  using Component::Component;
  // Differs from the 2.5 in the Fighter template, so a test can tell a value that was read from a
  // default that was kept.
  float _speed = 1;
  GameObject* _hand = nullptr;
  std::vector<std::string> _tags;
  bool handKnownAtAwake = false;
  bool sparkKnownAtAwake = false;

  // Runs before Awake. The keys asked for here are also the ones a misspelt key is matched with:
  // '_sped' is answered with '_speed'.
  void ReadFields(const Fields& fields) {
    fields.Read("_speed", _speed);
    // Gives an object of the tree being built, so that tree's objects must exist before fields are
    // read.
    _hand = fields.ObjectAt("_hand");
    fields.Read("_tags", _tags);
  }
  // Notes what is in place at this moment, since looking after Instantiate has returned could not
  // show whether it was there in time.
  void Awake() override {
    handKnownAtAwake = _hand != nullptr;
    sparkKnownAtAwake = transform().Find("HitSpark") != nullptr;
  }
};

class TestSpark : public Component {
 public:
  using Component::Component;
  float _life = 0;
  // A count instead of a flag, so that waking twice would show too.
  int awakes = 0;
  void ReadFields(const Fields& fields) { fields.Read("_life", _life); }
  void Awake() override { ++awakes; }
};

struct ResourcesTest : testing::Test {
  void SetUp() override {
    Resources::SetContentRoot(KERBFIST_TEST_CONTENT_DIR);
    RegisterComponent<TestBrawler>("TestBrawler");
    RegisterComponent<TestSpark>("TestSpark");
  }
  void TearDown() override { Resources::SetContentRoot(KERBFIST_DEFAULT_CONTENT_DIR_FOR_TESTS); }
  World world;
  LogCapture log;
};

TEST_F(ResourcesTest, PathsThatLeaveTheContentFolderAreRefusedWithAnErrorLine) {
  // The last path would stay inside the folder, yet its "." step is refused like the ".." ones. An
  // empty path is refused as well.
  for (const char* path :
       {"../outside", "templates/../../outside", "/etc/passwd", "", "templates/./Spark"}) {
    // Without this, the line from an earlier path would satisfy the check for the next one.
    log.Clear();
    EXPECT_EQ(Resources::ReadText(path), std::nullopt) << path;
    EXPECT_TRUE(log.ContainsError("refused resource path")) << path;
  }
  log.Clear();
  EXPECT_EQ(Resources::Load("templates/Missing"), nullptr);
  EXPECT_TRUE(log.ContainsError("templates/Missing"));
}

TEST_F(ResourcesTest, InstantiateBuildsTheTreeReadsFieldsThenWakesIt) {
  // The place given here wins over the template's own (1, 0, 2), which a build without a place
  // keeps.
  GameObject* fighter = Instantiate(world, "templates/Fighter", vec3(0, 0, 5), YawRotation(0));
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->name, "Fighter");
  EXPECT_EQ(fighter->layer(), Layers::NameToLayer("Enemy"));
  EXPECT_EQ(fighter->transform().position(), vec3(0, 0, 5));

  auto* body = fighter->GetComponent<TestBrawler>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->_speed, 2.5f);
  EXPECT_EQ(body->_tags, (std::vector<std::string>{"a", "b"}));
  ASSERT_NE(body->_hand, nullptr);
  EXPECT_EQ(body->_hand->name, "Hand_R");
  EXPECT_TRUE(body->handKnownAtAwake);
  EXPECT_TRUE(body->sparkKnownAtAwake);

  // The nested template is renamed and starts inactive: it waits for Awake.
  Transform* spark = fighter->transform().Find("HitSpark");
  ASSERT_NE(spark, nullptr);
  auto* sparkPart = spark->gameObject().GetComponent<TestSpark>();
  ASSERT_NE(sparkPart, nullptr);
  EXPECT_FLOAT_EQ(sparkPart->_life, 0.25f);
  // The field above was read although the object is inactive; Awake alone is held back, and
  // SetActive runs it within the call.
  EXPECT_EQ(sparkPart->awakes, 0);
  spark->gameObject().SetActive(true);
  EXPECT_EQ(sparkPart->awakes, 1);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, BadFieldsAreReportedWithFileAndFieldAndKeepDefaults) {
  // A component with no type at all fails the whole template, whereas an unknown type or a bad
  // value, as below, still lets the object be built.
  EXPECT_EQ(Resources::Load("templates/Broken"), nullptr);  // a component without a type
  EXPECT_TRUE(log.ContainsError("templates/Broken.json: field 'components[2].type'"));

  log.Clear();
  auto broken = Template::Parse(
      R"({ "components": [ { "type": "TestBrawler", "_speed": "fast" }, { "type": "NoSuchThing" } ] })",
      "inline.json");
  ASSERT_NE(broken, nullptr);
  GameObject* object = Instantiate(world, *broken);
  ASSERT_NE(object, nullptr);
  // "fast" is no number, so the field stays at the default of 1.
  EXPECT_FLOAT_EQ(object->GetComponent<TestBrawler>()->_speed, 1.0f);
  EXPECT_TRUE(log.ContainsError("inline.json: field 'components[0]._speed' must be a number"));
  EXPECT_TRUE(
      log.ContainsError("inline.json: field 'components[1].type' names no known component"));

  log.Clear();
  EXPECT_EQ(Resources::Load("templates/NotJson"), nullptr);
  EXPECT_TRUE(log.ContainsError("templates/NotJson.json is not valid JSON"));
}

// Building twice must still give each line once. The comparison covers the whole log, so it also
// shows that "_power" goes unmentioned: its component's type is unknown, and that error is told
// instead.
TEST_F(ResourcesTest, KeysNoReaderOfTheTemplateAskedForAreReportedOnceWithTheirFile) {
  auto misspelt = Template::Parse(
      R"({ "name": "Brawler", "positon": [0, 1, 0],
           "components": [ { "type": "TestBrawler", "_sped": 2 },
                           { "type": "NoSuchThing", "_power": 1 } ],
           "children": [ { "template": "templates/Spark", "nmae": "Spark" } ] })",
      "inline.json");
  ASSERT_NE(misspelt, nullptr);
  Instantiate(world, *misspelt);
  Instantiate(world, *misspelt);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "[Content] inline.json: field 'components[1].type' names no known component "
                "\"NoSuchThing\"",
                "[Content] inline.json: unknown field 'children[0].nmae' (did you mean 'name'?)",
                "[Content] inline.json: unknown field 'components[0]._sped' (did you mean "
                "'_speed'?)",
                "[Content] inline.json: unknown field 'positon' (did you mean 'position'?)"}));
}

TEST_F(ResourcesTest, TemplatesAreParsedOnceAndInstancesAreIndependent) {
  const Template* first = Resources::Load("templates/Spark");
  // The same pointer comes back, so callers share one template and must not expect a copy of their
  // own.
  EXPECT_EQ(Resources::Load("templates/Spark"), first);
  GameObject* a = Instantiate(world, *first);
  GameObject* b = Instantiate(world, *first);
  // Changing one instance must reach neither the other nor the template, whose 0.25 the second
  // still holds.
  a->GetComponent<TestSpark>()->_life = 9;
  EXPECT_FLOAT_EQ(b->GetComponent<TestSpark>()->_life, 0.25f);
}

// Every build after the first places, names and wires its own copy as the
// first did, though the file is not read again.
TEST_F(ResourcesTest, EveryBuildOfATemplateIsTheSameTreeWiredToItself) {
  const Template* source = Resources::Load("templates/Fighter");
  ASSERT_NE(source, nullptr);
  std::vector<GameObject*> fighters;
  // All three are built before any is checked, so a later build that disturbed an earlier one
  // would show.
  for (int build = 0; build < 3; ++build) fighters.push_back(Instantiate(world, *source));
  for (GameObject* fighter : fighters) {
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->name, "Fighter");
    EXPECT_EQ(fighter->layer(), Layers::NameToLayer("Enemy"));
    EXPECT_EQ(fighter->transform().localPosition(), vec3(1, 0, 2));
    Transform* model = fighter->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    Transform* hand = model->Find("Hand_R");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->localPosition(), vec3(0.3f, 1.2f, 0));
    // Compares addresses, not names: every build has a "Hand_R", and a reference left pointing
    // into another build's tree would pass a check by name.
    EXPECT_EQ(fighter->GetComponent<TestBrawler>()->_hand, &hand->gameObject());
    Transform* spark = fighter->transform().Find("HitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->gameObject().activeSelf());
  }
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace kf
