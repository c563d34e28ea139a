#!/bin/sh
# Runs a command with the desktop's accessibility bus as a screen reader finds it: a private
# session D-Bus and, on it, the AT-SPI bus launcher, which starts the accessibility bus and its
# registry. Home, run-time folder and settings are private too, so nothing of the caller's
# session is used or changed. Everything started here is ended here by its process id.
set -eu
scratch=$(mktemp -d)
bus_pid=""
launcher_pid=""
end() {
    # The launcher leads a process group of its own: the bus and the registry it started.
    [ -z "$launcher_pid" ] || kill -TERM -- "-$launcher_pid" 2>/dev/null || true
    [ -z "$bus_pid" ] || kill -TERM "$bus_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap end EXIT INT TERM
mkdir -m 700 "$scratch/home" "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" GSETTINGS_BACKEND=memory
mkfifo "$scratch/address"
dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$scratch/address" &
bus_pid=$!
read -r DBUS_SESSION_BUS_ADDRESS <"$scratch/address"
export DBUS_SESSION_BUS_ADDRESS
setsid /usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher_pid=$!
# The launcher is ready once it answers on the session bus with the accessibility bus's address.
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "FAIL: the accessibility bus did not come up" >&2; exit 1; }
    sleep 0.1
done
"$@"
