// The program reads its content from the folder a designer names, given with
// --content-dir before or after the command or in $KERBFIST_CONTENT_DIR.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/TempDataDirectory.h"
#include "support/KerbfistProgram.h"

namespace kf::test {
namespace {

namespace fs = std::filesystem;

// A copy of content/ with a misspelt field in a thug's EnemyControl.
class ContentDirOption : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy(KERBFIST_CONTENT_DIR, copy(), fs::copy_options::recursive);
    const fs::path thug = copy() / "enemies/Thug1.json";
    std::ifstream in(thug);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string health = "\"_health\": 10,";
    ASSERT_NE(text.find(health), std::string::npos);
    text.replace(text.find(health), health.size(), health + " \"_healthh\": 12,");
    std::ofstream(thug) << text;
  }
  void TearDown() override { unsetenv("KERBFIST_CONTENT_DIR"); }

  fs::path copy() const { return folders.Path() / "COPY"; }
  // Runs the program on a data folder of its own, with $KERBFIST_CONTENT_DIR
  // set to `environment` (unset for null).
  ProgramRun Run(const char* environment, const std::string& arguments) const {
    if (environment)
      setenv("KERBFIST_CONTENT_DIR", environment, 1);
    else
      unsetenv("KERBFIST_CONTENT_DIR");
    return RunKerbfist(arguments + " --data-dir " + (folders.Path() / "data").string(), true);
  }

  TempDataDirectory folders;
};

constexpr const char* kReport =
    "[Content] enemies/Thug1.json: unknown field 'components[3]._healthh' (did you mean "
    "'_health'?)";

TEST_F(ContentDirOption, TheFolderNamedBeforeOrAfterTheCommandOrInTheEnvironmentIsRead) {
  struct Case {
    const char* environment;  // $KERBFIST_CONTENT_DIR, or null
    std::string arguments;
  };
  const std::string copyFolder = copy().string();
  const Case cases[] = {
      {nullptr, "sim --content-dir " + copyFolder},
      {nullptr, "--content-dir " + copyFolder + " sim"},
      {copyFolder.c_str(), "sim"},
      {"/nowhere", "sim --content-dir " + copyFolder},  // the option wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = Run(c.environment, c.arguments + " --level 1 --max-seconds 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(kReport), std::string::npos) << run.output;
  }
}

TEST_F(ContentDirOption, AFolderThatIsMissingOrHoldsNoContentIsAnErrorNamingIt) {
  struct Case {
    const char* environment;
    std::string arguments;
    std::string named;
  };
  const std::string missing = (folders.Path() / "missing").string();
  const std::string above = folders.Path().string();  // the folder that holds the copy
  const std::string file = (folders.Path() / "content.zip").string();
  std::ofstream(file) << "not a folder";
  const Case cases[] = {
      {nullptr, "sim --content-dir " + missing,
       "content folder \"" + missing + "\" does not exist"},
      {nullptr, "--content-dir " + above + " sim",
       "content folder \"" + above + "\" holds no game content (no scenes/Level.json)"},
      {missing.c_str(), "sim", "content folder \"" + missing + "\" does not exist"},
      {nullptr, "store list --content-dir " + missing, "\"" + missing + "\" does not exist"},
      {nullptr, "sim --content-dir " + file,
       "content folder \"" + file + "\" is a file, not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = Run(c.environment, c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
  EXPECT_FALSE(fs::exists(folders.Path() / "data"));  // nothing was played or stored
}

}  // namespace
}  // namespace kf::test
