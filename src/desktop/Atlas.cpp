/*
 * Creates the texture in the constructor and fills it left to right, then downward, through Put,
 * which keeps only a cursor: the next free x, the top of the current shelf and the height of its
 * tallest picture. Put never moves or frees a picture, so a returned region stays good as long as
 * the atlas. A GL context must be current for construction, Put and destruction.
 */
#include "desktop/Atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace kf {
namespace {
constexpr int kGap = 1;  // keeps neighbours from bleeding into each other when filtered
}

Atlas::Atlas(int size) : size_(size) {
  // A driver with smaller textures gets a smaller atlas (it may then fill).
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (largest > 0 && largest < size_) size_ = largest;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Picture white(4, 4);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  const auto region = Put(white);
  white_ = *region;
  // Sample the middle of the white spot only.
  const vec2 inset = (white_.uvMax - white_.uvMin) * 0.25f;
  // The spot is 4 texels wide, so a quarter off each side leaves texels 1 to 3, where linear
  // filtering blends white with white only.
  white_.uvMin += inset;
  white_.uvMax -= inset;
}

Atlas::~Atlas() { glDeleteTextures(1, &texture_); }

std::optional<AtlasRegion> Atlas::Put(const Picture& picture) {
  // With a size of 1024 and the cursor at 1000, a picture 30 wide needs 1031, so it starts a new
  // shelf below the tallest picture of this one.
  if (shelfX_ + picture.width + kGap > size_) {
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (picture.width + kGap > size_ || shelfY_ + picture.height + kGap > size_) {
    if (!fullReported_)
      Log::Error("[Atlas] the screens' atlas is full; further pictures are boxes");
    fullReported_ = true;
    return std::nullopt;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, picture.width, picture.height, GL_RGBA,
                  GL_UNSIGNED_BYTE, picture.rgba.data());
  AtlasRegion region;
  region.uvMin = vec2(shelfX_, shelfY_) / float(size_);
  region.uvMax = vec2(shelfX_ + picture.width, shelfY_ + picture.height) / float(size_);
  region.width = picture.width;
  region.height = picture.height;
  shelfX_ += picture.width + kGap;
  shelfHeight_ = std::max(shelfHeight_, picture.height);
  return region;
}

}  // namespace kf
