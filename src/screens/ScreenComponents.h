#pragma once
// Makes the in-level screen components nameable in templates
// ("GameOverScript", "LevelCompletedScript", "HUDScript", "ChapterCompleteUI",
// "StaysInFront" and the rest).
namespace kf {

void RegisterScreenComponents();

}  // namespace kf
