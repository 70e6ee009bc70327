#pragma once
// Makes the in-level screen components nameable in templates
// ("GameOverScript", "LevelCompletedScript", "HUDScript", "ChapterCompleteUI").
namespace kf {

void RegisterScreenComponents();

}  // namespace kf
