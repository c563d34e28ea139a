#!/bin/sh
# Cross-compiles the driver binding and its tests for Windows with mingw-w64, in build/windows, and
# runs them under Wine: the ctest label windows. The rest of the program is not built, as Qt for
# Windows is not packaged here. As root it installs the Debian packages it needs; otherwise it
# prints the line to run and fails.
set -eu
cd "$(dirname "$0")/.."
packages="cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64"
missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing="$missing $package"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends$missing" >&2
        exit 1
    fi
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing >/dev/null
fi

cmake --preset windows >/dev/null
cmake --build --preset windows -j 2

# A Wine configuration of this run's own, made before the tests so that its setup does not eat
# into their time, and removed once Wine has ended.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zx4410-wine-XXXXXX")
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
trap 'wineserver -w; rm -rf "$WINEPREFIX"' EXIT
wine wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1 || { cat "$WINEPREFIX/wineboot.log"; exit 1; }
ctest --preset windows -j 2
