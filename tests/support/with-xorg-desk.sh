#!/bin/sh
# Runs a command on a private Xorg server with the dummy video driver, one of whose outputs
# shows each monitor of a desk, so that tests see several monitors as a person's desktop has
# them: Qt makes a screen of each, and so do window managers that go by the outputs (mutter),
# while Xvfb's screens and Xinerama give Qt one.
#
# ZX_DESK lists the monitors as WIDTHxHEIGHT+X+Y, apart by spaces or commas, the first one
# primary (default: a 1280 x 1024
# primary with a 1920 x 1080 monitor on its right). A layout that reaches left of or above the
# origin is shifted to start there, as the X server's framebuffer does; the command gets the
# monitors where they landed in ZX_DESK_SCREENS, in the same order. mutter lays the outputs out
# in a row of its own when it starts, unless its monitors.xml says otherwise: start it with
# XDG_CONFIG_HOME=$ZX_DESK_MUTTER_CONFIG, where the script leaves one for the desk.
set -eu
me=with-xorg-desk.sh
desk=$(printf '%s' "${ZX_DESK:-"1280x1024+0+0 1920x1080+1280+0"}" | tr ',' ' ')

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
            if (count > 16)
                fail("more monitors than the driver'"'"'s 16 outputs")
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

# The timings of a mode of that size: a pixel clock within the dummy driver's 300 MHz, and
# blanking that the server does not take for the reduced kind, which it would refuse.
modeline() {
    awk -v w="$1" -v h="$2" 'BEGIN {
        htotal = w + 192; vtotal = h + 30; hz = 60
        if (htotal * vtotal * hz > 250e6) hz = 250e6 / (htotal * vtotal)
        printf "%.3f %d %d %d %d %d %d %d %d", htotal * vtotal * hz / 1e6,
            w, w + 48, w + 88, htotal, h, h + 3, h + 9, vtotal }'
}
# Its refresh rate, as mutter works it out from the timings.
refresh() {
    modeline "$1" "$2" | awk '{ printf "%.3f", sprintf("%.3f", $1) * 1e6 / ($5 * $9) }'
}

# The server starts with its first output showing the whole framebuffer (mode desk); below,
# each monitor gets an output of its own, in a mode of its size (desk1, desk2, ...).
read -r fb_width fb_height <<EOF
$(printf '%s\n' "$layout" | head -n 1)
EOF
modelines=$(printf '%s\n' "$layout" | tail -n +2 | {
    index=0
    while read -r width height x y; do
        index=$((index + 1))
        echo "    Modeline \"desk$index\" $(modeline "$width" "$height")"
    done
})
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
    Modeline "desk" $(modeline "$fb_width" "$fb_height")
$modelines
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

# Gives each monitor an output (DUMMY0, DUMMY1, ...) with a mode of its size at its place; the
# first is the primary one.
outputs=$(xrandr | awk '$1 ~ /^DUMMY[0-9]+$/ { print $1 }' | sort -V)
arrangement=""
screens=""
mkdir "$server_dir/mutter"
echo '<monitors version="2"><configuration>' >"$server_dir/mutter/monitors.xml"
index=0
while read -r width height x y; do
    geometry="${width}x${height}+${x}+${y}"
    screens="${screens:+$screens }$geometry"
    index=$((index + 1))
    output=$(printf '%s\n' "$outputs" | sed -n "${index}p")
    if [ -z "$output" ] || ! xrandr --addmode "$output" "desk$index"; then
        keep_log="no output of the server takes monitor $geometry"
        exit 1
    fi
    arrangement="$arrangement --output $output --mode desk$index --pos ${x}x$y"
    if [ "$index" -eq 1 ]; then arrangement="$arrangement --primary"; fi
    cat >>"$server_dir/mutter/monitors.xml" <<EOF
<logicalmonitor><x>$x</x><y>$y</y><scale>1</scale><primary>$([ "$index" -eq 1 ] && echo yes || echo no)</primary>
<monitor><monitorspec><connector>$output</connector><vendor>unknown</vendor><product>unknown</product>
<serial>unknown</serial></monitorspec>
<mode><width>$width</width><height>$height</height><rate>$(refresh "$width" "$height")</rate></mode></monitor>
</logicalmonitor>
EOF
done <<EOF
$(printf '%s\n' "$layout" | tail -n +2)
EOF
# shellcheck disable=SC2086 # one argument a word
if ! xrandr --fb "${fb_width}x$fb_height" $arrangement; then
    keep_log="xrandr could not arrange the monitors:$arrangement"
    exit 1
fi
if [ "$(xrandr --listactivemonitors | head -n 1)" != "Monitors: $index" ] \
    || ! xrandr | head -n 1 | grep -q "current $fb_width x $fb_height,"; then
    keep_log="the server does not show the monitors of ZX_DESK"
    exit 1
fi
echo '</configuration></monitors>' >>"$server_dir/mutter/monitors.xml"
export ZX_DESK_SCREENS="$screens"
export ZX_DESK_MUTTER_CONFIG="$server_dir/mutter"

"$@"
