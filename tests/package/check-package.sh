#!/usr/bin/env bash
# Checks a built Debian package from the outside: unpacks it into a scratch root and runs the
# programs from there, with OSTREL_RESOURCES_DIR unset and nothing in them that names the source
# tree, so they can only find what the package holds. Then the desktop entry, the metainfo, the
# manual pages and lintian.
#
# usage: check-package.sh PACKAGE.deb
set -euo pipefail

if [[ $# -ne 1 || ! -f $1 ]]; then
    echo "usage: $0 PACKAGE.deb" >&2
    exit 2
fi
package=$(realpath "$1")
source_root=$(cd "$(dirname "$0")/../.." && pwd)
e2e=$source_root/tests/e2e

missing=()
for tool in dpkg-deb lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "check-package: SKIPPED, no ${missing[*]} on this machine (scripts/setup installs them)"
    exit 0
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "check-package: FAILED: $*" >&2
    failures=$((failures + 1))
}

dpkg-deb -x "$package" "$scratch/root"
usr=$scratch/root/usr
data=$usr/share/ostrel

# Nothing the programs could fall back on: no path into the source checkout (the build folders
# are inside it), and no images folder, which the app draws from its own built-in copies.
for program in ostrel-app ostrel-console ostrel-sample-service; do
    if [[ ! -x $usr/bin/$program ]]; then
        fail "the package has no usr/bin/$program"
    elif grep -qaF "$source_root" "$usr/bin/$program"; then
        fail "usr/bin/$program names the source tree $source_root"
    fi
done
# The package is no developer build: its app carries neither the developer panel nor its shortcut
# nor its texts.
if [[ -x $usr/bin/ostrel-app ]]; then
    if ! "$source_root/tests/package/developer-marks.sh" "$usr/bin/ostrel-app" >"$scratch/developer-marks"; then
        fail "the developer tools' marks could not be looked for in usr/bin/ostrel-app (is strings there?)"
    elif [[ -s $scratch/developer-marks ]]; then
        fail "usr/bin/ostrel-app holds the developer tools: $(paste -sd, "$scratch/developer-marks")"
    else
        echo "check-package: usr/bin/ostrel-app holds no developer tools"
    fi
fi
for file in sql/create.sql css/base.css pages/privacy-policy.html locale/fr.po locale/ar.po sample-service/demo.json; do
    [[ -f $data/$file ]] || fail "the package has no usr/share/ostrel/$file"
done
[[ ! -e $data/locale/ostrel.pot ]] || fail "usr/share/ostrel/locale/ostrel.pot is installed although only translators use it"
[[ ! -e $data/images ]] || fail "usr/share/ostrel/images is installed although the app carries its images"

unset OSTREL_RESOURCES_DIR OSTREL_SAMPLE_SERVICE
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data
mkdir -p "$HOME"
cd "$scratch"

# The console signs in against the packaged sample service, which reads its packaged demo data;
# the transcripts must match the end-to-end sessions' own.
now=$(sed -n 's/^set(OSTREL_E2E_NOW "\([^"]*\)".*/\1/p' "$e2e/CMakeLists.txt")
zone=$(sed -n 's/^set(OSTREL_E2E_TZ "\([^"]*\)".*/\1/p' "$e2e/CMakeLists.txt")
# The runner and the sessions are copied out of the checkout, so that (traced, below) any path into
# the checkout can only come from the programs.
mkdir -p "$scratch/e2e"
cp "$e2e/run-session.sh" "$scratch/e2e/"
unset OLDPWD  # bash looks at the folder it names as it starts
# trace NAME COMMAND...: runs the command, under strace when it is here, logging every file its
# processes open or look at into $scratch/NAME.trace.
traced=()
trace() {
    local name=$1
    shift
    if command -v strace >/dev/null; then
        traced+=("$name")
        strace -f -qq -o "$scratch/$name.trace" \
            -e trace=open,openat,openat2,stat,lstat,newfstatat,statx,access,faccessat,faccessat2,readlink,execve "$@"
    else
        "$@"
    fi
}
for session in member-sign-in transportation-pages; do
    cp "$e2e/$session.script" "$e2e/$session.expected" "$scratch/e2e/"
    if ! trace "$session" bash "$scratch/e2e/run-session.sh" "$usr/bin/ostrel-console" "$usr/bin/ostrel-sample-service" "" \
        "$scratch/e2e/$session.script" "$scratch/e2e/$session.expected" "$now" "$zone" en_US >"$scratch/$session.log" 2>&1; then
        cat "$scratch/$session.log" >&2
        fail "the console session $session differs when run from the package"
    else
        echo "check-package: console session $session from the package matches its transcript"
    fi
done

if ! QT_QPA_PLATFORM=offscreen trace self-test "$usr/bin/ostrel-app" --self-test >"$scratch/self-test.log" 2>&1; then
    cat "$scratch/self-test.log" >&2
    fail "the packaged ostrel-app --self-test"
else
    echo "check-package: ostrel-app --self-test from the package: $(tail -n 1 "$scratch/self-test.log")"
fi
# A launch to the first screen, which opens the store (schema) and draws the sign-in screen's logos.
if ! QT_QPA_PLATFORM=offscreen trace app-launch "$usr/bin/ostrel-app" --exit-after-first-frame \
    --data-dir "$scratch/app-data" >"$scratch/app-launch.log" 2>&1; then
    cat "$scratch/app-launch.log" >&2
    fail "the packaged ostrel-app did not reach its first frame"
fi

# No program looked into the checkout; the Qt app read nothing of usr/share/ostrel, as it carries
# its resources.
if [[ ${#traced[@]} -eq 0 ]]; then
    echo "check-package: SKIPPED the trace of the files the programs open: no strace on this machine"
fi
failures_before_traces=$failures
for name in "${traced[@]}"; do
    if grep -F "$source_root" "$scratch/$name.trace" >"$scratch/$name.source-paths"; then
        fail "$name opened paths in the source tree, first: $(head -n 1 "$scratch/$name.source-paths")"
    fi
    if [[ $name == self-test || $name == app-launch ]] &&
        grep -F "$data" "$scratch/$name.trace" >"$scratch/$name.data-paths"; then
        fail "ostrel-app ($name) read usr/share/ostrel, first: $(head -n 1 "$scratch/$name.data-paths")"
    fi
done
[[ ${#traced[@]} -eq 0 || $failures -ne $failures_before_traces ]] ||
    echo "check-package: traced ${traced[*]}: nothing opened in the source tree, nothing of usr/share/ostrel by ostrel-app"

desktop-file-validate "$usr/share/applications/com.ostrel.MyStay.desktop" ||
    fail "desktop-file-validate"
grep -qx 'X-Purism-FormFactor=Workstation;Mobile;' "$usr/share/applications/com.ostrel.MyStay.desktop" ||
    fail "the desktop entry has no mobile form factor"
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$usr/share/applications/com.ostrel.MyStay.desktop")
[[ -x $usr/bin/$exec_command ]] || fail "the desktop entry starts $exec_command, which the package lacks"
appstreamcli validate --no-net "$usr/share/metainfo/com.ostrel.MyStay.metainfo.xml" >"$scratch/appstream.log" 2>&1 || {
    cat "$scratch/appstream.log" >&2
    fail "appstreamcli validate"
}
# The version the package states is the one its changelog and its metainfo's latest release name.
version=$(dpkg-deb -f "$package" Version)
changelog_version=$(zcat "$usr/share/doc/ostrel/changelog.Debian.gz" 2>/dev/null | sed -n '1s/^ostrel (\([^)]*\)).*/\1/p' || true)
[[ $changelog_version == "$version" ]] || fail "the changelog's version $changelog_version is not the package's $version"
grep -q "<release version=\"${version%-*}\"" "$usr/share/metainfo/com.ostrel.MyStay.metainfo.xml" ||
    fail "the metainfo has no release ${version%-*}"
for side in 48 64 128 256 512; do
    icon=$usr/share/icons/hicolor/${side}x${side}/apps/com.ostrel.MyStay.png
    [[ $(file -b "$icon" 2>/dev/null) == "PNG image data, $side x $side,"* ]] || fail "no ${side}x${side} PNG icon"
done
[[ -f $usr/share/icons/hicolor/scalable/apps/com.ostrel.MyStay.svg ]] || fail "no scalable icon"
for program in ostrel-console ostrel-sample-service; do
    page=$usr/share/man/man1/$program.1.gz
    if [[ ! -f $page ]] || ! zcat "$page" | grep -q '^\.TH'; then
        fail "no manual page for $program"
    fi
done

# Errors fail the check; warnings are listed for the record.
lintian --no-tag-display-limit "$package" >"$scratch/lintian.log" 2>&1 || true
grep '^W: ' "$scratch/lintian.log" | sed 's/^/check-package: lintian /' || true
if grep -q '^E: ' "$scratch/lintian.log"; then
    grep '^E: ' "$scratch/lintian.log" >&2
    fail "lintian reports errors"
fi

if [[ $failures -gt 0 ]]; then
    exit 1
fi
echo "check-package: $(basename "$package") passed"
