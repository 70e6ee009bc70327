/*
 * Writes a small picture as PNG and reads it back, and checks that a missing file gives no
 * picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/Picture.h"

namespace kf {
namespace {

TEST(Picture, APngFileGivesBackItsPixels) {
  Picture picture(3, 2);
  picture.Set(0, 0, {255, 0, 0, 255});
  // Three different colour values and a part alpha in the last corner would show up swapped
  // channels, misplaced rows or lost transparency.
  picture.Set(2, 1, {0, 10, 200, 128});
  const auto file = std::filesystem::path(testing::TempDir()) / "picture-round-trip.png";
  ASSERT_TRUE(WritePng(file, picture));
  const auto read = ReadPng(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->rgba, picture.rgba);
  std::filesystem::remove(file);
}

TEST(Picture, AMissingFileIsNoPicture) {
  EXPECT_FALSE(ReadPng("/nonexistent/picture.png").has_value());
}

}  // namespace
}  // namespace kf
