#pragma once
// A picture in memory, rows from the top, four bytes a pixel (red, green,
// blue, alpha), and its PNG file: screenshots, generated sprites, tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kf {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  Pixel At(int x, int y) const;
  void Set(int x, int y, Pixel pixel);
};

// False (and an error line naming the file) when it cannot be written.
bool WritePng(const std::filesystem::path& file, const Picture& picture);
// Nothing when the file is missing or not a PNG; no log line, the caller decides.
std::optional<Picture> ReadPng(const std::filesystem::path& file);

}  // namespace kf
