#!/usr/bin/env bash
# Runs one scripted console session against a fresh sample service and compares what the console
# printed with the expected transcript. On a mismatch the actual transcript is written beside the
# expected one (NAME.actual) and the difference is shown. OSTREL_UPDATE_GOLDENS=1 rewrites the
# expected transcript instead.
#
# A session may have a NAME.setup file beside its script, one step a line, run in order before the
# session itself (which then shares the data folder and the service with them):
#   session FILE    a console session with that script (from this folder); its transcript is not compared
#   faults JSON     the service's injected faults (PUT /test/faults); the service then runs with --test-faults
#   flags ARGS...   further console flags for the session itself (e.g. --offline)
#
# usage: run-session.sh CONSOLE SERVICE RESOURCES SCRIPT EXPECTED NOW TZ LOCALE [VIEW]
# VIEW is the console's --view, compact unless given.
set -euo pipefail

if [[ $# -ne 8 && $# -ne 9 ]]; then
    echo "usage: $0 CONSOLE SERVICE RESOURCES SCRIPT EXPECTED NOW TZ LOCALE [VIEW]" >&2
    exit 2
fi
console=$1 service=$2 resources=$3 script=$4 expected=$5 now=$6 zone=$7 locale=$8 view=${9:-compact}
ride_token=sample_ride_server_token_0123456789abcde

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-e2e.XXXXXX")
service_pid=
cleanup() {
    if [[ -n $service_pid ]]; then
        kill "$service_pid" 2>/dev/null || true
        wait "$service_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

setup=${script%.script}.setup
service_flags=()
if [[ -f $setup ]] && grep -q '^faults ' "$setup"; then
    service_flags+=(--test-faults)
fi

# The service reads its days in the process's time zone, the console in --tz: the same one for both.
# --test-clock lets a script move the service's clock on ("service-clock advance 15m").
TZ=$zone "$service" --port 0 --now "$now" --quiet --test-clock "${service_flags[@]}" >"$work/service.out" 2>"$work/service.err" &
service_pid=$!
address=
for _ in $(seq 1 200); do
    # Only a whole line counts: the port may still be on its way.
    if [[ $(tail -c1 "$work/service.out" | od -An -tx1 | tr -d ' ') == 0a ]]; then
        address=$(sed -n '1s/^Listening on //p' "$work/service.out")
        [[ -n $address ]] && break
    fi
    if ! kill -0 "$service_pid" 2>/dev/null; then
        break
    fi
    sleep 0.05
done
if [[ -z $address ]]; then
    echo "the sample service did not start:" >&2
    cat "$work/service.err" >&2
    exit 1
fi

run_console() {
    local script_file=$1 output=$2
    shift 2
    # An empty RESOURCES leaves the console to find its own (as an installed one does).
    env ${resources:+"OSTREL_RESOURCES_DIR=$resources"} XDG_DOWNLOAD_DIR="$work/downloads" "$console" --script "$script_file" \
        --service-root "http://$address" --ride-host "http://$address" --ride-server-token "$ride_token" \
        --now "$now" --tz "$zone" --locale "$locale" --data-dir "$work/data" --view "$view" --verbose "$@" \
        >"$output" 2>"$work/console.err"
}

console_flags=()
if [[ -f $setup ]]; then
    while read -r step rest; do
        case $step in
            ''|'#'*) ;;
            session)
                if ! run_console "$(dirname "$script")/$rest" "$work/setup.out"; then
                    echo "the setup session $rest failed:" >&2
                    cat "$work/console.err" >&2
                    exit 1
                fi
                ;;
            faults)
                if ! curl -sf -X PUT --data "$rest" "http://$address/test/faults" >/dev/null; then
                    echo "the service refused the faults $rest" >&2
                    exit 1
                fi
                ;;
            flags) read -r -a console_flags <<<"$rest" ;;
            *)
                echo "unknown setup step \"$step\" in $setup" >&2
                exit 2
                ;;
        esac
    done <"$setup"
fi

status=0
run_console "$script" "$work/raw" "${console_flags[@]}" || status=$?
if [[ $status -ne 0 ]]; then
    echo "ostrel-console exited with status $status:" >&2
    cat "$work/console.err" >&2
    exit 1
fi

# Folders differ from machine to machine; the service's port from run to run.
sed -e "s#${work}/data#<data-dir>#g" -e "s#${work}/downloads#<downloads>#g" -e "s#${resources%/}#<resources>#g" -e "s#${address}#<service>#g" \
    "$work/raw" >"$work/actual"

actual_beside=${expected%.expected}.actual
if [[ ${OSTREL_UPDATE_GOLDENS:-0} == 1 ]]; then
    cp "$work/actual" "$expected"
    rm -f "$actual_beside"
    echo "wrote $expected"
    exit 0
fi
if [[ ! -f $expected ]]; then
    cp "$work/actual" "$actual_beside"
    echo "no expected transcript $expected; the actual one is in $actual_beside" >&2
    exit 1
fi
if ! diff -u "$expected" "$work/actual"; then
    cp "$work/actual" "$actual_beside"
    echo "the transcript differs; the actual one is in $actual_beside" >&2
    echo "the end of the console's debug log:" >&2
    tail -n 40 "$work/console.err" >&2
    exit 1
fi
rm -f "$actual_beside"
