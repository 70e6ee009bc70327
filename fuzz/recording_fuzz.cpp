// Feeds arbitrary bytes to the reader of input recordings: a file from a bug
// report gives a recording or a refusal, never a crash, and a recording read
// writes back to text that reads as the same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kf::RecordingRead read = kf::ReadRecording(text);
  if (!read.recording) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const std::string written = kf::WriteRecording(*read.recording);
  const kf::RecordingRead again = kf::ReadRecording(written);
  if (!again.recording || kf::WriteRecording(*again.recording) != written) std::abort();
  return 0;
}
