#!/bin/sh
# Runs a command on a private Xorg server whose one framebuffer (the dummy video driver) is cut
# into RandR monitors, so that tests see a desk of several monitors: Qt makes a screen of each
# RandR monitor, while Xvfb's screens and Xinerama give it one.
#
# ZX_DESK lists the monitors as WIDTHxHEIGHT+X+Y, the first one primary (default: a 1280 x 1024
# primary with a 1920 x 1080 monitor on its right). A layout that reaches left of or above the
# origin is shifted to start there, as the X server's framebuffer does; the command gets the
# monitors where they landed in ZX_DESK_SCREENS, in the same order.
set -eu
me=with-xorg-desk.sh
desk=${ZX_DESK:-"1280x1024+0+0 1920x1080+1280+0"}

# Checks the layout and prints the framebuffer's size and the shifted monitors.
layout=$(printf '%s\n' "$desk" | awk -v me="$me" '
    function fail(message) { print me ": ZX_DESK: " message > "/dev/stderr"; failed = 1; exit 1 }
    {
        for (i = 1; i <= NF; ++i) {
            if ($i !~ /^[0-9]+x[0-9]+[+-][0-9]+[+-][0-9]+$/)
                fail("\"" $i "\" is not WIDTHxHEIGHT+X+Y")
            split($i, size, "[x+-]")
            split($i, signs, "[0-9x]+")
            text[++count] = $i
            w[count] = size[1] + 0; h[count] = size[2] + 0
            x[count] = (signs[2] == "-" ? -1 : 1) * size[3]
            y[count] = (signs[3] == "-" ? -1 : 1) * size[4]
            if (w[count] < 64 || h[count] < 64 || w[count] > 8192 || h[count] > 8192)
                fail("\"" $i "\" is not between 64 x 64 and 8192 x 8192")
        }
    }
    END {
        if (failed) exit 1
        if (count == 0) fail("no monitor given")
        left = x[1]; top = y[1]; right = x[1] + w[1]; bottom = y[1] + h[1]
        for (i = 1; i <= count; ++i) {
            if (x[i] < left) left = x[i]
            if (y[i] < top) top = y[i]
            if (x[i] + w[i] > right) right = x[i] + w[i]
            if (y[i] + h[i] > bottom) bottom = y[i] + h[i]
            for (j = 1; j < i; ++j)
                if (x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i])
                    fail("monitors " j " and " i " overlap (" text[j] " and " text[i] ")")
        }
        if (right - left > 16384 || bottom - top > 16384)
            fail("the monitors span more than 16384 x 16384")
        print right - left, bottom - top
        for (i = 1; i <= count; ++i)
            print w[i], h[i], x[i] - left, y[i] - top
    }') || exit 2

for tool in Xorg xrandr; do
    if ! command -v "$tool" >/dev/null; then
        echo "$me: $tool is missing (Debian: xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)" >&2
        exit 1
    fi
done

server_dir=$(mktemp -d)
server_pid=""
keep_log=""
cleanup() {
    status=$1
    if [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; then
        wait "$server_pid" 2>/dev/null || true
    fi
    if [ -n "$keep_log" ]; then
        echo "$me: $keep_log; see $server_dir/Xorg.log" >&2
    else
        rm -rf "$server_dir"
    fi
    exit "$status"
}
trap 'cleanup $?' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The one output shows the whole framebuffer in a mode of its size, at a pixel clock within
# the dummy driver's 300 MHz and with blanking that the server does not take for the reduced
# kind, which it would refuse; the monitors are cut out of it below.
read -r fb_width fb_height <<EOF
$(printf '%s\n' "$layout" | head -n 1)
EOF
modeline=$(awk -v w="$fb_width" -v h="$fb_height" 'BEGIN {
    htotal = w + 192; vtotal = h + 30; hz = 60
    if (htotal * vtotal * hz > 250e6) hz = 250e6 / (htotal * vtotal)
    printf "%.3f %d %d %d %d %d %d %d %d", htotal * vtotal * hz / 1e6,
        w, w + 48, w + 88, htotal, h, h + 3, h + 9, vtotal }')
# Framebuffer memory in kB, rows padded as the driver may pad them.
video_ram=$(( ((fb_width + 63) / 64 * 64) * fb_height * 4 / 1024 + 4096 ))
mkdir "$server_dir/conf.d"
# A directory of its own keeps the server from the machine's /etc/X11/xorg.conf.d; it holds one
# .conf file, without which the server logs the directory as missing.
echo "# Nothing: the server is set up in ../xorg.conf." >"$server_dir/conf.d/none.conf"
cat >"$server_dir/xorg.conf" <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "AllowMouseOpenFail" "true"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "desk"
    Driver "dummy"
    VideoRam $video_ram
EndSection
Section "Monitor"
    Identifier "desk"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "desk" $modeline
EndSection
Section "Screen"
    Identifier "desk"
    Device "desk"
    Monitor "desk"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual $fb_width $fb_height
        Modes "desk"
    EndSubSection
EndSection
EOF

mkfifo "$server_dir/displayfd"
# -sharevts and -novtswitch keep it off the console's virtual terminals, which several servers
# at once would fight over; input comes only from XTEST, so no input devices are opened.
Xorg -displayfd 3 -config "$server_dir/xorg.conf" -configdir "$server_dir/conf.d" \
    -logfile "$server_dir/Xorg.log" -noreset -nolisten tcp -novtswitch -sharevts \
    3>"$server_dir/displayfd" 2>"$server_dir/Xorg.stderr" &
server_pid=$!
display_number=$(timeout 30 head -n 1 "$server_dir/displayfd" || true)
if [ -z "$display_number" ]; then
    # The reason stands after the server's "Fatal server error:" line.
    sed -n '/^Fatal server error:/{n;s/^\[[ 0-9.]*\] //;s/^(EE) //;s/(EE) *$//;s/^/'"$me"': Xorg: /p;}' \
        "$server_dir/Xorg.log" >&2 2>/dev/null || true
    if kill -0 "$server_pid" 2>/dev/null; then
        keep_log="Xorg did not give its display number within 30 s"
    else
        keep_log="Xorg did not start"
    fi
    exit 1
fi
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

if ! xrandr | head -n 1 | grep -q "current $fb_width x $fb_height,"; then
    keep_log="the server did not take the ${fb_width}x$fb_height framebuffer"
    exit 1
fi

# Cuts the framebuffer into the monitors, 96 dots per inch; the first holds the output and is
# the primary one (the leading '*').
output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
screens=""
index=0
while read -r width height x y; do
    geometry="${width}x${height}+${x}+${y}"
    screens="${screens:+$screens }$geometry"
    index=$((index + 1))
    if [ "$index" -eq 1 ]; then name="*DESK$index" outputs=$output; else name="DESK$index" outputs=none; fi
    if ! xrandr --setmonitor "$name" "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$x+$y" \
        "$outputs" >/dev/null; then
        keep_log="xrandr could not make monitor $geometry"
        exit 1
    fi
done <<EOF
$(printf '%s\n' "$layout" | tail -n +2)
EOF
if [ "$(xrandr --listactivemonitors | head -n 1)" != "Monitors: $index" ]; then
    keep_log="the server does not show the $index monitors of ZX_DESK"
    exit 1
fi
export ZX_DESK_SCREENS="$screens"

"$@"
