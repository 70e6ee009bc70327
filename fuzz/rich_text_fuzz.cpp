// Feeds arbitrary text to the on-screen text's tag reader: tags it does not
// take are shown as text, and reading always ends, with at most one
// character per byte, each in a size above zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kf::RichTextReader reader(text, glm::vec4(1.0f), 32);
  std::size_t characters = 0;
  for (kf::RichChar c; reader.Next(c);) {
    if (++characters > size || c.size <= 0 || c.code > 0x1FFFFF) std::abort();
  }
  return 0;
}
