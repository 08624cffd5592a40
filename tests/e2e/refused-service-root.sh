#!/usr/bin/env bash
# A program given a plain http:// service root on another machine refuses to start, whether the
# root comes from a flag, the environment or a config file: it exits with an error naming https and
# writes nothing into its data folder. The same program with a loopback http:// root starts.
#
# usage: refused-service-root.sh PROGRAM [ARGUMENTS THAT MAKE IT START AND QUIT...]
#   (@quit-script@ among them stands for a script file holding "quit")
set -uo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
program=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-refused-root.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
printf 'quit\n' >"$scratch/quit.script"
quit_arguments=("${@//@quit-script@/$scratch/quit.script}")
failures=0

# run NAME DATA_DIR [VAR=VALUE...] -- [ARGUMENTS...]: the program's status, its error text in $scratch/NAME.err
run() {
    local name=$1 data=$2
    shift 2
    local variables=()
    while [[ $1 != -- ]]; do
        variables+=("$1")
        shift
    done
    shift
    env -u OSTREL_SERVICE_ROOT -u OSTREL_CONFIG HOME="$scratch/home" "${variables[@]}" \
        "$program" --data-dir "$data" "$@" "${quit_arguments[@]}" </dev/null >"$scratch/$name.out" 2>"$scratch/$name.err"
}

root=http://hotel.example.com
printf '{"service_root": "%s"}\n' "$root" >"$scratch/config.json"
declare -A ways=(
    [flag]="-- --service-root $root"
    [flag-with-path]="-- --service-root=$root/api/"
    [environment]="OSTREL_SERVICE_ROOT=$root --"
    [config-file]="-- --config $scratch/config.json"
)
for way in "${!ways[@]}"; do
    data=$scratch/data-$way
    # shellcheck disable=SC2086 # the table's words are the call's words
    run "$way" "$data" ${ways[$way]}
    status=$?
    if [[ $status -eq 0 ]]; then
        echo "FAILED ($way): the program started with $root" >&2
        failures=$((failures + 1))
    elif ! grep -q 'must be an https:// address' "$scratch/$way.err"; then
        echo "FAILED ($way): the refusal does not name https:" >&2
        cat "$scratch/$way.err" >&2
        failures=$((failures + 1))
    elif [[ -e $data ]]; then
        echo "FAILED ($way): the refused program created its data folder" >&2
        failures=$((failures + 1))
    else
        echo "refused ($way): $(grep -m 1 "must be an https://" "$scratch/$way.err")"
    fi
done

# The same start with a loopback root is accepted, so the refusal above is about the address alone.
if ! run loopback "$scratch/data-loopback" -- --service-root http://127.0.0.1:9; then
    echo "FAILED (loopback): the program did not start with http://127.0.0.1:9" >&2
    cat "$scratch/loopback.err" >&2
    failures=$((failures + 1))
fi

exit $((failures > 0))
