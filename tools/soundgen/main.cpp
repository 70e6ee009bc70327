// kerbfist-soundgen: makes every clip of the catalogue into content/audio/clips/.
//   kerbfist-soundgen [CONTENT_DIR]
// A catalogue with a malformed entry makes nothing: its problems are listed
// and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "soundgen/ClipCatalogue.h"
#include "soundgen/SoundArt.h"

int main(int argc, char** argv) {
  const std::filesystem::path content = argc > 1 ? argv[1] : KERBFIST_CONTENT_DIR;
  const auto catalogue = kf::soundgen::ReadClipCatalogue(content / "audio" / "Clips.json");
  for (const std::string& problem : catalogue.problems)
    std::fprintf(stderr, "kerbfist-soundgen: %s\n", problem.c_str());
  if (!catalogue.problems.empty()) return 1;
  const auto folder = content / "audio" / "clips";
  std::filesystem::create_directories(folder);
  int written = 0;
  for (const kf::soundgen::ClipEntry& clip : catalogue.clips) {
    const auto bytes = kf::soundgen::WavBytes(kf::soundgen::MakeSound(clip));
    std::ofstream out(folder / (clip.name + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "kerbfist-soundgen: cannot write %s\n",
                   (folder / (clip.name + ".wav")).c_str());
      return 1;
    }
    ++written;
  }
  std::printf("kerbfist-soundgen: %d clips in %s\n", written, folder.c_str());
  return 0;
}
