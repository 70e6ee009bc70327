#pragma once
// What `sim --tutorial` prints: a block of text per level played, or one JSON
// object per level, then TutorialInd and both forced-upgrade flags.
namespace kf {

struct TutorialRunResult;

void PrintTutorialText(const TutorialRunResult& run);
void PrintTutorialJson(const TutorialRunResult& run);

}  // namespace kf
