// The source folders include only what they build on (IncludeRules.h): every
// source file's includes are read and held against its folder's row. The
// program itself (apps/) may include every folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/IncludeRules.h"
#include "platform/storage/TempDataDirectory.h"

namespace kf::test {
namespace {

namespace fs = std::filesystem;

// Holds a source tree against the table of include rules. IncludeBreaks walks the folders directly
// under a source root, looks up each one's row with RuleOf, takes the included folder from each
// line with IncludedFolder and asks Allows about it. It returns one text per break, so an empty
// list means the rules are kept. One test runs it on the real sources, the other on small planted
// trees, to show that the check reports what it should and nothing else.
const IncludeRule* RuleOf(std::string_view folder) {
  // The returned pointer leads into the constant table, so it stays valid for the whole run. If a
  // folder had two rows, the first would count.
  for (const IncludeRule& rule : kIncludeRules)
    if (rule.folder == folder) return &rule;
  return nullptr;
}

// Every folder may include the engine layer.
bool Allows(const IncludeRule& rule, std::string_view folder) {
  // This comes before the row is read, so rows need not list platform.
  if (folder == "platform") return true;
  std::string_view names = rule.mayInclude;
  // Takes one name per pass and compares it whole, so part of a name never matches. For
  // "progression arena" and the folder arena, the first pass compares "progression" and leaves
  // "arena"; the second finds no blank, compares the rest and returns true.
  while (!names.empty()) {
    const std::size_t blank = names.find(' ');
    if (names.substr(0, blank) == folder) return true;
    names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
  }
  return false;
}

// The top folder an include line names ("level" for #include "level/X.h"),
// empty for any other line.
std::string IncludedFolder(const std::string& line) {
  const std::size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) return {};
  const std::size_t word = line.find_first_not_of(" \t", hash + 1);
  if (word == std::string::npos || line.compare(word, 7, "include") != 0) return {};
  const std::size_t open = line.find('"', word);
  // An include in angle brackets has no quote and ends here, so it is never held against a rule.
  if (open == std::string::npos) return {};
  const std::size_t slash = line.find('/', open);
  const std::size_t close = line.find('"', open + 1);
  // A slash after the closing quote belongs to something else on the line, such as a comment, and
  // names no folder.
  if (slash == std::string::npos || close == std::string::npos || slash > close) return {};
  // For #include "level/X.h" the quote is at 9 and the slash at 15, so 5 characters from 10 on
  // give "level".
  return line.substr(open + 1, slash - open - 1);
}

// One line per include a folder may not make, and per folder without a row.
std::vector<std::string> IncludeBreaks(const fs::path& sources) {
  std::vector<std::string> breaks;
  for (const fs::directory_entry& folder : fs::directory_iterator(sources)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    const IncludeRule* rule = RuleOf(name);
    // Without a row there is nothing to hold the files against, so the folder is reported once and
    // its files are not read.
    if (!rule) {
      breaks.push_back("src/" + name + " has no row in tests/apps/IncludeRules.h");
      continue;
    }
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
      const std::string extension = file.path().extension().string();
      if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(file.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::string included = IncludedFolder(line);
        // A folder may include itself, and a quoted path whose first part is no folder under the
        // source root, such as a library's, is passed over.
        if (included.empty() || included == name || !fs::is_directory(sources / included) ||
            Allows(*rule, included))
          continue;
        // The path is relative to the parent of the source root, so a report begins with the
        // root's own name, as in src/fighters/Punch.cpp:2.
        breaks.push_back(fs::relative(file.path(), sources.parent_path()).string() + ":" +
                         std::to_string(number) + " includes " + included + "/, but " + name +
                         " builds on: " + std::string(rule->mayInclude) + " (" +
                         std::string(rule->why) + ")");
      }
    }
  }
  return breaks;
}

TEST(IncludeRule, EverySourceFolderIncludesOnlyWhatItBuildsOn) {
  const std::vector<std::string> breaks = IncludeBreaks(KERBFIST_SOURCE_DIR);
  // Each break is a failure of its own, so one run lists them all.
  for (const std::string& line : breaks) ADD_FAILURE() << line;
}

// A small tree of its own shows what the check catches.
TEST(IncludeRule, AForbiddenIncludeOrAFolderWithoutARowIsNamed) {
  struct Case {
    const char* file;
    const char* text;
    const char* named;  // what the one report must name; empty when none
  };
  const Case cases[] = {
      {"fighters/Punch.cpp", "#include \"level/Manager.h\"\n",
       "src/fighters/Punch.cpp:2 includes level/"},
      {"platform/Clock.h", "  #  include \"fighters/Punch.h\"\n",
       "src/platform/Clock.h:2 includes fighters/"},
      {"level/Manager.cpp", "#include \"fighters/Punch.h\"\n#include \"level/Manager.h\"\n", ""},
      {"fighters/Kick.cpp", "#include \"fighters/Punch.h\"\n#include <level/Manager.h>\n", ""},
      {"sim/Pilot.cpp", "#include \"level/Manager.h\"\n", ""},
      {"gadgets/Toy.cpp", "#include \"platform/Clock.h\"\n", "src/gadgets has no row"},
  };
  for (const Case& planted : cases) {
    TempDataDirectory temp;
    const fs::path sources = temp.Path() / "src";
    // An include of a folder that is not on disk is passed over, so these must exist even when
    // empty, or the forbidden includes below would go unreported.
    for (const char* folder : {"platform", "fighters", "level"})
      fs::create_directories(sources / folder);
    const fs::path file = sources / planted.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "// a planted file\n" << planted.text;

    const std::vector<std::string> breaks = IncludeBreaks(sources);
    if (std::string_view(planted.named).empty()) {
      EXPECT_TRUE(breaks.empty()) << planted.file << ": " << (breaks.empty() ? "" : breaks[0]);
      continue;
    }
    // Asserted, not expected, because the next line reads breaks[0].
    ASSERT_EQ(breaks.size(), 1u) << planted.file;
    EXPECT_NE(breaks[0].find(planted.named), std::string::npos) << breaks[0];
  }
}

}  // namespace
}  // namespace kf::test
