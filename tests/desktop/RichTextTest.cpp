#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/RichText.h"

namespace kf {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1, 0, 0, 1};

struct Shown {
  std::u32string text;
  std::vector<glm::vec4> colors;
  std::vector<int> sizes;
};

Shown Read(std::string_view text) {
  Shown shown;
  RichTextReader reader(text, kWhite, 32);
  for (RichChar c; reader.Next(c);) {
    shown.text += c.code;
    shown.colors.push_back(c.color);
    shown.sizes.push_back(c.size);
  }
  return shown;
}

TEST(RichText, TagsStyleTheirCharactersAndAreNotShown) {
  const Shown shown = Read("a<color=#FF0000>b<size=40>c</size></color>d");
  EXPECT_EQ(shown.text, U"abcd");
  EXPECT_EQ(shown.colors, (std::vector<glm::vec4>{kWhite, kRed, kRed, kWhite}));
  EXPECT_EQ(shown.sizes, (std::vector<int>{32, 32, 40, 32}));
}

TEST(RichText, AnAlphaInTheColourIsKept) {
  const Shown shown = Read("<color=#00FF0080>x</color>");
  ASSERT_EQ(shown.colors.size(), 1u);
  EXPECT_NEAR(shown.colors[0].a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(shown.colors[0].g, 1.0f);
}

// What is no well-formed tag is text, as the phone's widgets show it.
TEST(RichText, WhatIsNoTagIsShownAsText) {
  const struct {
    std::string_view text;
    std::u32string shown;
  } cases[] = {
      {"</color>x", U"</color>x"},                // nothing open
      {"<color=reddish>x", U"<color=reddish>x"},  // neither #RRGGBB nor a colour name
      {"<color=#FF00>x", U"<color=#FF00>x"},      // too few digits
      {"<size=-3>x", U"<size=-3>x"},              // not a size
      {"<b>x", U"<b>x"},                          // not a tag of ours
      {"1 < 2", U"1 < 2"},                        // no closing bracket
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text).text, c.shown) << c.text;
}

// The offline popup's "You got <Color=yellow>1000</color> gold": any case, a named colour.
TEST(RichText, TagNamesInAnyCaseAndColourNamesAreTags) {
  const glm::vec4 yellow{1, 1, 0, 1};
  const Shown shown = Read("a<Color=yellow>b</color><COLOR=Red>c</Color>");
  EXPECT_EQ(shown.text, U"abc");
  EXPECT_EQ(shown.colors, (std::vector<glm::vec4>{kWhite, yellow, kRed}));
  EXPECT_EQ(Read("<Size=40>x</SIZE>").sizes, std::vector<int>{40});
}

TEST(RichText, Utf8IsReadAsCodePoints) { EXPECT_EQ(Read("Ngọc — 5").text, U"Ngọc — 5"); }

}  // namespace
}  // namespace kf
