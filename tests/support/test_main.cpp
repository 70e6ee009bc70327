#include <gtest/gtest.h>

#include "platform/scene/Fields.h"

namespace {

// Each test hears about the unknown fields of the content it reads, whatever
// the tests before it read.
class FreshContentReports : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { kf::Fields::ForgetReports(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshContentReports);
  return RUN_ALL_TESTS();
}
