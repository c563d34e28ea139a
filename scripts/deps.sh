#!/bin/sh
# deps.sh [package ...]: installs the Debian packages named, by default those the build, the
# program and the tests need. As root it runs apt-get for whatever is missing; otherwise it prints
# the line to run and fails.
set -eu
packages="$*"
if [ -z "$packages" ]; then
    packages="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev libfontconfig-dev libxcb1-dev
      libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils poppler-utils
      xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
      openbox metacity xfwm4 kwin-x11 kwin-style-breeze mutter dbus at-spi2-core python3-pyatspi
      fonts-dejavu-core fonts-liberation2 clang clang-tidy clang-format libclang-rt-dev
      ccache"
fi
missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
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
