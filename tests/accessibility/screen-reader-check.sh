#!/usr/bin/env bash
# Reads the program through the accessibility bus (AT-SPI), as a screen reader does:
# the text field of the first dialog must carry its prompt as its name, and the
# initial chart must describe each letter's count. It starts a virtual display of its
# own; run it inside a D-Bus session:
#   dbus-run-session -- tests/accessibility/screen-reader-check.sh build/delkamo
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'kill ${delkamo-} ${launcher-} ${server-} 2>/dev/null || true; rm -rf "$work"' EXIT

# The server picks a free display itself and writes its number once it accepts
# connections, so that tests running at the same time never race for one.
exec {displayPipe}<> <(:)
# -noreset: the program checks the display with a connection of its own and closes it;
# were that the only client, the server would reset and refuse the next connection.
Xvfb -displayfd "$displayPipe" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
read -r -t 30 -u "$displayPipe" number
export DISPLAY=":$number"
printf '%s\r\n' 57 63 69 70 80 85 94 999 >"$work/NOTLAR.TXT"
for line in $(seq 1 22); do
    case $line in
        17) printf 'NOTLAR.TXT\r\n' ;;
        22) printf 'SONUC.TXT\r\n' ;;
        *) printf 'SATIR %d\r\n' "$line" ;;
    esac
done >"$work/DELKAMO.TSK"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
(cd "$work" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") &
delkamo=$!

# Tries the command every tenth of a second for up to 30 seconds until it succeeds.
poll() {
    for _ in $(seq 300); do
        "$@" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "gave up waiting for: $*" >&2
    return 1
}

busAddress() {
    gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress |
        sed -n "s/^('\(.*\)',)$/\1/p" | grep .
}
poll busAddress >/dev/null
bus=$(busAddress)

property() {  # object path, property name
    gdbus call -a "$bus" -d "$application" -o "$1" \
        -m org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible "$2" |
        sed -n "s/^(<'\(.*\)'>,)$/\1/p"
}
children() {
    gdbus call -a "$bus" -d "$application" -o "$1" -m org.a11y.atspi.Accessible.GetChildren |
        grep -o "/org/a11y/atspi/accessible/[0-9a-z]*" || true
}
# Every object of the application as "name<TAB>description", depth first.
objects() {
    local path=$1
    printf '%s\t%s\n' "$(property "$path" Name)" "$(property "$path" Description)"
    for child in $(children "$path"); do objects "$child"; done
}
# shellcheck disable=SC2317  # called through poll
applicationOnBus() {
    application=$(gdbus call -a "$bus" -d org.a11y.atspi.Registry \
        -o /org/a11y/atspi/accessible/root -m org.a11y.atspi.Accessible.GetChildren |
        grep -o "':[0-9.]*'" | head -n 1 | tr -d "'")
    [ -n "$application" ]
}
# shellcheck disable=SC2317  # called through poll
dialogShown() {
    applicationOnBus && objects /org/a11y/atspi/accessible/root | grep '^E/e=>Evet, Enter=>Hayir ' >/dev/null
}
poll dialogShown
seen=$(objects /org/a11y/atspi/accessible/root)

failed=0
expect() {  # what, line
    if ! grep -qxF "$2" <<<"$seen"; then
        echo "FAILED: $1: no object reads \"$2\"" >&2
        failed=1
    fi
}
prompt='SIZIN ICIN UYGUN MU ? E/H <H>'
counts='AA: 1 KISI, BA: 1 KISI, BB: 1 KISI, CB: 0 KISI, CC: 1 KISI, DC: 1 KISI, DD: 1 KISI, F: 1 KISI'
expect "the initial chart" "BASLANGIC NOT DAGILIMI	$counts"
expect "the prompt" "$prompt	"
[ "$(grep -cxF "$prompt	" <<<"$seen")" -eq 2 ] || {
    echo "FAILED: the text field is not named by the prompt" >&2
    failed=1
}
if [ $failed -ne 0 ]; then
    echo "What the accessibility bus shows:" >&2
    echo "$seen" >&2
fi
exit $failed
