#pragma once
// What one launch of a campaign sent to the analytics service, counted on its
// way there: oranges earned by source and spent by sink, upgrades bought,
// levels ended by result, ads shown by kind and notifications scheduled.
// It passes everything on to the service it stands before, so what it counts
// is exactly what `kerbfist events` reads back.
#include <map>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace kf {

struct CampaignCounts {
  std::map<std::string, int> earned;     // by source ("pickup", "gift_rv", "offline", …)
  std::map<std::string, int> spent;      // by sink ("upg_health", "revive", …)
  std::map<std::string, int> levelEnds;  // by result ("win", "lose", "quit")
  std::map<std::string, int> adsShown;   // "rewarded", "interstitial", "app_open"
  int upgradesBought = 0;
  int notificationsScheduled = 0;

  int Earned() const;
  int Spent() const;
  // Adds another launch's counts (a day's table sums its launches).
  void Add(const CampaignCounts& other);
};

class CampaignTally final : public AnalyticsService {
 public:
  explicit CampaignTally(AnalyticsService& service) : service_(service) {}

  const CampaignCounts& counts() const { return counts_; }

  void Start() override { service_.Start(); }
  void SendEvent(std::string_view name, const EventParams& params) override;
  void SendProgression(ProgressionStatus status, std::string_view environment,
                       std::string_view stage) override {
    service_.SendProgression(status, environment, stage);
  }
  void SendAdRevenue(AdRevenueKind kind, std::string_view platform, std::string_view adUnitId,
                     std::string_view placement, double revenue) override;
  void SetUserAttribute(std::string_view key, std::string_view value) override {
    service_.SetUserAttribute(key, value);
  }
  void SetUserAttribute(std::string_view key, std::int32_t value) override {
    service_.SetUserAttribute(key, value);
  }
  void SetUserAttribute(std::string_view key, bool value) override {
    service_.SetUserAttribute(key, value);
  }
  std::string RemoteText(std::string_view key, std::string_view fallback) override {
    return service_.RemoteText(key, fallback);
  }
  void OnRemoteValuesArrived(std::function<void()> handler) override {
    service_.OnRemoteValuesArrived(std::move(handler));
  }

 private:
  AnalyticsService& service_;
  CampaignCounts counts_;
};

}  // namespace kf
