#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OSTStayExportDetails.h"
#include "model/OSTLocalization.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/ButtonStyle.h"
#include "ui/UiElement.h"

namespace ost {

class ViewController;

// The two ways a stay leaves the app, as the reservation details and My Stay offer them: "Add to
// Calendar" writes the stay's iCalendar file and hands it to the desktop's calendar (or says where it
// is saved), "Share" puts the stay's text on the clipboard and saves its JSON-LD beside it.
class OSTStayExportAction {
  public:
    static constexpr std::string_view kAddToCalendarButtonId = "addToCalendarButton";
    static constexpr std::string_view kShareButtonId = "shareStayButton";

    // The stay's exported files and texts, as the console's share prints them.
    struct SharedStay {
        std::string text;
        std::string jsonLd;
        std::optional<std::filesystem::path> calendarFile;
        std::optional<std::filesystem::path> jsonLdFile;
    };

    // The two buttons, side by side, for a screen's body, after any `leading` elements of that row.
    static UiElement buttons(ButtonStyle style = ButtonStyle::plain, std::vector<UiElement> leading = {});
    // The calendar button alone, under a screen's own caption.
    static UiElement calendarButton(std::string title);
    // True when `target` was one of them and the action ran.
    static bool handleTap(std::string_view target, ViewController& screen,
                          const std::optional<OSTReservation>& reservation,
                          const std::optional<OSTProperty>& property);

    // The details with the bookings and sequence remembered for the stay.
    static std::optional<OSTStayExportDetails> detailsFor(const OSTReservation& reservation,
                                                          const OSTProperty& property);

    static void addToCalendar(ViewController& screen, const OSTReservation& reservation,
                              const OSTProperty& property);
    static void share(ViewController& screen, const OSTReservation& reservation, const OSTProperty& property);
    // Writes both files and returns them with the texts; none without usable stay days.
    static std::optional<SharedStay> exportForSharing(const OSTReservation& reservation,
                                                      const OSTProperty& property);

    // A booking changed the stay: it is remembered for later exports, and when the guest had added the
    // stay to a calendar, the event's sequence goes up and the update is offered over the front screen.
    static void noteBookings(const OSTReservation& reservation, const OSTProperty& property,
                             const OSTStayBookings& bookings);

    // Writes the calendar file and opens it through the URL opener; where nothing opens it, tells the
    // guest where it is saved. False when it could not be written.
    static bool saveAndOfferCalendarFile(ViewController& screen, const OSTStayExportDetails& details);
};

}  // namespace ost
