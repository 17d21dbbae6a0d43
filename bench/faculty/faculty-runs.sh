#!/usr/bin/env bash
# The part of scripts/bench that grades a faculty without windows: generates course
# folders of 20 to 999 scores, grades them with `delkamo --accept` at its default number
# of workers and with the two floor programs on as many workers, by turns, checks that
# the floor of the program's code writes the same bytes, and prints one line per figure
# and run:
#   <figure> <program> <value>
# with the figures faculty<N>_ms (all N courses, start to end of the process) and
# faculty<N>_cpu_ms (its processor time, user and system) for N courses, and course10_ms
# and course10_cpu_ms for one course graded ten times in a row; the programs are delkamo, floor (the program's own
# grading and result file code) and iofloor (none of the program's code: the same
# reads, and writes of the same sizes with the same durability).
set -euo pipefail
build=$(realpath "$1")
runs=$2
shift 2
counts=("$@")  # the numbers of courses, the largest last
# The program's default number of workers (DefaultBatchJobs): 16 per core.
jobs=$((16 * $(getconf _NPROCESSORS_ONLN)))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

largest=${counts[-1]}
job=$(realpath examples/class/DELKAMO.TSK)
# Course c holds 20 + (c * 7919 mod 980) scores, so that every size from 20 to 999 occurs.
for ((c = 1; c <= largest; c++)); do
    folder=$(printf '%s/course%04d' "$work" "$c")
    mkdir "$folder"
    cp "$job" "$folder/DELKAMO.TSK"
done
awk -v work="$work" -v largest="$largest" 'BEGIN {
    srand(2026)
    for (c = 1; c <= largest; c++) {
        file = sprintf("%s/course%04d/NOTLAR.TXT", work, c)
        n = 20 + (c * 7919) % 980
        for (i = 0; i < n; i++) {
            s = 0; for (j = 0; j < 4; j++) s += int(rand() * 51)
            printf "%g\r\n", s / 2 > file
        }
        printf "999\r\n" > file
        close(file)
    }
}'

folders() { printf '%s\n' "$work"/course* | head -n "$1"; }

# Prints the wall and processor milliseconds that the command takes.
timed() {
    local TIMEFORMAT='%3R %3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }'
}

# Runs the command ten times in a row: a millisecond is too coarse for one run.
tenTimes() { for ((i = 0; i < 10; i++)); do "$@"; done; }

# Prints the figure's two lines for the program: its wall and its processor time.
figure() {
    local name=$1 program=$2 wall cpu
    shift 2
    read -r wall cpu < <(timed "$@")
    echo "${name}_ms $program $wall"
    echo "${name}_cpu_ms $program $cpu"
}

# The floor of the program's code must write the bytes the program writes; the
# independent floor writes files of their sizes, listed as "<size> <folder>".
mapfile -t all < <(folders "$largest")
"$build/delkamo" --accept "${all[@]}" >/dev/null
for folder in "${all[@]}"; do mv "$folder/SONUC.TXT" "$folder/PROGRAM.TXT"; done
"$build/bench/delkamo_faculty_floor" -j "$jobs" "${all[@]}"
for folder in "${all[@]}"; do
    if ! cmp -s "$folder/SONUC.TXT" "$folder/PROGRAM.TXT"; then
        echo "the floor wrote other bytes than the program in $folder" >&2
        exit 1
    fi
    echo "$(stat -c %s "$folder/SONUC.TXT") $folder" >>"$work/sizes-all"
    rm "$folder/PROGRAM.TXT"
done
for count in "${counts[@]}"; do head -n "$count" "$work/sizes-all" >"$work/sizes-$count"; done
head -n 1 "$work/sizes-all" >"$work/sizes-one"

for ((run = 1; run <= runs; run++)); do
    for count in "${counts[@]}"; do
        mapfile -t some < <(folders "$count")
        figure "faculty$count" delkamo "$build/delkamo" --accept "${some[@]}"
        figure "faculty$count" floor "$build/bench/delkamo_faculty_floor" -j "$jobs" "${some[@]}"
        figure "faculty$count" iofloor "$build/bench/delkamo_io_floor" -j "$jobs" "$work/sizes-$count"
    done
    figure course10 delkamo tenTimes "$build/delkamo" --accept "${all[0]}"
    figure course10 iofloor tenTimes "$build/bench/delkamo_io_floor" -j 1 "$work/sizes-one"
done
