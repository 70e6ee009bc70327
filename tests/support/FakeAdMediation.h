#pragma once
// An ad mediation service that only records what the game asks and answers
// when the test says so, from whatever thread the test answers on.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/AdMediationService.h"

namespace kf::test {

class FakeAdMediation final : public AdMediationService {
 public:
  struct Request {
    std::string what;  // "load" or "show"
    AdFormat format;
    std::string adUnitId;
  };

  std::string sdkKey;
  std::function<void()> initialized;  // the pending start-up notice
  std::map<AdFormat, bool> ready;
  std::vector<Request> requests;

  void SetSdkKey(std::string_view key) override { sdkKey = key; }
  void Initialize(std::function<void()> done) override { initialized = std::move(done); }
  void SetNotices(AdFormat format, AdNoticeHandler handler) override {
    const std::lock_guard lock(mutex_);
    handlers_[format] = std::move(handler);
  }
  void Load(AdFormat format, std::string_view adUnitId) override {
    requests.push_back({"load", format, std::string(adUnitId)});
  }
  bool IsReady(AdFormat format, std::string_view) override { return ready[format]; }
  void Show(AdFormat format, std::string_view adUnitId) override {
    requests.push_back({"show", format, std::string(adUnitId)});
  }

  // The service reports a notice of the format, through the handler the game set.
  void Notify(AdFormat format, AdNotice notice, const AdInfo& ad = {}) {
    const std::lock_guard lock(mutex_);
    if (const AdNoticeHandler& handler = handlers_[format]) handler(notice, ad);
  }
  int Count(std::string_view what, AdFormat format) const {
    int count = 0;
    for (const Request& request : requests)
      if (request.what == what && request.format == format) ++count;
    return count;
  }

 private:
  std::mutex mutex_;
  std::map<AdFormat, AdNoticeHandler> handlers_;
};

}  // namespace kf::test
