#pragma once
// A line of text put together in room of its own, so that a log line written
// in the middle of a fight allocates nothing:
//   Log::Info(LineText() << "[SlowMotion] Play scale=" << scale << " for " << seconds);
// Numbers read as ShortestText writes them. A line longer than the room still
// comes out whole, from the heap.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kf {

class LineText {
 public:
  static constexpr std::size_t kRoom = 256;

  LineText& operator<<(std::string_view text);
  LineText& operator<<(float value);
  LineText& operator<<(double value);

  std::string_view view() const;
  operator std::string_view() const { return view(); }

 private:
  std::array<char, kRoom> room_;
  std::size_t size_ = 0;
  std::string spilled_;  // the whole line, once it outgrew the room
};

}  // namespace kf
