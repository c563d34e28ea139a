#!/bin/sh
# The inner loop while changing the code: rebuilds the sanitized configuration incrementally
# (ccache makes an unchanged file a cache hit) and runs the unit and window tests, or the labels
# given as a ctest regular expression. The first run builds everything, as the test command does.
#
#   scripts/quick.sh                 # unit and window
#   scripts/quick.sh 'desktop|e2e'   # other labels
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
[ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j4 -L "${1:-unit|window}"
