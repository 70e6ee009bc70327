/*
 * Checks how DataDirectory finds the save folder and prepares it. Resolve takes the environment as
 * a function, so the tests hand it a made-up one and never depend on the variables of the machine.
 * Ensure is run on real paths in a temporary folder.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf {

namespace {

// The lambda holds its own copy of the map, so it stays usable after the argument is gone. A
// variable that is absent gives nullopt, unlike one set to an empty text.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace

// An override is used as it stands, while the other two get kerbfist added, HOME below
// .local/share. An XDG_DATA_HOME that is empty or relative is passed over in favour of HOME.
TEST(DataDirectory, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    const char* overrideDir;
    std::map<std::string, std::string> environment;
    const char* expected;
  };
  const Case cases[] = {
      {"/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/saves"},
      {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/kerbfist"},
      {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/kerbfist"},
      {"",
       {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}},
       "/home/p/.local/share/kerbfist"},
      {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/kerbfist"},
  };
  for (const Case& c : cases) {
    const auto resolved = DataDirectory::Resolve(c.overrideDir, FakeEnvironment(c.environment));
    ASSERT_TRUE(resolved) << c.expected;
    EXPECT_EQ(resolved->path, c.expected);
  }
}

TEST(DataDirectory, WithoutAnyHomeSaysSo) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  EXPECT_FALSE(DataDirectory::Resolve("", FakeEnvironment({})));
  EXPECT_TRUE(log.ContainsError("[DataDirectory] neither XDG_DATA_HOME nor HOME is set"));
  Log::SetStderrEnabled(true);
}

TEST(DataDirectory, EnsureCreatesNestedFoldersAndRefusesAFile) {
  Log::SetStderrEnabled(false);
  TempDataDirectory temp;
  // Neither a nor b exists yet, so Ensure has to create the parent as well.
  const DataDirectory nested{temp.Path() / "a" / "b"};
  EXPECT_TRUE(nested.Ensure());
  EXPECT_TRUE(std::filesystem::is_directory(nested.path));

  // Told as a file, as every other reader of the folder tells it.
  WriteFile(temp.Path() / "plainfile", "x");
  LogCapture log;
  EXPECT_FALSE(DataDirectory{temp.Path() / "plainfile"}.Ensure());
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"[DataDirectory] " + (temp.Path() / "plainfile").string() +
                                     " is a file, not a folder"});
  Log::SetStderrEnabled(true);
}

}  // namespace kf
