/*
 * Checks how keys are matched to controls: the built-in bindings, a JSON text laid over them, and
 * the file that holds that text between runs. Parsing starts from the defaults, so a control the
 * text leaves out, or gives wrongly, keeps its own keys. ControlOf answers Control::Count for a
 * key bound to nothing.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/ControlsFile.h"
#include "platform/core/Log.h"

namespace kf {
namespace {

TEST(ControlsFile, TheDefaultsWorkTheTouchControls) {
  // Left answers to both the arrow and A, while F5 is bound to nothing.
  const KeyBindings bindings = DefaultBindings();
  const struct {
    int key;
    Control control;
  } cases[] = {
      {SDLK_z, Control::Punch},     {SDLK_x, Control::Kick},  {SDLK_SPACE, Control::Jump},
      {SDLK_LEFT, Control::Left},   {SDLK_a, Control::Left},  {SDLK_w, Control::Up},
      {SDLK_ESCAPE, Control::Back}, {SDLK_p, Control::Pause}, {SDLK_F5, Control::Count},
  };
  for (const auto& c : cases) EXPECT_EQ(bindings.ControlOf(c.key), c.control) << c.key;
}

TEST(ControlsFile, AnEntryRebindsItsControlOnly) {
  const KeyBindings bindings = ParseBindings(R"({"punch": ["F", "Return"]})");
  EXPECT_EQ(bindings.ControlOf(SDLK_f), Control::Punch);
  EXPECT_EQ(bindings.ControlOf(SDLK_RETURN), Control::Punch);
  // The list replaces the default keys and does not add to them, so Z no longer punches.
  EXPECT_EQ(bindings.ControlOf(SDLK_z), Control::Count);
  EXPECT_EQ(bindings.ControlOf(SDLK_x), Control::Kick);
}

TEST(ControlsFile, ABadEntryIsNamedAndItsDefaultKept) {
  const struct {
    std::string_view text;
    std::string_view named;
  } cases[] = {
      {R"({"punch": ["NoSuchKey"]})", "\"punch\""},
      {R"({"punch": "Z"})", "\"punch\""},
      {R"({"punch": []})", "\"punch\""},
      {R"({"fireball": ["F"]})", "\"fireball\""},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier case's error from passing for this one's.
    LogCapture log;
    const KeyBindings bindings = ParseBindings(c.text);
    EXPECT_TRUE(log.ContainsError(c.named)) << c.text;
    EXPECT_EQ(bindings.ControlOf(SDLK_z), Control::Punch) << c.text;
  }
}

TEST(ControlsFile, TheFirstRunWritesTheDefaultsForThePlayerToEdit) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "controls-first-run";
  // A folder left by an earlier run could already hold the file, and then this would be no first
  // run.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "controls.json";
  LoadBindings(file);
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    // Opening the stream replaces the defaults just written, and the end of the block closes it,
    // so the text is on disk before LoadBindings reads it.
    std::ofstream edit(file);
    edit << R"({"jump": ["Up"]})";
  }
  EXPECT_EQ(LoadBindings(file).ControlOf(SDLK_UP), Control::Jump);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kf
