/*
 * Compares hand-built JSON lines with what nlohmann::ordered_json dumps for the same data, byte
 * for byte. Each test builds a line through Start, field calls and Finish, then makes the expected
 * object with the stamp taken from that line, since the time can't be known beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/JsonLineText.h"

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 gives a single line, false leaves non-ASCII letters unescaped, and replace puts
// U+FFFD in place of bad UTF-8, where the default handler would throw.
std::string Dumped(const Json& line) {
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The line's own time stamp, so that the dump it is compared with has it too.
std::string StampOf(std::string_view line) { return Json::parse(line)["t"].get<std::string>(); }

// Texts the analytics files may hold: plain ones written directly, the rest as
// the JSON library escapes them, bad UTF-8 replaced.
TEST(JsonLineText, AnEventsTextsReadAsTheJsonLibraryDumpsThem) {
  const EventParams params = {
      {"level_type", "normal"},
      {"quote", "say \"hi\"\\now"},
      {"lines", "a\nb\tc\x01"},
      {"accented", "Xin chào"},
      {"broken", "ab\xC3(\xFF"},
      {"result", "lose"},
      {"empty", ""},
      {"result", "win"},  // named again: first place, later value
  };
  JsonLineText text;
  const std::string line(text.Start("event").Text("name", "level_end").Params(params).Finish());

  Json values = Json::object();
  // Assigning to an existing key of an ordered object overwrites the value but keeps its position,
  // so "result" stays sixth and ends as "win".
  for (const auto& [key, value] : params) values[key] = value;
  const Json expected = {
      {"t", StampOf(line)}, {"kind", "event"}, {"name", "level_end"}, {"params", values}};
  EXPECT_EQ(line, Dumped(expected));
}

TEST(JsonLineText, TypedValuesReadAsTheJsonLibraryDumpsThem) {
  // Covers number forms that are easy to get wrong: 1.0 keeps its fraction, NaN becomes null, and
  // the repeated "whole" ends as 7 in first place.
  const std::vector<TypedParam> params = {
      {"whole", std::int64_t{-42}},
      {"large", std::numeric_limits<std::int64_t>::max()},
      {"one", 1.0},
      {"tenth", 0.1},
      {"small", 0.0001234},
      {"huge", 1e20},
      {"negative_zero", -0.0},
      {"not_a_number", std::nan("")},
      {"text", std::string("12.5 m")},
      {"whole", std::int64_t{7}},
  };
  JsonLineText text;
  const std::string line(text.Start("event").Text("name", "perf").Params(params).Finish());

  Json values = Json::object();
  for (const TypedParam& param : params)
    std::visit([&](const auto& value) { values[param.name] = value; }, param.value);
  const Json expected = {
      {"t", StampOf(line)}, {"kind", "event"}, {"name", "perf"}, {"params", values}};
  EXPECT_EQ(line, Dumped(expected));
}

TEST(JsonLineText, EachLineStartsAfreshWithItsOwnFields) {
  JsonLineText text;
  // This line's params must not leak into the next one, which is built with the same object.
  text.Start("event").Text("name", "first").Params(EventParams{{"a", "1"}}).Finish();
  const std::string line(text.Start("user_attribute")
                             .Text("name", "best")
                             .Whole("value", 12)
                             .Truth("on", false)
                             .Real("revenue", 0.25)
                             .Finish());
  const Json expected = {{"t", StampOf(line)}, {"kind", "user_attribute"},
                         {"name", "best"},     {"value", 12},
                         {"on", false},        {"revenue", 0.25}};
  EXPECT_EQ(line, Dumped(expected));
}

}  // namespace
}  // namespace kf
