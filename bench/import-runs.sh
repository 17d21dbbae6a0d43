#!/usr/bin/env bash
# The part of scripts/bench that imports a class of 999 students with the whole program,
# as a teacher runs it: from a CSV sheet and from an .xlsx workbook of the same rows, by
# turns, each ten times in a row. Prints one line per figure and run:
#   <figure> <sheet> <value>
# with the figures import999_ms (the ten imports, start to end) and import999_cpu_ms
# (their processor time, user and system), for the sheets csv and xlsx.
set -euo pipefail
build=$(realpath "$1")
runs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/bench_sheets" "$work"

# Prints the wall and processor milliseconds that the command takes.
timed() {
    local TIMEFORMAT='%3R %3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }'
}

importTenTimes() {
    for ((i = 0; i < 10; i++)); do
        "$build/delkamo" --import "$work/sinav.$1" --to "$work/job-$1" --force
    done
}

# Both sheets must give the same job folder, so that the two imports do the same work.
importTenTimes csv >/dev/null
importTenTimes xlsx >/dev/null
for file in NOTLAR.TXT NUMARALAR.TXT ADLAR.TXT; do
    if ! cmp -s "$work/job-csv/$file" "$work/job-xlsx/$file"; then
        echo "the two sheets gave another $file" >&2
        exit 1
    fi
done

for ((run = 1; run <= runs; run++)); do
    for sheet in csv xlsx; do
        read -r wall cpu < <(timed importTenTimes "$sheet")
        echo "import999_ms $sheet $wall"
        echo "import999_cpu_ms $sheet $cpu"
    done
done
