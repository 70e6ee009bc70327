#pragma once
// `--content-dir DIR` (or $KERBFIST_CONTENT_DIR): the folder the game reads
// its content from, so a designer can try a changed copy of content/ without
// a rebuild. Without either, the build's own content/ is read.
namespace CLI {
class App;
}

namespace kf {

// Adds the global option to `app`. Once the command line is parsed, and before
// any command runs, the folder is checked and used; a folder that is missing
// or holds no game content ends the program with exit code 1 and a line
// naming it.
void AddContentDirOption(CLI::App& app);

}  // namespace kf
