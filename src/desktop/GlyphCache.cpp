/*
 * Answers glyph look-ups from a map and rasterises only what is not in it yet. Get tries the map,
 * has Warm fill the size's ASCII range, then falls back to Make for one character; Make draws with
 * the font that Font keeps for that size and puts the picture in the shared atlas. Failures are
 * kept too: a font that did not open is stored as null and an undrawn glyph with a default region,
 * so neither is tried again.
 */
#include "desktop/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace kf {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char32_t kFirstPrintable = U' ', kLastPrintable = U'~';

std::uint64_t KeyOf(char32_t code, int pixelSize) {
  // The size fills the upper 32 bits and the code the lower 32, so no two pairs share a key: size
  // 2 with 'A' (65) gives 2 * 2^32 + 65.
  return (static_cast<std::uint64_t>(pixelSize) << 32) | code;
}

// White glyphs on clear ground; the text's colour is the quad's tint.
Picture ToPicture(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  Picture picture(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Row by row, because a surface's pitch may be wider than its w * 4 bytes of pixels.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy_n(row, rgba->w * 4, picture.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace

GlyphCache::GlyphCache(Atlas& atlas) : atlas_(atlas) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("[GlyphCache] no font rasteriser: ") + TTF_GetError());
    return;
  }
  ready_ = true;
}

GlyphCache::~GlyphCache() {
  // Fonts have to be closed before TTF_Quit; sizes that failed to open are stored as null and
  // skipped.
  for (auto& [size, font] : fonts_)
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
  if (ready_) TTF_Quit();
}

void* GlyphCache::Font(int pixelSize) {
  if (const auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second;
  TTF_Font* font = ready_ ? TTF_OpenFont(kFontFile, pixelSize) : nullptr;
  // Tested before the emplace below, so only the first size asked for can log, not each size in
  // turn.
  if (ready_ && !font && fonts_.empty())
    Log::Error(std::string("[GlyphCache] cannot open the font ") + kFontFile + ": " +
               TTF_GetError());
  fonts_.emplace(pixelSize, font);
  return font;
}

float GlyphCache::Ascent(int pixelSize) {
  auto* font = static_cast<TTF_Font*>(Font(pixelSize));
  // Without a font the size stands in: 20 pixels give an ascent of 16 and, in LineHeight, a line
  // of 24.
  return font ? float(TTF_FontAscent(font)) : float(pixelSize) * 0.8f;
}

float GlyphCache::LineHeight(int pixelSize) {
  auto* font = static_cast<TTF_Font*>(Font(pixelSize));
  return font ? float(TTF_FontLineSkip(font)) : float(pixelSize) * 1.2f;
}

const Glyph& GlyphCache::Get(char32_t code, int pixelSize) {
  if (const auto found = glyphs_.find(KeyOf(code, pixelSize)); found != glyphs_.end())
    return found->second;
  Warm(pixelSize);
  if (const auto found = glyphs_.find(KeyOf(code, pixelSize)); found != glyphs_.end())
    return found->second;
  return Make(code, pixelSize);  // beyond ASCII: made when first met
}

void GlyphCache::Warm(int pixelSize) {
  if (std::find(warmSizes_.begin(), warmSizes_.end(), pixelSize) != warmSizes_.end()) return;
  warmSizes_.push_back(pixelSize);
  // Growing the map leaves references returned earlier by Get valid, since rehashing an
  // unordered_map moves no elements.
  glyphs_.reserve(glyphs_.size() + (kLastPrintable - kFirstPrintable + 1));
  for (char32_t code = kFirstPrintable; code <= kLastPrintable; ++code)
    if (!glyphs_.contains(KeyOf(code, pixelSize))) Make(code, pixelSize);
}

const Glyph& GlyphCache::Make(char32_t code, int pixelSize) {
  Glyph glyph;
  glyph.advance = float(pixelSize) * 0.5f;
  auto* font = static_cast<TTF_Font*>(Font(pixelSize));
  // The SDL_ttf calls below take 16-bit codes, so a code above U+FFFF is drawn as '?' but still
  // stored under its own key.
  const auto code16 = static_cast<Uint16>(code <= 0xFFFF ? code : '?');
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (font && TTF_GlyphMetrics(font, code16, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = float(advance);
    // A glyph without ink, such as a space, keeps its advance and needs no room in the atlas.
    if (maxX > minX && maxY > minY) {
      if (SDL_Surface* surface =
              TTF_RenderGlyph_Blended(font, code16, SDL_Color{255, 255, 255, 255})) {
        // The rendered cell spans the font's whole height from its ascent.
        if (const auto region = atlas_.Put(ToPicture(surface))) {
          glyph.region = *region;
          // Only ink left of the pen shifts the picture: minX -2 gives -2, minX 3 gives 0.
          glyph.left = float(std::min(0, minX));
          glyph.top = float(TTF_FontAscent(font));
        }
        SDL_FreeSurface(surface);
      }
    }
  }
  return glyphs_.emplace(KeyOf(code, pixelSize), glyph).first->second;
}

}  // namespace kf
