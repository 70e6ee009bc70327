// The no-internet dialog: its retry button closes it only once the device is
// online again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/EngineComponents.h"
#include "platform/app/InternetReachability.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "startup/NoInternetDialog.h"
#include "startup/StartupComponents.h"

namespace kf::test {
namespace {

// The component types are registered before a test instantiates the dialog's template, which is
// built from them. Reachability is shared by the whole process, so the fixed value is taken back
// at the end.
class NoInternet : public testing::Test {
 protected:
  NoInternet() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    RegisterEngineComponents();
    RegisterStartupComponents();
  }
  ~NoInternet() override { InternetReachability::Reset(); }

  LogCapture log;
  World world;
};

TEST_F(NoInternet, RetryClosesTheDialogOnlyOnceTheDeviceIsOnline) {
  using enum NetworkReachability;
  struct Case {
    NetworkReachability atRetry;
    bool stays;
  };
  // Carrier data and a local network both count as online.
  for (const Case& c : {Case{NotReachable, true}, Case{ReachableViaCarrierDataNetwork, false},
                        Case{ReachableViaLocalAreaNetwork, false}}) {
    // Each case opens its dialog offline, whatever the case before it left set.
    InternetReachability::UseFixed(NotReachable);
    GameObject* shown = Instantiate(world, "screens/NoInternetDialog");
    ASSERT_NE(shown, nullptr);
    world.Frame(1.0f / 60);  // its first frame connects the button
    NoInternetDialog* dialog = shown->GetComponent<NoInternetDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->retryBtn.Get(), nullptr);
    // Changed after the dialog is set up, so the click has to read the state of that moment and
    // not one remembered from the start.
    InternetReachability::UseFixed(c.atRetry);
    EXPECT_TRUE(dialog->retryBtn->Click());
    world.Frame(1.0f / 60);
    EXPECT_EQ(shown->activeSelf(), c.stays) << static_cast<int>(c.atRetry);
    // Retried again offline, a closed dialog that is shown again stays.
    InternetReachability::UseFixed(NotReachable);
    // Changes nothing for the case that stayed open; the other two are reopened, and their button
    // must still be connected.
    shown->SetActive(true);
    EXPECT_TRUE(dialog->retryBtn->Click());
    EXPECT_TRUE(shown->activeSelf());
    // Each case makes its own dialog, so the old one goes before the next.
    world.Destroy(*shown);
  }
  // Compared with an empty list so that a failure prints the errors themselves.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kf::test
