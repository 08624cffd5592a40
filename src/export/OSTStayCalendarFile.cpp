#include "OSTStayCalendarFile.h"

#include <fmt/format.h>
#include <libical/ical.h>
#include <unicode/vtzone.h>

#include <memory>

#include "OSTStayShareText.h"
#include "model/OSTLocalization.h"

namespace ost {

namespace {

constexpr int kEveningHour = 18;

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

icaltimetype icalTimeOf(const OSTHotelWallTime& wall) {
    icaltimetype time = icaltime_null_time();
    time.year = wall.year;
    time.month = wall.month;
    time.day = wall.day;
    if (wall.time) {
        time.hour = wall.time->hour;
        time.minute = wall.time->minutes;
    } else {
        time.is_date = 1;
    }
    return time;
}

// DTSTART and DTEND: a date, a floating local time, or a local time in the hotel's zone.
void addTime(icalcomponent* event, icalproperty* property, const OSTHotelWallTime& wall,
             const OSTStayExportDetails& details) {
    if (wall.time && details.timeZone) {
        icalproperty_add_parameter(property, icalparameter_new_tzid(details.timeZone->c_str()));
    }
    icalcomponent_add_property(event, property);
}

// ICU writes the zone's rules around the stay (its "simple" form, which every calendar reads);
// libical parses them into the component. ICU's own X- line (its data version) is left out.
Component vtimezoneFor(const OSTStayExportDetails& details) {
    std::unique_ptr<icu::VTimeZone> zone(
        icu::VTimeZone::createVTimeZoneByID(icu::UnicodeString::fromUTF8(*details.timeZone)));
    if (!zone) {
        return nullptr;
    }
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    zone->writeSimple(details.instantOf(details.checkIn).secondsSince1970 * 1000.0, text, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    std::string utf8;
    text.toUTF8String(utf8);
    Component parsed(icalparser_parse_string(utf8.c_str()));
    if (!parsed || icalcomponent_isa(parsed.get()) != ICAL_VTIMEZONE_COMPONENT) {
        return nullptr;
    }
    while (icalproperty* extra = icalcomponent_get_first_property(parsed.get(), ICAL_X_PROPERTY)) {
        icalcomponent_remove_property(parsed.get(), extra);
        icalproperty_free(extra);
    }
    return parsed;
}

std::string descriptionOf(const OSTStayExportDetails& details) {
    std::string text =
        ost_tr("Confirmation number: {number}", fmt::arg("number", details.confirmationNumber));
    if (details.telephone) {
        text += '\n';
        text += ost_tr("Hotel phone: {phone}", fmt::arg("phone", *details.telephone));
    }
    if (details.taxiPickup && details.taxiPickup->time) {
        text += '\n';
        text += ost_tr("Taxi pick-up: {time}",
                       fmt::arg("time", OSTStayShareText::whenText(details, *details.taxiPickup)));
    }
    return text;
}

Component reminderFor(const OSTStayExportDetails& details) {
    Component alarm(icalcomponent_new_valarm());
    icalcomponent_add_property(alarm.get(), icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(
        alarm.get(), icalproperty_new_description(
                         ost_tr("Arriving tomorrow: {hotel}", fmt::arg("hotel", details.hotelName)).c_str()));
    // From the start of the event back to six in the evening of the day before.
    int minutesAfterMidnight =
        details.checkIn.time ? details.checkIn.time->hour * 60 + details.checkIn.time->minutes : 0;
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-(minutesAfterMidnight + (24 - kEveningHour) * 60) * 60);
    icalcomponent_add_property(alarm.get(), icalproperty_new_trigger(trigger));
    return alarm;
}

}  // namespace

std::string OSTStayCalendarFile::icsForStay(const OSTStayExportDetails& details, Date stamp) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Ostrel//My Stay//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(
        calendar.get(),
        icalproperty_new_method(details.cancelled ? ICAL_METHOD_CANCEL : ICAL_METHOD_PUBLISH));
    if (details.timeZone && details.checkIn.year != 0 && (details.checkIn.time || details.checkOut.time)) {
        if (Component zone = vtimezoneFor(details)) {
            icalcomponent_add_component(calendar.get(), zone.release());
        }
    }

    Component event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(details.uid.c_str()));
    icalcomponent_add_property(
        event.get(), icalproperty_new_dtstamp(icaltime_from_timet_with_zone(
                         static_cast<time_t>(stamp.secondsSince1970), 0, icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(event.get(), icalproperty_new_sequence(details.sequence));
    // A cancelled stay the service no longer lists is known by its UID alone.
    if (details.checkIn.year != 0) {
        addTime(event.get(), icalproperty_new_dtstart(icalTimeOf(details.checkIn)), details.checkIn, details);
        addTime(event.get(), icalproperty_new_dtend(icalTimeOf(details.checkOut)), details.checkOut, details);
    }
    icalcomponent_add_property(event.get(), icalproperty_new_summary(details.hotelName.c_str()));
    std::string address = details.addressText();
    if (!address.empty()) {
        icalcomponent_add_property(event.get(), icalproperty_new_location(address.c_str()));
    }
    if (details.latitude && details.longitude) {
        icalgeotype geo;
        geo.lat = *details.latitude;
        geo.lon = *details.longitude;
        icalcomponent_add_property(event.get(), icalproperty_new_geo(geo));
    }
    icalcomponent_add_property(event.get(), icalproperty_new_description(descriptionOf(details).c_str()));
    icalcomponent_add_property(
        event.get(),
        icalproperty_new_status(details.cancelled ? ICAL_STATUS_CANCELLED : ICAL_STATUS_CONFIRMED));
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (!details.cancelled) {
        icalcomponent_add_component(event.get(), reminderFor(details).release());
    }
    icalcomponent_add_component(calendar.get(), event.release());

    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string ics = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    return ics;
}

}  // namespace ost
