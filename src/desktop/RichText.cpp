/*
 * Walks a tagged UTF-8 text and hands out its characters with the style in force. Next first
 * consumes the tags at the reading point through TakeTag, then decodes one character with
 * TakeCodePoint. Colours and sizes sit on two separate stacks whose slot 0 is the base style, so
 * closing one kind leaves the other alone. A tag that is refused leaves at_ on its '<', which then
 * comes out as an ordinary character.
 */
#include "desktop/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace kf {
namespace {

// Two hex digits as a share of 255: "80" is 128, about 0.502. The caller makes sure that both
// characters exist.
bool HexByte(std::string_view text, std::size_t at, float& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  // The end check refuses a half-read pair such as "1G", where parsing stops after one digit.
  if (error != std::errc() || end != text.data() + at + 2) return false;
  out = static_cast<float>(value) / 255.0f;
  return true;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, hence the casts: bytes of UTF-8 text may be negative
  // as plain char.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool StartsWithLetters(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && SameLetters(text.substr(0, start.size()), start);
}

struct NamedColor {
  std::string_view name;
  glm::vec4 color;
};

// The colour names the phone's text widgets know, so "<color=yellow>" looks the same here.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
}};

bool ParseNamedColor(std::string_view value, glm::vec4& out) {
  for (const NamedColor& named : kNamedColors)
    if (SameLetters(value, named.name)) {
      out = named.color;
      return true;
    }
  return false;
}

// "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ParseColor(std::string_view value, glm::vec4& out) {
  if (ParseNamedColor(value, out)) return true;
  if (value.size() != 7 && value.size() != 9) return false;
  if (value[0] != '#') return false;
  glm::vec4 color{1.0f};
  // Seven characters give channels 0 to 2, so alpha keeps the 1 set above; nine give all four.
  for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel)
    if (!HexByte(value, 1 + channel * 2, color[static_cast<int>(channel)])) return false;
  out = color;
  return true;
}

bool ParseSize(std::string_view value, int& out) {
  int size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value has to be a positive number: "40px", "" and "0" are refused.
  if (error != std::errc() || end != value.data() + value.size() || size <= 0) return false;
  out = size;
  return true;
}

}  // namespace

// Only a view of the text is kept, so the characters must outlive the reader.
RichTextReader::RichTextReader(std::string_view text, glm::vec4 color, int size) : text_(text) {
  colors_[0] = color;
  sizes_[0] = size;
}

bool RichTextReader::Next(RichChar& out) {
  // Takes several tags in a row, including those at the very end, where no character follows. Each
  // taken tag moves at_ past its '>', so the loop ends.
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
  // A '<' with no '>' anywhere after it cannot be a tag, as in "a < b".
  if (close == std::string_view::npos) return false;
  const std::string_view tag = text_.substr(at_ + 1, close - at_ - 1);
  bool taken = false;
  // Tag names are read whatever their case: "<Color=yellow>" is a colour tag.
  if (SameLetters(tag, "/color") && colorDepth_ > 0) {
    // The opening style is dropped by stepping down; its slot is overwritten by the next opening
    // tag.
    --colorDepth_;
    taken = true;
  } else if (SameLetters(tag, "/size") && sizeDepth_ > 0) {
    --sizeDepth_;
    taken = true;
  } else if (StartsWithLetters(tag, "color=") && colorDepth_ < kDepth) {
    // Parsed into the slot above the current one, which counts only once the depth grows, so a bad
    // value changes nothing visible. At depth 7 this fills slot 8, the last of kDepth + 1.
    taken = ParseColor(tag.substr(6), colors_[colorDepth_ + 1]);
    if (taken) ++colorDepth_;
  } else if (StartsWithLetters(tag, "size=") && sizeDepth_ < kDepth) {
    taken = ParseSize(tag.substr(5), sizes_[sizeDepth_ + 1]);
    if (taken) ++sizeDepth_;
  }
  if (taken) at_ = close + 1;
  return taken;
}

// UTF-8; a broken sequence reads as its first byte.
char32_t RichTextReader::TakeCodePoint() {
  const auto lead = static_cast<unsigned char>(text_[at_]);
  // The lead byte's top bits give the length: 110 starts two bytes, 1110 three and 11110 four.
  // Others, stray continuation bytes included, count as one.
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 1;
  // A sequence cut off by the end of the text is treated like a single byte, so nothing past the
  // end is read.
  if (length == 1 || at_ + length > text_.size()) {
    ++at_;
    return lead;
  }
  // The mask keeps the lead's payload bits. For C3 A9: C3 & 1F is 3, then 3 << 6 | 29 (hex) gives
  // E9, an e with an acute accent.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text_[at_ + i]);
    if ((next & 0xC0) != 0x80) {
      // Moves on by one byte only, so the bytes after the broken lead are read again on their own.
      ++at_;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at_ += length;
  return code;
}

}  // namespace kf
