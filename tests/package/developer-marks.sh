#!/usr/bin/env bash
# Lists which marks of the developer tools a built ostrel-app holds, one a line: the panel's files,
# class and object names, its shortcut and its texts, in the code or in the QML the app embeds
# (whose texts and file names are kept as UTF-16, hence the three encodings). A developer build
# holds every one; the package's app (check-package.sh) none. The package's programs are stripped:
# an unstripped build without the tools still names DeveloperTools in its symbol table.
#
# usage: developer-marks.sh OSTREL-APP [--expect-all]
#   --expect-all  fail unless every mark is found (run on a developer build, it shows that the
#                 marks and this way of finding them still fit the code)
set -euo pipefail

if [[ $# -lt 1 || ! -f $1 ]]; then
    echo "usage: $0 OSTREL-APP [--expect-all]" >&2
    exit 2
fi
binary=$1
marks=("DeveloperPanel.qml" "DeveloperLayer.qml" "DeveloperTools" "developerPanel" "Developer panel"
    "Ctrl+D" "fireNextReminder" "fireDueReminders" "networkOffline" "Beacon major" "Notification alerts:"
    "Debug log")

text=$({ strings -a "$binary"; strings -a -e l "$binary"; strings -a -e b "$binary"; })
missing=0
for mark in "${marks[@]}"; do
    if grep -qF -- "$mark" <<<"$text"; then
        echo "$mark"
    else
        missing=$((missing + 1))
        [[ ${2:-} != --expect-all ]] || echo "developer-marks: $binary has no \"$mark\"" >&2
    fi
done
[[ ${2:-} != --expect-all || $missing -eq 0 ]]
