#!/bin/sh
# Starts the installed program on the display it is given, waits for its main window, ends it
# through File > Exit and fails unless it ends with exit code 0. It runs in an empty folder, with
# an empty home and run-time folder, which must stay empty: the program writes no files.
set -eu
scratch=$(mktemp -d)
trap 'kill "$program_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/cwd" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cd "$scratch/cwd"
HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime /usr/bin/zx4410-setup &
program_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Setup$' | head -n 1)
[ -n "$window" ] || { echo "FAIL: no main window" >&2; exit 1; }
echo "main window: $window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The help window follows the first idle moment and takes the keyboard: open File with the
# pointer, then Exit by its letter. A busy machine may open the menu late, so try again.
sleep 2
for _ in 1 2 3; do
    xdotool mousemove $((X + 20)) $((Y + 9)) click 1
    sleep 0.5
    xdotool key e
    if timeout 3 sh -c "while kill -0 $program_pid 2>/dev/null; do sleep 0.1; done"; then
        break
    fi
done
status=0
wait "$program_pid" || status=$?
echo "exit code: $status"
[ "$status" -eq 0 ] || { echo "FAIL: File > Exit ended the program with $status" >&2; exit 1; }
left=$(find "$scratch/home" "$scratch/cwd" "$scratch/runtime" -mindepth 1)
[ -z "$left" ] || { echo "FAIL: the program wrote files:" >&2; echo "$left" >&2; exit 1; }
