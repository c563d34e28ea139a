#!/bin/sh
# Builds everything in the sanitized configuration (AddressSanitizer, UndefinedBehaviorSanitizer,
# LeakSanitizer) and runs every test: unit, window, end-to-end, desktop and stress (those that
# need a display on private Xvfb servers that the tests start themselves), checks the layout with
# clang-format and the product's sources with clang-tidy, builds the libFuzzer fuzzers and runs
# each for a short while over its seed corpus, and, where mingw-w64 and Wine are installed, runs
# the driver binding's Windows tests. Each step says how long it took.
set -eu
cd "$(dirname "$0")/.."
failed=""
labels=""
# timed <step> <command...>: runs the command and tells its time; its exit code is the command's.
timed() {
    step=$1
    shift
    start=$(date +%s)
    status=0
    "$@" || status=$?
    echo "TIME: $step $(($(date +%s) - start)) s"
    return "$status"
}
fail() { failed="${failed:+$failed and }$1"; }

timed deps ./scripts/deps.sh
cmake --preset asan >/dev/null
timed build cmake --build --preset asan
# Most tests wait on an X server or a window manager rather than on the processor.
timed tests ctest --preset asan -j4 || fail asan
labels=$(ctest --preset asan --print-labels | sed -n 's/^  //p' | tr '\n' ' ')

# Every C++ file in the layout .clang-format describes.
if [ -d .git ]; then
    echo "clang-format check"
    format_check() {
        git ls-files '*.cpp' '*.h' '*.inl' | grep -v /corpus/ | xargs clang-format --dry-run --Werror
    }
    timed clang-format format_check || fail clang-format
fi

# The product's sources against the curated checks in .clang-tidy, which treat findings as errors.
# The tidy preset merges each library into one source, so Qt's headers are parsed a few times
# rather than once for every file; the files kept out of the merge are checked on their own.
echo "clang-tidy over src/"
cmake --preset tidy >/dev/null
tidy_check() {
    run-clang-tidy -p build/tidy -j 2 -quiet "^$(pwd)/src/|/Unity/unity_" >build/tidy/clang-tidy.log 2>&1 \
        || { cat build/tidy/clang-tidy.log; return 1; }
}
timed clang-tidy tidy_check || fail clang-tidy

cmake --preset fuzz >/dev/null
timed fuzz-build cmake --build --preset fuzz
timed fuzz ctest --preset fuzz -j2 || fail fuzz
labels="${labels}fuzz"

# The driver binding built for Windows and run under Wine, where both are installed already: they
# are large, so only scripts/windows-test.sh installs them.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 && command -v wine >/dev/null 2>&1; then
    timed windows ./scripts/windows-test.sh || fail windows
    labels="${labels} windows"
else
    labels="${labels} (no mingw-w64 or Wine: windows skipped)"
fi

if [ -z "$failed" ]; then
    echo "SUMMARY: every test passed (labels: $labels)"
else
    echo "SUMMARY: some tests FAILED in the $failed run (see above)"
    exit 1
fi
