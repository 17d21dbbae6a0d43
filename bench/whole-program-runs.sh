#!/usr/bin/env bash
# The part of scripts/bench that runs inside the virtual display: drives delkamo and the
# floor program by turns, as a user would, and prints one line per figure and run:
#   <figure> <program> <value>
# with the figures startup_ms (process start to the first dialog, its windows drawn),
# peak_kb (peak resident memory then) and run999_ms (start to the finished result file
# with 999 scores, the proposal accepted at once; for the floor, start to its end after
# its one dialog is answered).
set -euo pipefail
build=$(realpath "$1")
runs=$2
drive=$build/bench/bench_drive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

acceptance='E/e=>Evet, Enter=>Hayir '
example=$work/example
class999=$work/class999
mkdir "$example" "$class999"
cp examples/class/DELKAMO.TSK examples/class/NOTLAR.TXT "$example"
cp examples/class/DELKAMO.TSK "$class999"
# The class of 999 scores that the benchmarks run on.
"$build/bench/bench_class" >"$class999/NOTLAR.TXT"

# Prints the value of key=value in the driver's output.
value() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# The proposal accepted at once: "E" and Return, then Return on the closing message.
delkamo_run() {
    (cd "$1" && rm -f SONUC.TXT &&
        "$drive" --drawn 'BASLANGIC NOT DAGILIMI' --drawn 'BASLANGIC STANDART DEGERLERI' \
            --drawn "$acceptance" --answer "$acceptance" 'key E Return' \
            --answer 'PROGRAM SONU' 'key Return' -- "$build/delkamo")
}

floor_run() {
    "$drive" --drawn 'FLOOR WINDOW' --drawn 'FLOOR DIALOG' --answer 'FLOOR DIALOG' 'key Return' \
        -- "$build/delkamo_floor"
}

check_result_lines() {
    local lines
    lines=$(wc -l <"$1/SONUC.TXT")
    if [ "$lines" -ne "$2" ]; then
        echo "the result file in $1 has $lines lines, not $2" >&2
        exit 1
    fi
}

# One run of each first, unmeasured, so that every measured run finds the files cached.
delkamo_run "$example" >/dev/null
floor_run >/dev/null
delkamo_run "$class999" >/dev/null
[ -s "$example/SONUC.TXT" ] || { echo "no result file in $example" >&2; exit 1; }
check_result_lines "$class999" $((58 + 2 * 999))

for ((run = 1; run <= runs; run++)); do
    out=$(delkamo_run "$example")
    echo "startup_ms delkamo $(value drawn_ms "$out")"
    echo "peak_kb delkamo $(value hwm_kb "$out")"
    out=$(floor_run)
    echo "startup_ms floor $(value drawn_ms "$out")"
    echo "peak_kb floor $(value hwm_kb "$out")"
    echo "run999_ms floor $(value exit_ms "$out")"
    out=$(delkamo_run "$class999")
    echo "run999_ms delkamo $(value exit_ms "$out")"
done
