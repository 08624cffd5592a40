#pragma once

#include <functional>
#include <optional>
#include <string>

#include "OSTRequestType.h"
#include "platform/Date.h"
#include "platform/Reachability.h"

namespace ost {

inline constexpr const char* OST_LAST_SUCCESSFUL_UPDATE = "OST_LAST_SUCCESSFUL_UPDATE";

// Whether the stored reservations and hotels are as the service last gave them. After a failed
// fetch on activation the app shows what the store holds and says it may be out of date, with the
// time of the last successful update, until a fetch succeeds; when the network comes back the fetch
// runs again by itself. The time is a preference, so it goes with the session at sign-out.
// Main queue only, except the network news, which is passed there.
class OSTDataFreshness {
  public:
    OSTDataFreshness();
    ~OSTDataFreshness();
    OSTDataFreshness(const OSTDataFreshness&) = delete;
    OSTDataFreshness& operator=(const OSTDataFreshness&) = delete;

    static OSTDataFreshness& shared();

    // After reservations and hotels have been stored from the service.
    void markUpdated();
    // After a fetch failed for a reason other than a refused session.
    void markOutOfDate();
    // At sign-out: no notice until the next failed fetch.
    void forgetSession() { setOutOfDate(false); }
    bool isOutOfDate() const { return outOfDate_; }
    std::optional<Date> lastSuccessfulUpdate() const;
    // The notice to show while out of date; none otherwise.
    std::optional<std::string> notice() const;

    // Runs whenever the notice changes (shown, or gone).
    void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }

    // The request type of the automatic refetch: it changes no screen.
    static constexpr OSTRequestType refetchRequestType = OSTRequestType::foreground;

  private:
    void networkChanged(ReachabilityStatus status);
    void refetch();
    void setOutOfDate(bool outOfDate);

    bool outOfDate_ = false;
    bool refetching_ = false;
    std::function<void()> changeHandler_;
    Reachability* reachability_ = nullptr;
    Reachability::Token reachabilityToken_ = 0;
};

}  // namespace ost
