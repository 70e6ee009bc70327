#pragma once
// Move-data tests read the game's own content and start from an empty set cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/MoveLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace kf {

class MoveDataTest : public testing::Test {
 protected:
  void SetUp() override {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    MoveLibrary::Unload();
  }
  void TearDown() override { MoveLibrary::Unload(); }

  // The content errors of a capture (the file and field lines, without the
  // resource layer's own lines).
  static std::vector<std::string> ContentErrors(const LogCapture& capture) {
    std::vector<std::string> lines;
    for (const std::string& line : capture.Errors())
      if (line.rfind("[Content] ", 0) == 0) lines.push_back(line);
    return lines;
  }
};

}  // namespace kf
