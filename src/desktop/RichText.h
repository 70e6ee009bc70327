#pragma once
// Reads a text with rich-text tags one character at a time, with the colour
// and size each character is shown in:
//
//   RichTextReader reader("Score <color=#FF0000><size=40>12</size></color>", white, 32);
//   for (RichChar c; reader.Next(c);) Draw(c.code, c.color, c.size);
//
// Tags nest up to eight deep; a closing tag with nothing open, an unknown
// tag or a bad value is shown as plain text, as the phone's widgets do.
#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace kf {

struct RichChar {
  char32_t code = 0;
  glm::vec4 color{1.0f};
  int size = 0;
};

class RichTextReader {
 public:
  RichTextReader(std::string_view text, glm::vec4 color, int size);
  bool Next(RichChar& out);

 private:
  bool TakeTag();
  char32_t TakeCodePoint();

  static constexpr int kDepth = 8;
  std::string_view text_;
  std::size_t at_ = 0;
  std::array<glm::vec4, kDepth + 1> colors_;
  std::array<int, kDepth + 1> sizes_;
  int colorDepth_ = 0;
  int sizeDepth_ = 0;
};

}  // namespace kf
