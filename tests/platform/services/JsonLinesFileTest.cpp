#include <gtest/gtest.h>

#include "platform/services/JsonLinesFile.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {
namespace {

TEST(JsonLinesFile, ALineThatWouldPassTheCapMovesTheFileAsideAndStartsANewOne) {
  TempDataDirectory directory;
  const auto file = directory.Path() / "analytics" / "events.jsonl";
  JsonLinesFile lines(file, 20);  // two lines of 8 bytes fit, a third does not
  EXPECT_TRUE(lines.Append("{\"n\":1}"));
  EXPECT_TRUE(lines.Append("{\"n\":2}"));
  EXPECT_FALSE(std::filesystem::exists(JsonLinesFile::RotatedFile(file)));
  EXPECT_TRUE(lines.Append("{\"n\":3}"));
  EXPECT_EQ(ReadFile(JsonLinesFile::RotatedFile(file)), "{\"n\":1}\n{\"n\":2}\n");
  EXPECT_EQ(ReadFile(file), "{\"n\":3}\n");
  // The older copy goes: disk use stays within about twice the cap.
  lines.Append("{\"n\":4}");
  lines.Append("{\"n\":5}");
  EXPECT_EQ(ReadFile(JsonLinesFile::RotatedFile(file)), "{\"n\":3}\n{\"n\":4}\n");
  EXPECT_EQ(ReadFile(file), "{\"n\":5}\n");
}

TEST(JsonLinesFile, AnotherRunAppendsAndCountsWhatIsAlreadyThere) {
  TempDataDirectory directory;
  const auto file = directory.Path() / "events.jsonl";
  WriteFile(file, "{\"old\":1234}\n");  // 13 bytes
  JsonLinesFile lines(file, 20);
  lines.Append("{\"n\":1}");  // 13 + 8 passes 20
  EXPECT_EQ(ReadFile(JsonLinesFile::RotatedFile(file)), "{\"old\":1234}\n");
  EXPECT_EQ(ReadFile(file), "{\"n\":1}\n");
}

}  // namespace
}  // namespace kf
