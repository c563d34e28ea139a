#!/bin/sh
# Cross-compiles the driver binding and its tests for Windows with mingw-w64, in build/windows, and
# runs them under Wine: the ctest label windows. The rest of the program is not built, as Qt for
# Windows is not packaged here. As root it installs the Debian packages it needs; otherwise it
# prints the line to run and fails.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64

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
