// The content reader: keys no reader asked for, enumerations, required fields.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

namespace kf {
namespace {

// What each case's reader asks of the document before the unknown keys are told.
using Reader = std::function<void(const Fields&)>;

// The value read is dropped: what counts is that asking for "_speed" makes that key known to the
// document, and that a bad value logs its own error.
void ReadSpeed(const Fields& fields) {
  float speed = 0;
  fields.Read("_speed", speed);
}

// Each row parses a text, lets its reader ask for keys, then compares the whole log, so an extra
// line fails as surely as a missing one. ReportUnknownFields has to come after the reader, since a
// key counts as unknown by not having been asked for.
TEST(Fields, EveryKeyNoReaderAskedForIsNamedWithFileAndField) {
  struct Case {
    const char* text;
    Reader read;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {R"({"_speed": 1, "_speeed": 2})",
       ReadSpeed,
       {"[Content] test.json: unknown field '_speeed' (did you mean '_speed'?)"}},
      {R"({"_speed": 1, "colour": "red"})",
       ReadSpeed,
       {"[Content] test.json: unknown field 'colour'"}},
      {R"({"_healthh": 1})",  // a key asked for but absent is known all the same
       [](const Fields& fields) {
         // The document has no "_health", and asking for it logs nothing by itself. The question
         // still leaves a name for the suggestion to offer beside '_healthh'.
         int health = 0;
         fields.Read("_health", health);
       },
       {"[Content] test.json: unknown field '_healthh' (did you mean '_health'?)"}},
      {R"({"move": {"_speed": 1, "_sped": 2}})",
       [](const Fields& fields) { ReadSpeed(fields.Child("move")); },
       {"[Content] test.json: unknown field 'move._sped' (did you mean '_speed'?)"}},
      {R"({"moves": [{"_speed": 1}, {"_speed": 1, "_speedd": 2}]})",
       [](const Fields& fields) {
         // Each element carries its index in its path, so the stray key of the second one is told
         // as 'moves[1]._speedd'.
         for (const Fields& move : fields.Elements("moves")) ReadSpeed(move);
       },
       {"[Content] test.json: unknown field 'moves[1]._speedd' (did you mean '_speed'?)"}},
      {R"({"move": {"_speed": 1}, "moves": [{"_speed": 1}]})",  // asked for, never looked into
       [](const Fields& fields) {
         // Has counts as asking for the key itself. The "_speed" keys inside are then left alone,
         // though no reader went down to them.
         fields.Has("move");
         fields.Has("moves");
       },
       {}},
      {R"({"tags": {"red": 1, "blue": 2}})",  // a map whose reader walks its keys
       [](const Fields& fields) { fields.Child("tags").Keys(); },
       {}},
      {R"({"_speed": "fast", "_x": 1})",
       ReadSpeed,
       {"[Content] test.json: field '_speed' must be a number",
        "[Content] test.json: unknown field '_x'"}},
      {R"({"_speed": 1e39})",  // would be infinity as a float
       ReadSpeed,
       {"[Content] test.json: field '_speed' must be a number no larger than 3.4e38"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Told problems are remembered beyond a single Fields, and every row uses the name test.json,
    // so each row starts with that memory emptied.
    Fields::ForgetReports();
    LogCapture log;
    const Fields fields = Fields::Parse(c.text, "test.json");
    c.read(fields);
    fields.ReportUnknownFields();
    EXPECT_EQ(log.Errors(), c.errors);
    // An unknown key marks the document as broken just as a value of the wrong type does, but not
    // before ReportUnknownFields has found it.
    EXPECT_EQ(fields.DocumentHasErrors(), !c.errors.empty());
  }
}

// Two readings of Thug.json give one line, while Boss.json gives its own for the same key. The
// line for Boss.json has no suggestion, because nothing asked that document for "_speed".
TEST(Fields, AnUnknownKeyIsToldOncePerFileUntilTheReportsAreForgotten) {
  Fields::ForgetReports();
  LogCapture log;
  for (int reading = 0; reading < 2; ++reading) {
    const Fields fields = Fields::Parse(R"({"_speed": 1, "_spede": 2})", "enemies/Thug.json");
    ReadSpeed(fields);
    fields.ReportUnknownFields();
  }
  const Fields other = Fields::Parse(R"({"_spede": 2})", "enemies/Boss.json");
  other.ReportUnknownFields();
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "[Content] enemies/Thug.json: unknown field '_spede' (did you mean '_speed'?)",
                "[Content] enemies/Boss.json: unknown field '_spede'"}));

