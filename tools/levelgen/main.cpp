// kerbfist-levelgen: writes the level layouts into a content folder.
//   kerbfist-levelgen content [--seed 9]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "levelgen/LevelGenerator.h"

// Builds all the layouts in memory, then writes them in path order over any files of the same
// name, stopping with exit code 1 at the first failure; layouts already written stay.
int main(int argc, char** argv) {
  CLI::App app{
      "Writes the level layouts (Levels/Level1..96, Levels/Tutorial1..3) into a content folder"};
  std::string contentDir;
  std::uint64_t seed = kf::kLevelContentSeed;
  app.add_option("content", contentDir, "The content folder to write into")->required();
  app.add_option("--seed", seed, "Seed of the maps (the committed maps use the default)");
  CLI11_PARSE(app, argc, argv);

  int written = 0;
  for (const auto& [path, text] : kf::GenerateLevelContent(seed)) {
    const std::filesystem::path file = std::filesystem::path(contentDir) / path;
    // Held until the check after the write, so a folder that cannot be made ends in the message
    // there instead of an exception.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so a late write failure shows in the stream's state
    // before it is tested.
    out.close();
    if (error || !out) {
      std::fprintf(stderr, "kerbfist-levelgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("kerbfist-levelgen: wrote %d layouts into %s (seed %llu)\n", written,
              contentDir.c_str(), static_cast<unsigned long long>(seed));
  return 0;
}
