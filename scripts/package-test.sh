#!/bin/sh
# Builds the Debian package (scripts/package.sh) and runs the ctest label package on it: installed
# with apt-get, the program started from it on Xvfb and ended through File > Exit, the package
# purged and nothing of it left. It installs and removes packages, so it runs as root only, and
# installs what the check needs.
set -eu
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "The check installs and purges the package: run it as root." >&2
    exit 1
fi
./scripts/deps.sh cmake xvfb xdotool man-db desktop-file-utils appstream
./scripts/package.sh
cmake --preset package >/dev/null
ctest --preset package
