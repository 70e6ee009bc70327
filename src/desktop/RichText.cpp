#include "desktop/RichText.h"

#include <charconv>

namespace kf {
namespace {

bool HexByte(std::string_view text, std::size_t at, float& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  if (error != std::errc() || end != text.data() + at + 2) return false;
  out = static_cast<float>(value) / 255.0f;
  return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(std::string_view value, glm::vec4& out) {
  if (value.size() != 7 && value.size() != 9) return false;
  if (value[0] != '#') return false;
  glm::vec4 color{1.0f};
  for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel)
    if (!HexByte(value, 1 + channel * 2, color[static_cast<int>(channel)])) return false;
  out = color;
  return true;
}

bool ParseSize(std::string_view value, int& out) {
  int size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  if (error != std::errc() || end != value.data() + value.size() || size <= 0) return false;
  out = size;
  return true;
}

}  // namespace

RichTextReader::RichTextReader(std::string_view text, glm::vec4 color, int size) : text_(text) {
  colors_[0] = color;
  sizes_[0] = size;
}

bool RichTextReader::Next(RichChar& out) {
  while (at_ < text_.size() && text_[at_] == '<' && TakeTag()) {
  }
  if (at_ >= text_.size()) return false;
  out.code = TakeCodePoint();
  out.color = colors_[colorDepth_];
  out.size = sizes_[sizeDepth_];
  return true;
}

// A tag at the reading point changes the style and is skipped; anything else is text.
bool RichTextReader::TakeTag() {
  const std::size_t close = text_.find('>', at_);
  if (close == std::string_view::npos) return false;
  const std::string_view tag = text_.substr(at_ + 1, close - at_ - 1);
  bool taken = false;
  if (tag == "/color" && colorDepth_ > 0) {
    --colorDepth_;
    taken = true;
  } else if (tag == "/size" && sizeDepth_ > 0) {
    --sizeDepth_;
    taken = true;
  } else if (tag.starts_with("color=") && colorDepth_ < kDepth) {
    taken = ParseColor(tag.substr(6), colors_[colorDepth_ + 1]);
    if (taken) ++colorDepth_;
  } else if (tag.starts_with("size=") && sizeDepth_ < kDepth) {
    taken = ParseSize(tag.substr(5), sizes_[sizeDepth_ + 1]);
    if (taken) ++sizeDepth_;
  }
  if (taken) at_ = close + 1;
  return taken;
}

// UTF-8; a broken sequence reads as its first byte.
char32_t RichTextReader::TakeCodePoint() {
  const auto lead = static_cast<unsigned char>(text_[at_]);
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 1;
  if (length == 1 || at_ + length > text_.size()) {
    ++at_;
    return lead;
  }
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text_[at_ + i]);
    if ((next & 0xC0) != 0x80) {
      ++at_;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at_ += length;
  return code;
}

}  // namespace kf
