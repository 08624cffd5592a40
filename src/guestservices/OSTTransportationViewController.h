#pragma once

#include <memory>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/OSTLocalization.h"
#include "model/OSTUberEstimate.h"
#include "platform/LocationClient.h"
#include "platform/LocationObserver.h"
#include "ui/OSTAbstractWebViewController.h"

namespace ost {

class LocationServices;

// One page of the hotel's transportation information, shipped with the app. The first page
// ("transportation") has a close button and, where the hotel offers rides, a header whose button
// shows how soon the nearest car can pick the guest up. Links open further pages, telephone calls,
// web sites and the hotel's directions.
class OSTTransportationViewController : public OSTAbstractWebViewController, public LocationObserver {
  public:
    static constexpr std::string_view kFirstPageName = "transportation";
    static constexpr std::string_view kPagesFolder = "TransportationWebFiles";
    static constexpr std::string_view kUberButtonId = "uberButton";
    // The ride button's caption until the first estimate arrives.
    static constexpr std::string_view kUberButtonInitialTitle = ost_catalogued("RIDE NOW");

    explicit OSTTransportationViewController(std::string htmlFilename);
    ~OSTTransportationViewController() override;

    bool isFirstPage() const { return htmlFilename() == kFirstPageName; }
    bool hasLocationManager() const { return locationClient_ != nullptr; }
    const std::optional<std::string>& currentLatitude() const { return currentLatitude_; }
    const std::optional<std::string>& currentLongitude() const { return currentLongitude_; }
    const std::vector<OSTUberEstimate>& uberEstimates() const { return uberEstimates_; }
    const std::string& uberButtonTitle() const { return uberButtonTitle_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;
    void locationUpdated(const Coordinate& location) override;

    void setupLocationManager();
    void configureHeaderView();
    void uberButtonTapped();
    void didReceiveTimeEstimates(std::vector<OSTUberEstimate> estimates);

  protected:
    // The pages' own links: further pages, the system (telephone, web), the hotel's directions.
    bool shouldStartLoadWithAddress(const std::string& address) override;
    // The screen takes the page's document title.
    void webViewDidFinishLoad() override;

  private:
    void openPage(const std::string& pageName);

    // The screen's own request for updates: stopping it leaves beacon ranging's updates running.
    std::unique_ptr<LocationClient> locationClient_;
    bool awaitingLocation_ = false;
    std::optional<std::string> currentLatitude_;
    std::optional<std::string> currentLongitude_;
    std::vector<OSTUberEstimate> uberEstimates_;
    bool showsHeader_ = false;
    bool showsUberButton_ = false;
    std::string uberButtonTitle_{ost_tr(kUberButtonInitialTitle)};
};

}  // namespace ost