  // This empties the captured lines, not the memory of what was told, so the repeated report below
  // must stay silent.
  log.Clear();
  other.ReportUnknownFields();
  EXPECT_TRUE(log.Errors().empty());
  Fields::ForgetReports();  // the content is read anew
  Fields::Parse(R"({"_spede": 2})", "enemies/Boss.json").ReportUnknownFields();
  EXPECT_EQ(log.Errors().size(), 1u);
}

// Thirty thugs from one template: the template's mistake is told once, and
// every reading of it still counts as broken.
TEST(Fields, AProblemIsToldOnceForEveryReadingOfTheSameFileButEachReadingIsBroken) {
  Fields::ForgetReports();
  LogCapture log;
  float speed = 1;
  for (int enemy = 0; enemy < 3; ++enemy) {
    const Fields fields = Fields::Parse(R"({"_speed": "fast"})", "enemies/Thug.json");
    fields.Read("_speed", speed);
    // The second and third readings log nothing new, yet each must answer true: the mark belongs
    // to the reading, the memory of told lines to all of them.
    EXPECT_TRUE(fields.DocumentHasErrors());
  }
  ASSERT_EQ(log.Errors().size(), 1u);
  // Searching backwards from position 0 can match at the very start alone, so this checks the
  // prefix and leaves the rest of the message open.
  EXPECT_EQ(log.Errors()[0].rfind("[Content] enemies/Thug.json: field '_speed'", 0), 0u);
  Fields::Parse(R"({"_speed": "fast"})", "enemies/Boss.json").Read("_speed", speed);
  EXPECT_EQ(log.Errors().size(), 2u);  // another file says it too
}

enum class Hand { Left, Right, Both };
// A name's place in this array is the number it reads as: "Both" at index 2 gives Hand::Both. The
// order must follow the enumeration, and the size sets the range "0 to 2" in the messages.
constexpr std::array<std::string_view, 3> kHands = {"Left", "Right", "Both"};

// A text must match a name exactly as listed, and a number must be whole, so 2.0 reads as 2 while
// 0.5 is refused.
TEST(Fields, AnEnumerationIsReadByNameOrByNumber) {
  struct Case {
    const char* value;
    // Named takes numbers that have a name, so 3 is refused with three names. Any takes 7 as well,
    // but still refuses what does not fit a 32-bit integer, such as 1e300.
    Fields::Numbers numbers;
    int expected;  // what the field holds afterwards; it starts at 1
    // Null means the read succeeds and logs nothing. Otherwise this is the message without its
    // "[Content] test.json: " start, which the check below adds.
    const char* error;
  };
  const Case cases[] = {
      {R"("Both")", Fields::Numbers::Named, 2, nullptr},
      {"0", Fields::Numbers::Named, 0, nullptr},
      {"2.0", Fields::Numbers::Named, 2, nullptr},
      {"7", Fields::Numbers::Any, 7, nullptr},
      {R"("Up")", Fields::Numbers::Named, 1,
       "field 'hand' names no Hand \"Up\" (Left, Right, Both)"},
      {R"("")", Fields::Numbers::Named, 1, "field 'hand' names no Hand \"\" (Left, Right, Both)"},
      {"3", Fields::Numbers::Named, 1, "field 'hand' is no Hand number (0 to 2)"},
      {"-1", Fields::Numbers::Named, 1, "field 'hand' is no Hand number (0 to 2)"},
      {"0.5", Fields::Numbers::Any, 1, "field 'hand' must be an integer"},
      {"1e300", Fields::Numbers::Any, 1,
       "field 'hand' must be an integer from -2147483648 to 2147483647"},
      {"-3000000000", Fields::Numbers::Any, 1,
       "field 'hand' must be an integer from -2147483648 to 2147483647"},
      {"true", Fields::Numbers::Named, 1, "field 'hand' is neither a name nor a number of Hand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Fields::ForgetReports();  // cases sharing a message each tell it
    LogCapture log;
    const Fields fields = Fields::Parse(std::string(R"({"hand": )") + c.value + "}", "test.json");
    // No accepted row expects 1, so a 1 left afterwards shows that a refused value did not touch
    // the field.
    int hand = 1;
    EXPECT_EQ(fields.ReadEnum("hand", "Hand", kHands, hand, c.numbers), c.error == nullptr);
    EXPECT_EQ(hand, c.expected);
    if (c.error)
      EXPECT_EQ(log.Errors(),
                std::vector<std::string>{"[Content] test.json: " + std::string(c.error)});
    else
      EXPECT_TRUE(log.Errors().empty());
  }

  Hand typed = Hand::Left;  // an enumeration type takes its number straight
  EXPECT_TRUE(
      Fields::Parse(R"({"hand": "Right"})", "test.json").ReadEnum("hand", "Hand", kHands, typed));
  EXPECT_EQ(typed, Hand::Right);
}

// Require answers false and logs the error in one call. The second half reads an array that mixes
// a plain text with an object.
TEST(Fields, ARequiredFieldThatIsMissingIsAnErrorAndAPlainValueReadsAsItsOwnField) {
  LogCapture log;
  const Fields fields = Fields::Parse(R"({"length": 1, "paths": ["a", {"b": 1}]})", "test.json");
  EXPECT_TRUE(fields.Require("length"));
  EXPECT_FALSE(fields.Require("loop"));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"[Content] test.json: field 'loop' is missing"});

  const std::vector<Fields> paths = fields.Elements("paths");
  ASSERT_EQ(paths.size(), 2u);
  std::string path;
  // An empty key means the value itself instead of a member of it, which is how a plain array
  // element such as "a" can be read.
  EXPECT_TRUE(paths[0].IsText({}) && paths[0].Read({}, path));
  EXPECT_EQ(path, "a");
  EXPECT_TRUE(paths[1].IsObject({}));
  // The element knows its place in the whole document, so messages about it can name 'paths[1]'.
  EXPECT_EQ(paths[1].PathOf(), "paths[1]");
}

}  // namespace
}  // namespace kf
