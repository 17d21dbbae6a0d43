#!/usr/bin/env bash
# The part of scripts/bench that grades a faculty without windows: generates course
# folders of 20 to 999 scores, grades them with `delkamo --accept -j 2` and with the floor
# program by turns, checks that both write the same bytes, and prints one line per
# figure and run:
#   <figure> <program> <value>
# with the figures faculty<N>_ms (all N courses, start to end of the process) for N
# courses, for delkamo and the floor.
set -euo pipefail
build=$(realpath "$1")
runs=$2
shift 2
counts=("$@")  # the numbers of courses, the largest last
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
milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# Prints the milliseconds that the command takes.
timed() {
    local start end
    start=$(milliseconds)
    "$@" >/dev/null
    end=$(milliseconds)
    echo $((end - start))
}

# The floor must write the bytes the program writes.
mapfile -t all < <(folders "$largest")
"$build/delkamo" --accept -j 2 "${all[@]}" >/dev/null
for folder in "${all[@]}"; do mv "$folder/SONUC.TXT" "$folder/PROGRAM.TXT"; done
"$build/bench/delkamo_faculty_floor" -j 2 "${all[@]}"
for folder in "${all[@]}"; do
    if ! cmp -s "$folder/SONUC.TXT" "$folder/PROGRAM.TXT"; then
        echo "the floor wrote other bytes than the program in $folder" >&2
        exit 1
    fi
    rm "$folder/PROGRAM.TXT"
done

for ((run = 1; run <= runs; run++)); do
    for count in "${counts[@]}"; do
        mapfile -t some < <(folders "$count")
        echo "faculty${count}_ms delkamo $(timed "$build/delkamo" --accept -j 2 "${some[@]}")"
        echo "faculty${count}_ms floor $(timed "$build/bench/delkamo_faculty_floor" -j 2 "${some[@]}")"
    done
done
