# Shared install step of the scripts: installs the Debian packages that are missing.
# Source it, then call EnsurePackages with the package names.
# shellcheck shell=bash
# The package lists are read by the scripts that source this file.
# shellcheck disable=SC2034

EnsurePackages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    AsRoot sudo "Missing packages: ${missing[*]}. Install them as root (apt-get install)." ||
        return 1
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# Sets the array named by $1 to the command prefix that runs a command as root: nothing
# for root, sudo for another user; says the rest of the arguments and fails when there
# is no sudo.
AsRoot() {
    local -n prefix=$1
    shift
    prefix=()
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null || {
        echo "$*" >&2
        return 1
    }
    prefix=(sudo)
}

# What every build of the program needs.
# Qt's own Turkish texts (qt6-translations-l10n) for its standard menus and dialogs;
# ccache, through which the builds of scripts/run, scripts/test and scripts/package share
# the compiler's work.
BuildPackages=(cmake ninja-build ccache g++ qt6-base-dev qt6-svg-dev qt6-translations-l10n libcsv-dev
               libtomlplusplus-dev libgmp-dev libxcb1-dev fonts-liberation libzip-dev libexpat1-dev
               libxlsxwriter-dev nettle-dev)
# What the tests need besides: GoogleTest, a Turkish locale, a virtual display on
# which the program tests drive the real program, the PDF tools that read the
# printed report back, and the accessibility bus with a D-Bus session and gdbus,
# through which a test reads the program as a screen reader.
TestPackages=(libgtest-dev locales xvfb xauth xdotool poppler-utils at-spi2-core dbus-daemon
              libglib2.0-bin)
# What scripts/check needs besides: clang with libFuzzer, clang-tidy, clang-format and
# the shell scripts' checker.
CheckPackages=(clang libclang-rt-14-dev clang-tidy clang-format shellcheck)

# A Turkish locale, whose decimal comma the number tests must not pick up.
EnsureTurkishLocale() {
    locale -a 2>/dev/null | grep -qi '^tr_TR.utf8$' && return 0
    local sudo=()
    AsRoot sudo "Missing the tr_TR.UTF-8 locale. Make it as root:" \
        "localedef -i tr_TR -f UTF-8 tr_TR.UTF-8" || return 1
    "${sudo[@]}" localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
}
