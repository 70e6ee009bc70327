#pragma once
// Input recordings on disk, for `sim --record`, `play --record` and `replay`.
#include <filesystem>
#include <optional>
#include <string>

#include "sim/InputRecording.h"

namespace kf {

// Whether a recording could be written at `path`, asked before a level is
// played for it: what is in the way, naming the file, otherwise nothing. The
// check leaves no file behind.
std::optional<std::string> CheckRecordingWritable(const std::filesystem::path& path);

// Writes the whole file or nothing (a temporary file, then renamed); what went
// wrong, naming the file, otherwise nothing.
std::optional<std::string> WriteRecordingFile(const std::filesystem::path& path,
                                              const InputRecording& recording);

// The recording in the file, or what is wrong with it, naming the file.
RecordingRead ReadRecordingFile(const std::filesystem::path& path);

}  // namespace kf
