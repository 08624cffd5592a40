#!/usr/bin/env python3
"""Reads an iCalendar file with python3-icalendar, an implementation independent of the app's, and
prints what it found as JSON for the calling test to check: the calendar's properties, the zone, each
event's properties and alarms, and whether every physical line is at most 75 octets of whole UTF-8
sequences."""
import json
from datetime import timedelta
import sys

import icalendar


def text(value):
    if hasattr(value, "dt") and not isinstance(value.dt, timedelta):
        dt = value.dt
        tzid = value.params.get("TZID")
        return {"value": dt.isoformat(), "tzid": tzid, "floating": getattr(dt, "tzinfo", None) is None}
    if isinstance(value, icalendar.vGeo):
        return [value.latitude, value.longitude]
    if hasattr(value, "to_ical") and not isinstance(value, str):
        return value.to_ical().decode("utf-8")
    return str(value)


def main(path):
    raw = open(path, "rb").read()
    lines = raw.split(b"\r\n")
    folding = {"longest_line": max(len(line) for line in lines), "whole_utf8_lines": True,
               "crlf_only": b"\n" not in raw.replace(b"\r\n", b"")}
    for line in lines:
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            folding["whole_utf8_lines"] = False
    calendar = icalendar.Calendar.from_ical(raw)
    found = {"calendar": {key: text(value) for key, value in calendar.items()}, "folding": folding,
             "timezones": [], "events": []}
    for component in calendar.walk():
        if component.name == "VTIMEZONE":
            found["timezones"].append(str(component.get("TZID")))
        if component.name == "VEVENT":
            event = {key: text(value) for key, value in component.items()}
            event["alarms"] = [{key: text(value) for key, value in alarm.items()}
                               for alarm in component.walk("VALARM")]
            event["components"] = [sub.name for sub in component.subcomponents]
            found["events"].append(event)
    json.dump(found, sys.stdout, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
