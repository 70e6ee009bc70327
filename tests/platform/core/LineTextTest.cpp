/*
 * Builds a log line by streaming texts and numbers into it, with numbers in their shortest form
 * and negative zero as plain 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/LineText.h"

namespace kf {

TEST(LineText, JoinsTextsAndShortestNumbers) {
  const std::string reason = "host destroyed by scene change";
  LineText line;
  line << "[SlowMotion] Play scale=" << 0.3f << " for " << 0.5 << "s, " << -0.0f << " (" << reason
       << ")";
  EXPECT_EQ(line.view(),
            "[SlowMotion] Play scale=0.3 for 0.5s, 0 (host destroyed by scene change)");
}

TEST(LineText, ALineLongerThanItsRoomComesOutWhole) {
  // The head is 3, 4 or 5 characters, so the piece that first passes kRoom is in turn the number,
  // the "!" and the name itself.
  const std::string name(LineText::kRoom - 4, 'x');
  for (const std::size_t room : {LineText::kRoom - 1, LineText::kRoom, LineText::kRoom + 1}) {
    const std::string head(room - name.size(), '>');
    LineText line;
    line << head << name << "!" << 2.5f;
    EXPECT_EQ(std::string(line.view()), head + name + "!2.5") << room;
  }
}

}  // namespace kf
