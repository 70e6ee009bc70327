/*
 * Gives access to single pixels of an RGBA picture and carries whole pictures to and from PNG
 * files with libpng's simplified API. Set ignores points outside the picture, while At needs x and
 * y inside it. The PNG functions work on the byte vector directly, without a copy in between.
 */
#include "desktop/Picture.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace kf {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

std::size_t Offset(const Picture& picture, int x, int y) {
  // Widened before multiplying, so large pictures do not overflow int. At width 10, pixel (3, 2)
  // starts at (2 * 10 + 3) * 4 = 92.
  return (static_cast<std::size_t>(y) * picture.width + x) * 4;
}

}  // namespace

Pixel Picture::At(int x, int y) const {
  const std::size_t at = Offset(*this, x, y);
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void Picture::Set(int x, int y, Pixel pixel) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t at = Offset(*this, x, y);
  rgba[at] = pixel.r;
  rgba[at + 1] = pixel.g;
  rgba[at + 2] = pixel.b;
  rgba[at + 3] = pixel.a;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  FilePointer out(std::fopen(file.c_str(), "wb"));
  // A row stride of 0 tells libpng the rows are tightly packed.
  const bool written =
      out && png_image_write_to_stdio(&image, out.get(), 0, picture.rgba.data(), 0, nullptr) != 0;
  if (!written) Log::Error("[Picture] cannot write \"" + file.string() + "\"");
  return written;
}

std::optional<Picture> ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  // Set between the two read calls, so that libpng converts whatever the file holds to four bytes
  // a pixel.
  image.format = PNG_FORMAT_RGBA;
  Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace kf
