#pragma once
// Glyphs of the DejaVu font, rasterised once per pixel size by SDL2_ttf into
// the screens' atlas and kept: drawing a text is looking its glyphs up. The
// first glyph asked for at a size brings the printable ASCII set of that size
// with it, so that a number or name met later in play (a new damage value, a
// longer combo) is a look-up too and no frame of play makes a glyph.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "desktop/Atlas.h"

namespace kf {

struct Glyph {
  AtlasRegion region;  // empty for a blank (space)
  float left = 0;      // from the pen to the picture's left edge
  float top = 0;       // from the baseline up to the picture's top edge
  float advance = 0;   // to the next pen position
};

class GlyphCache {
 public:
  explicit GlyphCache(Atlas& atlas);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  bool ready() const { return ready_; }
  const Glyph& Get(char32_t code, int pixelSize);
  // Makes the printable ASCII glyphs of that size, unless made already.
  void Warm(int pixelSize);
  float Ascent(int pixelSize);
  float LineHeight(int pixelSize);

 private:
  void* Font(int pixelSize);
  const Glyph& Make(char32_t code, int pixelSize);
  Atlas& atlas_;
  bool ready_ = false;
  std::unordered_map<int, void*> fonts_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<int> warmSizes_;
};

}  // namespace kf
