/*
 * Checks the generator's output in memory from two sides: pixel for pixel against the PNG files in
 * the content directory, and by name against what the JSON files there ask for, found by plain
 * text search without a JSON parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "spritegen/SpriteArt.h"

namespace kf {
namespace {

const std::filesystem::path kSprites = std::filesystem::path(KERBFIST_CONTENT_DIR) / "sprites";

// The committed pictures are the generator's: change the drawing, run
// kerbfist-spritegen, commit what it wrote.
TEST(SpriteArt, TheCommittedSpritesAreWhatTheGeneratorDraws) {
  for (const auto& sprite : spritegen::DrawAllSprites()) {
    const auto committed = ReadPng(kSprites / (sprite.name + ".png"));
    // Stops the whole test here, because the checks below dereference the picture.
    ASSERT_TRUE(committed.has_value()) << sprite.name << " is not committed";
    EXPECT_EQ(committed->width, sprite.picture.width) << sprite.name;
    EXPECT_EQ(committed->height, sprite.picture.height) << sprite.name;
    EXPECT_TRUE(committed->rgba == sprite.picture.rgba) << sprite.name << " differs";
  }
}

// Every sprite a screen names is drawn, so none shows as a tinted box.
TEST(SpriteArt, EverySpriteTheScreensNameIsDrawn) {
  std::set<std::string> drawn;
  for (const auto& sprite : spritegen::DrawAllSprites()) drawn.insert(sprite.name);
  // The quotes belong to the keys, so a longer key that merely contains the word does not match.
  const std::string_view keys[] = {"\"sprite\"", "\"_portrait\""};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KERBFIST_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::string_view key : keys)
      for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // The value must be a string without escaped quotes: in "sprite": "hand" the key starts at
        // 0, the colon is at 8, open is 10 and close 15, which leaves the four letters from 11.
        const std::size_t open = text.find('"', text.find(':', at) + 1);
        const std::size_t close = text.find('"', open + 1);
        const std::string name = text.substr(open + 1, close - open - 1);
        if (!name.empty()) {
          EXPECT_TRUE(drawn.contains(name)) << name << " named in " << entry.path();
        }
      }
  }
}

}  // namespace
}  // namespace kf
