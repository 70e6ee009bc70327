#pragma once
// Where the level's popups and banners go: the top-most screen root above the
// level's go-on hand, which lies on the level's own screen, else the top-most
// root of any screen in the scene; null when the scene shows no screen.
namespace kf {

class Canvas;
class World;

Canvas* FindRootScreen(World& world);

}  // namespace kf
