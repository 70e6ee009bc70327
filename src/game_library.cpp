// The game library gathers every game folder; this file keeps it non-empty
// while folders are still arriving.
namespace kf {
void GameLibraryAnchor() {}
}  // namespace kf
