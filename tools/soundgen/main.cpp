// kerbfist-soundgen: makes every clip of the catalogue into content/audio/clips/.
//   kerbfist-soundgen [CONTENT_DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SoundArt.h"

int main(int argc, char** argv) {
  const std::filesystem::path content = argc > 1 ? argv[1] : KERBFIST_CONTENT_DIR;
  std::ifstream catalogue(content / "audio" / "Clips.json");
  const nlohmann::json document = nlohmann::json::parse(catalogue, nullptr, false);
  if (!document.is_object()) {
    std::fprintf(stderr, "kerbfist-soundgen: cannot read %s\n",
                 (content / "audio/Clips.json").c_str());
    return 1;
  }
  const auto folder = content / "audio" / "clips";
  std::filesystem::create_directories(folder);
  int written = 0;
  for (const auto& entry : document["clips"]) {
    const kf::soundgen::ClipEntry clip{entry.value("name", ""), entry.value("length", 0.0f),
                                       entry.value("loop", false)};
    const auto bytes = kf::soundgen::WavBytes(kf::soundgen::MakeSound(clip));
    std::ofstream out(folder / (clip.name + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return 1;
    ++written;
  }
  std::printf("kerbfist-soundgen: %d clips in %s\n", written, folder.c_str());
  return 0;
}
