#!/usr/bin/env bash
# The part of scripts/screenshot that runs inside the virtual display.
set -euo pipefail
work=$(mktemp -d)
trap 'kill ${program-} ${windowManager-} 2>/dev/null || true; rm -rf "$work"' EXIT
cp examples/class/DELKAMO.TSK examples/class/NOTLAR.TXT "$work"

openbox --sm-disable &
windowManager=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

(cd "$work" && exec "$OLDPWD/build/delkamo") &
program=$!

# Waits for the dialog with the given title, types the answer, confirms it and
# waits until the dialog is gone.
answer() {
    local dialog
    dialog=$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    while xdotool getwindowname "$dialog" >/dev/null 2>&1; do sleep 0.1; done
}

answer 'E/e=>Evet, Enter=>Hayir ' H
answer 'F SINIRI' 50
answer 'AA SINIRI' 90
xdotool search --sync --onlyvisible --name '^E/e=>Evet, Enter=>Hayir $' >/dev/null
sleep 0.5
mkdir -p docs
import -window root docs/screenshot.png
echo "docs/screenshot.png written"
