#!/bin/sh
# Builds the Debian package with debhelper (debian/) and checks it with lintian. The build runs
# in a copy of the tree, build/package/zx4410-setup, so that dpkg-buildpackage leaves the .deb,
# its -dbgsym package, the .buildinfo and the .changes in build/package/ rather than beside the
# tree. As root it installs the build dependencies and lintian; otherwise it prints the line to
# run and fails.
set -eu
cd "$(dirname "$0")/.."
out=build/package

./scripts/deps.sh dpkg-dev lintian
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing build dependencies. Install them with:" >&2
        echo "  sudo apt-get build-dep -y ./" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    apt-get build-dep -y -q ./ >/dev/null
fi

# The tree as it stands, changes not yet committed included, without builds and ignored files.
rm -rf "$out"
mkdir -p "$out/zx4410-setup"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard \
        | tar --null --ignore-failed-read -T - -cf - | tar -xf - -C "$out/zx4410-setup"
else
    tar --exclude=./build -cf - . | tar -xf - -C "$out/zx4410-setup"
fi

# debhelper gives the build a home of its own; keep using the user's compiler cache, so that
# building the package again is mostly cache hits.
if command -v ccache >/dev/null 2>&1; then
    CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
    export CCACHE_DIR
fi
echo "Building the package (log: $out/build.log)"
(cd "$out/zx4410-setup" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 \
    || { tail -n 30 "$out/build.log"; exit 1; }

changes=$(ls "$out"/zx4410-setup_*.changes)
echo "lintian:"
lintian -I --pedantic --fail-on error,warning "$changes"
echo "Package built: $(ls "$out"/zx4410-setup_*.deb)"
