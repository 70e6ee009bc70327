#pragma once
// How `kerbfist sim --campaign` shows a simulated player's life: a table with
// one row per day (levels, oranges earned by source, upgrades, ads shown and
// reminders scheduled) and a total, or one JSON object per launch.
#include <string>
#include <vector>

namespace kf {

struct CampaignLaunchRecord;

// What the campaign was asked for, for its heading.
struct CampaignLabel {
  int days = 0;
  std::uint64_t seed = 1;
  std::string skill;
  int difficulty = 1;
};

// Prints rows as the launches come: a day's row once its last launch is in.
class CampaignTable {
 public:
  explicit CampaignTable(const CampaignLabel& label);
  void Add(const CampaignLaunchRecord& launch);
  // The last day's row, the total and the save's state at the end.
  void Finish();

 private:
  void PrintDay();

  CampaignLabel label_;
  std::vector<CampaignLaunchRecord> day_;
  std::vector<CampaignLaunchRecord> all_;
};

void PrintCampaignLaunchJson(const CampaignLaunchRecord& launch);

}  // namespace kf
