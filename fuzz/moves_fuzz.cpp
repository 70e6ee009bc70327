// Feeds arbitrary text to the move-set loaders: broken move data must give
// error lines (and a check report), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fighters/MoveCheck.h"
#include "fighters/MoveLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::Log::SetStderrEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kf::MoveSet moves = kf::MoveLibrary::ParseMoveSet(text, "fuzz.json");
  kf::CheckMoveSet(moves, kf::MoveSetUser::Player);
  kf::MoveLibrary::ParseAttackSet(text, "fuzz.json");
  kf::MoveLibrary::ParseGrabSet(text, "fuzz.json");
  kf::MoveLibrary::ParseReactionSet(text, "fuzz.json");
  kf::MoveLibrary::ParseComboSet(text, "fuzz.json");
  kf::Fields::ForgetReports();  // each input is told its unknown fields
  return 0;
}
