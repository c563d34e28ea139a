#!/bin/sh
# install-run-purge.sh <package folder> <exit-through-menu.sh> <with-xvfb.sh>: installs the
# package with apt-get, checks the installed files, runs the program on Xvfb and ends it through
# File > Exit, purges the package and looks for anything of it left on the file system.
set -eu
folder=$1 exit_through_menu=$2 with_xvfb=$3
name=zx4410-setup
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
deb=$(ls "$folder"/${name}_*.deb) || fail "no package in $folder: run scripts/package.sh"
# dpkg's state of the package: empty or not-installed when it is not on the system.
state() { dpkg-query -W -f='${db:Status-Status}' $name 2>/dev/null || true; }
# Purging would take away an installation that is not this check's.
case $(state) in "" | not-installed) ;; *) fail "$name is installed already; purge it first" ;; esac
trap 'apt-get purge -y -q $name >/dev/null 2>&1 || true' EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "$deb" >/dev/null
files=$(dpkg -L $name | grep -vx '/\.')

# What a user reaches: the command, its manual page, the menu entry, the software centre's data.
for path in /usr/bin/$name /usr/share/man/man1/$name.1.gz \
    /usr/share/applications/com.vardo.zx4410setup.desktop \
    /usr/share/metainfo/com.vardo.zx4410setup.metainfo.xml \
    /usr/share/icons/hicolor/256x256/apps/com.vardo.zx4410setup.png \
    /usr/share/doc/$name/copyright /usr/share/doc/$name/changelog.gz; do
    echo "$files" | grep -qx "$path" || fail "the package lacks $path"
    [ -s "$path" ] || fail "$path is not installed"
done
[ "$(man -w $name)" = /usr/share/man/man1/$name.1.gz ] || fail "man does not find the page"
page=$(MANWIDTH=80 man -P cat $name 2>&1) || fail "man $name failed"
echo "$page" | head -n 1 | grep -q "^ZX4410-SETUP(1) " || fail "man $name shows: $page"
# Hints and notes too: both files are small enough to keep clean.
report=$(desktop-file-validate /usr/share/applications/com.vardo.zx4410setup.desktop 2>&1) || true
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --strict /usr/share/metainfo/com.vardo.zx4410setup.metainfo.xml

"$with_xvfb" "$exit_through_menu"

apt-get purge -y -q $name >/dev/null
trap - EXIT
case $(state) in "" | not-installed) ;; *) fail "$name is $(state) after the purge" ;; esac
# A folder may stay only while another package owns it too.
echo "$files" | while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        dpkg -S "$path" >/dev/null 2>&1 || fail "the folder $path is left"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path is left"
    fi
done
echo "installed, ran, ended with code 0 and purged: $(echo "$files" | wc -l) paths, none left"
