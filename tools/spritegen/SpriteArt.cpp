/*
 * Draws the sprites as layered shapes on canvases of fixed size and returns them with their names.
 * Each helper makes its own Canvas, paints from back to front (shadow, rim, face, highlight) and
 * returns the picture, so the order of its calls matters. The sign functions draw on a canvas that
 * RoundButton hands them instead. DrawAllSprites ties names to helpers and colours, and no state
 * passes from one sprite to the next.
 */
#include "SpriteArt.h"

#include <array>
#include <cmath>
#include <string_view>

#include "Canvas.h"

namespace kf::spritegen {
namespace {

constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kInk{0.08f, 0.08f, 0.1f, 1};
constexpr Colour kOrange{1.0f, 0.55f, 0.05f, 1};

// A factor below 1 darkens; alpha is kept, so a translucent colour stays as translucent.
Colour Darker(Colour c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// A bar: a rounded strip with a light top edge, in its colour.
Picture Bar(Colour colour) {
  // The strip stops one pixel short of the canvas edge, which leaves room for its soft outline.
  Canvas canvas(256, 32);
  canvas.RoundBoxGradient(1, 1, 255, 31, 8, colour, Darker(colour, 0.65f));
  canvas.RoundBox(6, 4, 250, 9, 3, {1, 1, 1, 0.25f});
  return canvas.picture();
}

// A round button with a rim and, on it, its sign.
template <typename Sign>
Picture RoundButton(Colour colour, Sign sign) {
  // `sign` is any callable that takes a Canvas&. It runs last, on top of the button, and its
  // coordinates must suit this 128 by 128 canvas.
  Canvas canvas(128, 128);
  canvas.Disc(64, 66, 60, {0, 0, 0, 0.35f});
  canvas.Disc(64, 64, 58, Darker(colour, 0.6f));
  // The face sits 2 pixels above the rim's centre, so the rim shows 4 pixels at the top and 8 at
  // the bottom.
  canvas.Disc(64, 62, 52, colour);
  canvas.Disc(64, 46, 30, {1, 1, 1, 0.12f});
  sign(canvas);
  return canvas.picture();
}

// A glow around a wide button, clear in the middle so the button's face and
// caption show through: soft frames fading outwards.
Picture WideButtonHalo(Colour colour) {
  // 24 pixels larger each way than WideButton's canvas, a margin of 12 on every side.
  Canvas canvas(344, 134);
  for (int step = 0; step < 4; ++step) {
    // Frames 4 wide set 3 apart overlap by a pixel, so no gap shows. The last is 9 out and ends 1
    // pixel inside the canvas; its alpha is down to 0.34 of the colour's.
    const float out = 3.0f * step;
    canvas.RoundFrame(12 - out, 12 - out, 332 + out, 122 + out, 26 + out, 4,
                      {colour.r, colour.g, colour.b, colour.a * (1 - 0.22f * step)});
  }
  return canvas.picture();
}

// An on/off switch as phones draw it: a pill with its knob at the right when
// on (lit), at the left when off (grey), so the state reads without words.
Picture Switch(bool on) {
  const Colour track = on ? Colour{0.2f, 0.72f, 0.3f, 1} : Colour{0.42f, 0.44f, 0.48f, 1};
  Canvas canvas(200, 80);
  canvas.RoundBox(2, 6, 198, 78, 36, {0, 0, 0, 0.35f});
  // A radius of 36 is half the height of 72, which makes the ends half circles.
  canvas.RoundBoxGradient(2, 2, 198, 74, 36, track, Darker(track, 0.75f));
  // Both places are 62 from the pill's middle at 100.
  const float knob = on ? 162 : 38;
  canvas.Disc(knob, 40, 31, {0, 0, 0, 0.25f});
  canvas.Disc(knob, 38, 30, kWhite);
  return canvas.picture();
}

// The shadow reaches 6 pixels below the face, and the light strip covers only its upper part.
Picture WideButton(Colour colour) {
  Canvas canvas(320, 110);
  canvas.RoundBox(2, 6, 318, 108, 26, {0, 0, 0, 0.35f});
  canvas.RoundBoxGradient(2, 2, 318, 102, 26, colour, Darker(colour, 0.7f));
  canvas.RoundBox(14, 8, 306, 40, 16, {1, 1, 1, 0.18f});
  return canvas.picture();
}

// Four fingers 12 apart and 10 wide leave gaps of 2; they run into the palm from row 44, which
// joins them.
void Fist(Canvas& c) {
  c.RoundBox(40, 44, 88, 84, 12, kWhite);
  for (int finger = 0; finger < 4; ++finger)
    c.RoundBox(40 + finger * 12.0f, 36, 50 + finger * 12.0f, 52, 5, kWhite);
}

// Leg and foot overlap between rows 70 and 80, so they read as one shape.
void Boot(Canvas& c) {
  c.RoundBox(50, 30, 70, 80, 6, kWhite);
  c.RoundBox(50, 70, 94, 90, 9, kWhite);
}

// The shaft begins at row 60, above the head's base at 66, so no soft seam shows between them.
void Arrow(Canvas& c) {
  c.Triangle({64, 28}, {96, 66}, {32, 66}, kWhite);
  c.RoundBox(54, 60, 74, 96, 4, kWhite);
}

void Shield(Canvas& c) {
  c.RoundBox(38, 32, 90, 70, 10, kWhite);
  c.Triangle({38, 64}, {90, 64}, {64, 98}, kWhite);
}

// The bar crosses the top of the ring, which covers rows 33 to 43 there.
void Hand(Canvas& c) {
  c.Ring(64, 64, 26, 10, kWhite);
  c.RoundBox(58, 24, 70, 52, 5, kWhite);
}

// Five triangles, 72 degrees apart. Rows grow downwards, so the first angle, -90 degrees, points
// up: its tip is at (64, 26). 0.63 is about half of 72 degrees in radians, which lets neighbours
// meet at the inner corners, and the disc fills the middle.
void Star(Canvas& c) {
  for (int point = 0; point < 5; ++point) {
    const float a = point * 2 * 3.14159265f / 5 - 3.14159265f / 2;
    const glm::vec2 tip(64 + 38 * std::cos(a), 64 + 38 * std::sin(a));
    const glm::vec2 left(64 + 14 * std::cos(a - 0.63f), 64 + 14 * std::sin(a - 0.63f));
    const glm::vec2 right(64 + 14 * std::cos(a + 0.63f), 64 + 14 * std::sin(a + 0.63f));
    c.Triangle(tip, left, right, kWhite);
  }
  c.Disc(64, 64, 16, kWhite);
}

void PauseBars(Canvas& c) {
  c.RoundBox(42, 34, 58, 94, 4, kWhite);
  c.RoundBox(70, 34, 86, 94, 4, kWhite);
}

void PlaySign(Canvas& c) { c.Triangle({48, 34}, {48, 94}, {96, 64}, kWhite); }

Picture OrangeIcon() {
  Canvas canvas(96, 96);
  canvas.Disc(48, 52, 40, Darker(kOrange, 0.75f));
  canvas.Disc(46, 50, 36, kOrange);
  canvas.Disc(36, 38, 10, {1, 1, 1, 0.35f});
  canvas.RoundBox(50, 6, 72, 18, 6, {0.25f, 0.6f, 0.2f, 1});
  return canvas.picture();
}

// A chain of overlapping discs along an arc that hangs below (48, 30). Dividing by 23 lets t reach
// 1 on the last of the 24 steps; the radius grows from 5 at the ends to almost 9 in the middle.
Picture BananaIcon() {
  Canvas canvas(96, 96);
  for (int step = 0; step < 24; ++step) {
    const float t = step / 23.0f;
    const float a = 3.6f + t * 2.0f;
    canvas.Disc(48 + 30 * std::cos(a), 30 - 30 * std::sin(a), 9 - std::abs(t - 0.5f) * 8,
                {0.98f, 0.85f, 0.2f, 1});
  }
  return canvas.picture();
}

// The two discs are the lobes; the triangle overlaps their lower halves and runs to the point.
Picture Heart() {
  Canvas canvas(96, 96);
  const Colour red{0.9f, 0.1f, 0.15f, 1};
  canvas.Disc(32, 36, 22, red);
  canvas.Disc(64, 36, 22, red);
  canvas.Triangle({12, 44}, {84, 44}, {48, 88}, red);
  canvas.Disc(28, 30, 7, {1, 1, 1, 0.4f});
  return canvas.picture();
}

// Each part is a darker box with a skin box 2 pixels smaller on every side, which leaves an
// outline. The palm comes second and covers the finger's lower end.
Picture HandPointer() {
  Canvas canvas(128, 128);
  const Colour skin{1.0f, 0.85f, 0.7f, 1};
  canvas.RoundBox(50, 8, 70, 70, 10, Darker(skin, 0.7f));
  canvas.RoundBox(52, 10, 68, 68, 8, skin);
  canvas.RoundBox(36, 56, 100, 118, 18, Darker(skin, 0.7f));
  canvas.RoundBox(38, 58, 98, 116, 16, skin);
  return canvas.picture();
}

// The face lies over the rim's colour, so a panel of alpha 0.95 is nearly opaque in the middle:
// 0.95 + 0.05 * 0.95 = 0.9975.
Picture Panel(Colour colour) {
  Canvas canvas(256, 256);
  canvas.RoundBox(0, 0, 256, 256, 28, Darker(colour, 0.5f));
  canvas.RoundBoxGradient(6, 6, 250, 250, 24, colour, Darker(colour, 0.75f));
  return canvas.picture();
}

// The box overhangs the canvas by 4 on each side, which keeps its soft edge outside and gives all
// pixels the same alpha.
Picture Dim() {
  Canvas canvas(8, 8);
  canvas.RoundBox(-4, -4, 12, 12, 0, {0, 0, 0, 0.6f});
  return canvas.picture();
}

// A face in the fighter's colours: hair, skin, shirt.
Picture Portrait(Colour shirt, Colour hair) {
  Canvas canvas(128, 128);
  canvas.RoundBox(2, 2, 126, 126, 16, {0.2f, 0.25f, 0.35f, 1});
  // Runs past the bottom of the canvas, so the shirt's lower round corners are cut off.
  canvas.RoundBox(22, 92, 106, 140, 20, shirt);
  canvas.RoundBox(40, 26, 88, 90, 18, {0.92f, 0.74f, 0.6f, 1});
  // Drawn after the face, so that it covers the forehead.
  canvas.RoundBox(36, 18, 92, 40, 12, hair);
  canvas.Disc(54, 58, 4, kInk);
  canvas.Disc(74, 58, 4, kInk);
  canvas.RoundBox(54, 74, 74, 78, 2, Darker(shirt, 0.5f));
  return canvas.picture();
}

// A street at dusk in the chapter's colours.
Picture ChapterPicture(int chapter) {
  constexpr std::array<Colour, 8> skies = {{{0.95f, 0.55f, 0.3f, 1},
                                            {0.45f, 0.65f, 0.9f, 1},
                                            {0.3f, 0.25f, 0.5f, 1},
                                            {0.9f, 0.75f, 0.4f, 1},
                                            {0.5f, 0.8f, 0.7f, 1},
                                            {0.15f, 0.15f, 0.3f, 1},
                                            {0.95f, 0.4f, 0.45f, 1},
                                            {0.6f, 0.6f, 0.65f, 1}}};
  // `chapter` counts from 1 and must stay within the table: 1 to 8.
  const Colour sky = skies[static_cast<std::size_t>(chapter - 1)];
  Canvas canvas(384, 216);
  canvas.RoundBoxGradient(0, 0, 384, 216, 0, sky, Darker(sky, 0.6f));
  for (int house = 0; house < 7; ++house) {
    const float x = house * 56.0f;
    // Uneven but repeatable roof lines between rows 60 and 129: in chapter 1 the first house
    // starts at 83 and the second at 120.
    const float top = 60 + static_cast<float>((house * 37 + chapter * 23) % 70);
    canvas.RoundBox(x, top, x + 52, 170, 0,
                    Darker(sky, 0.35f + 0.05f * static_cast<float>(house % 3)));
    // Rows of windows stop before 150, so the lowest ends above the street at 170. A roof at 83
    // gets rows at 95, 119 and 143.
    for (float wy = top + 12; wy < 150; wy += 24)
      canvas.RoundBox(x + 10, wy, x + 20, wy + 12, 1, {1.0f, 0.85f, 0.4f, 0.8f});
  }
  canvas.RoundBox(0, 170, 384, 216, 0, {0.2f, 0.2f, 0.22f, 1});
  for (int mark = 0; mark < 8; ++mark)
    canvas.RoundBox(mark * 52.0f + 8, 190, mark * 52.0f + 36, 194, 1, {0.9f, 0.85f, 0.5f, 1});
  // The disc in the sky grows with the chapter, from radius 19 to 26.
  canvas.Disc(330, 40, 18 + chapter, {1, 1, 0.85f, 0.9f});
  return canvas.picture();
}

Picture TutorialPicture() {
  Canvas canvas(384, 216);
  canvas.RoundBoxGradient(0, 0, 384, 216, 0, {0.3f, 0.45f, 0.6f, 1}, {0.15f, 0.2f, 0.3f, 1});
  canvas.RoundBox(0, 170, 384, 216, 0, {0.22f, 0.22f, 0.24f, 1});
  canvas.Disc(70, 150, 36, {1, 1, 1, 0.25f});
  // Shares its centre with the fainter disc before it, giving a bright core with a halo.
  canvas.Disc(70, 150, 16, {1, 1, 1, 0.6f});
  canvas.Disc(290, 140, 22, kOrange);
  canvas.Disc(336, 120, 22, {0.2f, 0.5f, 0.9f, 1});
  return canvas.picture();
}

Picture Vignette() {
  Canvas canvas(256, 256);
  // Stays clear up to 0.45 of the way from the middle to a corner.
  canvas.EdgeShade(kWhite, 0.45f);
  return canvas.picture();
}

Picture StickBase() {
  Canvas canvas(192, 192);
  canvas.Disc(96, 96, 92, {0, 0, 0, 0.25f});
  canvas.Ring(96, 96, 88, 6, {1, 1, 1, 0.5f});
  return canvas.picture();
}

Picture StickKnob() {
  Canvas canvas(96, 96);
  canvas.Disc(48, 48, 44, {1, 1, 1, 0.55f});
  canvas.Disc(48, 44, 30, {1, 1, 1, 0.35f});
  return canvas.picture();
}

}  // namespace

std::vector<NamedSprite> DrawAllSprites() {
  const Colour blue{0.2f, 0.45f, 0.9f, 1}, green{0.2f, 0.7f, 0.3f, 1}, red{0.85f, 0.15f, 0.15f, 1};
  const Colour purple{0.55f, 0.25f, 0.8f, 1}, yellow{0.95f, 0.75f, 0.1f, 1};
  // Names become file paths, so a slash puts the sprite in a subfolder and a repeated name would
  // overwrite the earlier file. The lumberjack's portrait and the tutorial picture appear under
  // two names each; change both entries together.
  std::vector<NamedSprite> sprites = {
      {"BarBack", Bar({0.12f, 0.12f, 0.14f, 0.85f})},
      {"BarHealth", Bar({0.25f, 0.85f, 0.3f, 1})},
      {"BarEnemy", Bar({0.9f, 0.2f, 0.15f, 1})},
      {"LevelBar", Bar({0.95f, 0.75f, 0.1f, 1})},
      {"LevelBarAlt", Bar({0.3f, 0.6f, 0.95f, 1})},
      {"RageBack", Bar({0.15f, 0.1f, 0.05f, 0.85f})},
      {"RageFill", Bar(kOrange)},
      {"ButtonBlue", WideButton(blue)},
      {"ButtonGreen", WideButton(green)},
      {"ButtonOrange", WideButton(kOrange)},
      {"ButtonVideo", WideButton(purple)},
      {"ButtonGlow", WideButtonHalo({1, 0.9f, 0.4f, 0.8f})},
      {"ButtonPause", RoundButton({0.3f, 0.3f, 0.35f, 1}, PauseBars)},
      {"ButtonUltimate", RoundButton(kOrange, Star)},
      {"ButtonPunch", RoundButton(red, Fist)},
      {"ButtonKick", RoundButton(blue, Boot)},
      {"ButtonJump", RoundButton(green, Arrow)},
      {"ButtonGuard", RoundButton(yellow, Shield)},
      {"ButtonGrab", RoundButton(purple, Hand)},
      {"SwitchOn", Switch(true)},
      {"SwitchOff", Switch(false)},
      {"StickBase", StickBase()},
      {"StickKnob", StickKnob()},
      {"IconOrange", OrangeIcon()},
      {"IconBanana", BananaIcon()},
      {"IconVideo", RoundButton(purple, PlaySign)},
      {"Heart", Heart()},
      {"HandPointer", HandPointer()},
      {"PanelLeft", Panel({0.18f, 0.28f, 0.5f, 0.95f})},
      {"PanelRight", Panel({0.5f, 0.22f, 0.18f, 0.95f})},
      {"PanelDim", Dim()},
      {"Vignette", Vignette()},
      {"PortraitLumberjack", Portrait({0.8f, 0.15f, 0.12f, 1}, {0.35f, 0.18f, 0.05f, 1})},
      {"portraits/Lumberjack", Portrait({0.8f, 0.15f, 0.12f, 1}, {0.35f, 0.18f, 0.05f, 1})},
      {"portraits/CollegeGuy", Portrait({0.15f, 0.55f, 0.3f, 1}, {0.55f, 0.35f, 0.12f, 1})},
      {"portraits/AgentS", Portrait({0.1f, 0.1f, 0.12f, 1}, {0.75f, 0.1f, 0.1f, 1})},
      {"portraits/AgentJ", Portrait({0.92f, 0.92f, 0.95f, 1}, {0.08f, 0.06f, 0.05f, 1})},
      {"portraits/Valentina", Portrait({0.85f, 0.2f, 0.55f, 1}, {0.12f, 0.08f, 0.06f, 1})},
      {"portraits/Hitman", Portrait({0.55f, 0.05f, 0.08f, 1}, {0.85f, 0.85f, 0.82f, 1})},
      {"portraits/Gentleman", Portrait({0.35f, 0.25f, 0.15f, 1}, {0.5f, 0.5f, 0.52f, 1})},
      {"Tutorial", TutorialPicture()},
      {"ui_chapter/image_tut", TutorialPicture()},
  };
  // The upper bound must match the number of skies in ChapterPicture.
  for (int chapter = 1; chapter <= 8; ++chapter)
    sprites.push_back(
        {"ui_chapter/image_chap_" + std::to_string(chapter), ChapterPicture(chapter)});
  return sprites;
}

}  // namespace kf::spritegen
