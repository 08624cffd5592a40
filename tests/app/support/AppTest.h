#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/OSTReservation.h"
#include "platform/FixedTokenRemoteNotifications.h"
#include "platform/InProcessLocalNotifications.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/SimulatedLocationServices.h"
#include "support/ContextTest.h"
#include "support/SampleServiceProcess.h"
#include "support/TestHttpServer.h"
#include "ui/UiEvent.h"
#include "ui/UiState.h"

namespace ost {
class AppDelegate;
}

namespace ost::test {

// The app in a fresh context (ContextTest) with every platform service simulated (reachability, local
// and remote notifications, location and Bluetooth, URL opener), talking HTTP over loopback either to
// the sample service (a child process, started on first use) or to a scripted server.
class AppTest : public ContextTest {
  protected:
    AppTest();
    ~AppTest() override;

    InProcessLocalNotifications& localNotifications() { return *localNotifications_; }
    FixedTokenRemoteNotifications& remoteNotifications() { return *remoteNotifications_; }
    SimulatedLocationServices& locationServices() { return *locationServices_; }
    RecordingUrlOpener& urlOpener() { return *urlOpener_; }

    // Points the service settings at the sample service, starting it the first time; fails the test
    // when it cannot start.
    SampleServiceProcess& useSampleService();
    // Points the service settings at a scripted server, made the first time.
    TestHttpServer& useScriptedServer();
    // Points the service settings at a loopback port that nothing listens on.
    void useUnreachableService();
    // The phone loses its network: the service client sees it, and the app's own word on it (the
    // network-unavailable alert) is answered, so that what follows is the screen's own reply.
    void goOffline();

    // Waits until the progress HUD put up for a service call is gone again, then drains the queues.
    void waitForService();

    // The application object launched and activated, as the platform does at a cold start.
    AppDelegate& launch();
    bool isLoadingScreenPresented();
    // Until the loading screen has gone (its fetch finished, the app flow has chosen).
    void waitForLoadingScreenToFinish();

    // Signs in through the service as the demo member (Veyra) or demo guest (confirmation); true on success.
    bool signInMember();
    bool signInGuest();
    // Fetches the signed-in guest's stays and hotels into the store, as a sign-in does; fails the
    // test on an error.
    void fetchReservations();
    // The stored stay with that confirmation number, if there is one.
    std::optional<OSTReservation> storedStay(const std::string& confirmationNumber);
    // Stores session items in the keychain as a sign-in would.
    void storeSession(const std::string& sessionId, const std::string& authorizationType = "veyra");

    UiState snapshot();
    UiEventResult dispatch(const UiEvent& event);
    // Opens the side menu and chooses the item with this title, as the guest does.
    void selectMenuRow(const std::string& title);
    // The class name of the screen shown at the root (under any modal), empty before there is one.
    std::string rootScreenName();
    // Class names of the screens presented over the root, alerts included, bottom to top.
    std::vector<std::string> presentedScreenNames();

  private:
    // Stopped after the context has ended (see the destructor).
    std::unique_ptr<SampleServiceProcess> sampleService_;
    std::unique_ptr<TestHttpServer> scriptedServer_;
    std::shared_ptr<InProcessLocalNotifications> localNotifications_;
    std::shared_ptr<FixedTokenRemoteNotifications> remoteNotifications_;
    std::shared_ptr<SimulatedLocationServices> locationServices_;
    std::shared_ptr<RecordingUrlOpener> urlOpener_;
};

}  // namespace ost::test
