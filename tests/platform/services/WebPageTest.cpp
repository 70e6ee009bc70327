/*
 * Checks which addresses OpenWebPage passes on to the SystemBridge, what it returns and which
 * error line it writes when it refuses. The fixture installs a bridge that records addresses, so
 * no browser starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/SystemBridge.h"
#include "platform/services/WebPage.h"

namespace kf {
namespace {

// Keeps a copy of each address as a string of its own, since a string_view does not own its
// characters.
struct BrowserRecorder final : SystemBridge {
  std::vector<std::string> opened;
  void ShowToast(std::string_view) override {}
  void HapticStrong() override {}
  void HapticLight() override {}
  void RequestReview() override {}
  void OpenWebAddress(std::string_view address) override { opened.emplace_back(address); }
};

class WebPageTest : public testing::Test {
 protected:
  void SetUp() override { SystemBridge::Use(&browser); }
  // Takes the recorder out of use while it still exists: the fixture's members are destroyed only
  // after TearDown.
  void TearDown() override { SystemBridge::Use(nullptr); }
  BrowserRecorder browser;
};

TEST_F(WebPageTest, OnlyPlainHttpsAddressesReachTheBrowser) {
  struct Case {
    std::string_view address;
    bool opens;
  };
  const Case cases[] = {
      {"https://kerbfist.example/privacy", true},
      {"https://kerbfist.example:8443/terms?lang=en#top", true},
      {"https://kerbfist.example", true},
      {"http://kerbfist.example/privacy", false},
      {"HTTPS://kerbfist.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://-oProxyCommand=x", false},
      {"https://kerbfist.example/a b", false},
      {"https://kerbfist.example/$(reboot)|x", false},
      {"https://kerbfist.example/\";reboot", false},
      {"https://kerb fist.example/", false},
      {"https://kerbfist.example/\n", false},
      {" https://kerbfist.example", false},
  };
  for (const Case& c : cases) {
    // One recorder serves all the cases; without clearing it, the addresses of earlier cases would
    // be counted again.
    browser.opened.clear();
    LogCapture log;
    const WebPageOpen result = OpenWebPage("[MenuManager]", "privacy policy", c.address);
    EXPECT_EQ(result == WebPageOpen::Opened, c.opens) << c.address;
    EXPECT_EQ(browser.opened.size(), c.opens ? 1u : 0u) << c.address;
    // The refused address is quoted exactly as it came, even when it holds a line break.
    const std::vector<std::string> refusal = {"[MenuManager] privacy policy: '" +
                                              std::string(c.address) +
                                              "' is not an https address — not opened"};
    EXPECT_EQ(log.Errors(), c.opens ? std::vector<std::string>{} : refusal);
  }
}

TEST_F(WebPageTest, WithoutAnAddressNothingIsOpenedAndTheLineSaysSo) {
  LogCapture log;
  EXPECT_EQ(OpenWebPage("[MenuManager]", "terms of use", ""), WebPageOpen::NotConfigured);
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{
                "[MenuManager] terms of use: no address configured — nothing opened"});
}

TEST_F(WebPageTest, TheLoggingBridgeWritesTheAddressInsteadOfOpeningIt) {
  // Replaces the recorder from SetUp. With no bridge given, the call still reports Opened, and the
  // log line is the only trace of it.
  SystemBridge::Use(nullptr);
  LogCapture log;
  EXPECT_EQ(OpenWebPage("[MenuManager]", "privacy policy", "https://kerbfist.example/privacy"),
            WebPageOpen::Opened);
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{"[SystemBridge] open https://kerbfist.example/privacy"});
}

}  // namespace
}  // namespace kf
