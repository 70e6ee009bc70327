#pragma once
// A save file that cannot be used is never deleted: it is renamed beside itself
// with a time stamp ("protected_store.db.damaged-20261223-051419"), together with
// its SQLite journal files, so that support can still look at it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace kf {

// `label` says why ("damaged", "reset"). Returns the new name of the main file,
// or nullopt (with an error line) when it could not be moved. A missing file is
// not an error: nullopt without a line.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view label);

}  // namespace kf
