#!/bin/sh
# Runs the random sessions from fresh seeds, to explore beyond the two fixed seeds that the test
# command runs: the session without a display, then the one with a real pointer under openbox.
# Each prints its seed on start; ZX_STRESS_SEED=<seed> replays it and ZX_STRESS_STEPS sets the
# length. Needs the asan build (./scripts/test.sh or cmake --build --preset asan).
#
#   scripts/soak.sh [rounds]    # default 1 round
set -eu
cd "$(dirname "$0")/.."
build=build/asan
rounds=${1:-1}
[ -x "$build/tests/stress/stress_tests" ] || { echo "Build first: cmake --build --preset asan" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan.supp"
export LSAN_OPTIONS
round=1
while [ "$round" -le "$rounds" ]; do
    echo "soak round $round of $rounds"
    "$build/tests/stress/stress_tests"
    ZX_TEST_WM=openbox tests/support/with-xvfb.sh "$build/tests/desktop/desktop_session_tests"
    round=$((round + 1))
done
