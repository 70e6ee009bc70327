// kerbfist-spritegen: draws every sprite of the screens into content/sprites/.
//   kerbfist-spritegen [CONTENT_DIR]
#include <cstdio>
#include <filesystem>

#include "SpriteArt.h"

// Draws the whole set in memory, then writes one PNG per sprite, making subfolders as names need
// them; the first failed write ends the run with status 1 and leaves earlier files.
int main(int argc, char** argv) {
  const std::filesystem::path content = argc > 1 ? argv[1] : KERBFIST_CONTENT_DIR;
  int written = 0;
  for (const auto& sprite : kf::spritegen::DrawAllSprites()) {
    const auto file = content / "sprites" / (sprite.name + ".png");
    std::filesystem::create_directories(file.parent_path());
    if (!kf::WritePng(file, sprite.picture)) return 1;
    ++written;
  }
  std::printf("kerbfist-spritegen: %d sprites in %s\n", written, (content / "sprites").c_str());
  return 0;
}
