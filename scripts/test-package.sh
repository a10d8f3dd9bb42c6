#!/usr/bin/env bash
# Checks the Debian package the way a user meets it: in a fresh Debian 12 chroot it installs the
# .deb with apt-get, runs the programs from PATH, checks the manual pages, the desktop entry, the
# MIME type and the bash completion, starts zantry under Xvfb, then removes the package and looks
# for anything left behind. lintian runs on the package first. Rerunnable; needs root and the
# network (a Debian mirror). Not part of ./test.sh: the first run takes several minutes.
#
#   scripts/test-package.sh [path/to/zantry_*.deb]
#
# ZANTRY_CHROOT_DIR (default /var/tmp/zantry-package-test) holds the cached base system and the
# chroot of the last run; ZANTRY_MIRROR chooses the Debian mirror.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-$(ls -t build/package/zantry_*.deb 2>/dev/null | head -n 1)}
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "No package to test: run scripts/build-package.sh first, or name the .deb." >&2
    exit 2
fi
deb=$(realpath "$deb")
top=${ZANTRY_CHROOT_DIR:-/var/tmp/zantry-package-test}
mirror=${ZANTRY_MIRROR:-http://deb.debian.org/debian}
base=$top/bookworm-base.tar
root=$top/root

./scripts/install-deps.sh --package

failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== lintian $(basename "$deb")"
if lintian --fail-on error --info "$deb"; then
    pass "lintian reports no errors"
else
    fail "lintian reports errors"
fi

unmount_all() {
    for m in dev/pts dev proc sys; do
        if mountpoint -q "$root/$m" 2>/dev/null; then
            umount -l "$root/$m"
        fi
    done
}
trap unmount_all EXIT

# The base system and the tools the checks use (not what zantry needs: that is for apt-get to
# find) are made once and kept as a tarball, so a rerun starts from the same clean state.
if [ ! -f "$base" ]; then
    # debootstrap removes its own /debootstrap folder only when it has finished.
    if [ ! -x "$top/base/usr/bin/apt-get" ] || [ -e "$top/base/debootstrap" ]; then
        echo "== debootstrap bookworm (once)"
        rm -rf "$top/base"
        mkdir -p "$top"
        debootstrap --variant=minbase bookworm "$top/base" "$mirror"
    fi
    cp /etc/resolv.conf "$top/base/etc/resolv.conf"
    mount -t proc proc "$top/base/proc"
    chroot "$top/base" sh -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y \
        --no-install-recommends man-db desktop-file-utils shared-mime-info xdg-utils xvfb xauth \
        x11-utils bash-completion && apt-get clean' || { umount -l "$top/base/proc"; exit 1; }
    umount -l "$top/base/proc"
    tar -C "$top/base" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$top/base"
fi

echo "== fresh chroot in $root"
unmount_all
# The last run bound the host's /dev into the chroot: never delete through a mount.
if grep -q " $root/" /proc/mounts; then
    echo "Something is still mounted under $root; unmount it first." >&2
    exit 1
fi
rm -rf --one-file-system "$root"
mkdir -p "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

# The paths present before the install tell the folders the package shares with the system from
# its own after the removal.
in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp \) -prune -o -print \
    > "$top/before.txt"

echo "== apt-get install ./$name"
if in_root sh -c "apt-get update -qq && apt-get install -y -q /tmp/$name" > "$top/install.log" 2>&1; then
    pass "apt-get install ./$name pulls its dependencies ($(grep -c '^Setting up' "$top/install.log") packages set up)"
else
    tail -n 20 "$top/install.log"
    fail "apt-get install ./$name"
fi

check() {
    local what=$1
    shift
    if "$@" > "$top/check.log" 2>&1; then
        pass "$what"
    else
        sed 's/^/    /' "$top/check.log" | tail -n 15
        fail "$what"
    fi
}

check "zantry-cli --help from PATH" in_root sh -c \
    'command -v zantry-cli && zantry-cli --help | grep -q "^Usage: zantry-cli"'
check "zantry-cli import reads a pipe" in_root sh -c \
    'test "$(printf "Example.COM\nnot a name\n" | zantry-cli import -)" = example.com'
check "man zantry-cli lists the commands" in_root sh -c \
    'man -P cat zantry-cli 2>/dev/null | grep -q "^COMMANDS" && man -P cat zantry-cli | grep -q "import"'
check "man zantry" in_root sh -c 'man -P cat zantry 2>/dev/null | grep -q "zantry-cli"'
check "desktop-file-validate" in_root desktop-file-validate /usr/share/applications/zantry.desktop
check "xdg-mime maps application/x-zantry-project to Zantry" in_root sh -c \
    'test "$(xdg-mime query default application/x-zantry-project)" = zantry.desktop'
check "the MIME database maps *.zntl to application/x-zantry-project" in_root \
    grep -q '^50:application/x-zantry-project:\*\.zntl$' /usr/share/mime/globs2
check "the hicolor icons" in_root sh -c \
    'for s in 16x16 32x32 48x48 64x64 128x128 256x256; do test -f /usr/share/icons/hicolor/$s/apps/zantry.png || exit 1; done; test -f /usr/share/icons/hicolor/scalable/apps/zantry.svg'
check "bash completion offers the commands" in_root bash -c \
    'source /usr/share/bash-completion/bash_completion; source /usr/share/bash-completion/completions/zantry-cli
     COMP_WORDS=(zantry-cli fil); COMP_CWORD=1; COMP_LINE="zantry-cli fil"; COMP_POINT=${#COMP_LINE}
     _zantry_cli zantry-cli fil zantry-cli; printf "%s\n" "${COMPREPLY[@]}" | grep -qx filter'
check "zantry starts under Xvfb from /usr/bin and shows its window" in_root sh -c \
    'mkdir -p /tmp/zhome && HOME=/tmp/zhome xvfb-run -a sh -c "
        /usr/bin/zantry /dlo & pid=\$!
        sleep 8
        xwininfo -root -tree | grep -q Zantry; shown=\$?
        kill -0 \$pid; alive=\$?
        kill \$pid; wait \$pid
        test \$shown -eq 0 -a \$alive -eq 0"'

in_root dpkg -L zantry > "$top/zantry-files.txt" || true

echo "== apt-get remove zantry"
check "apt-get remove zantry" in_root apt-get remove -y -q zantry
check "dpkg keeps no files or settings of zantry" in_root sh -c \
    'status=$(dpkg-query -W -f="\${db:Status-Status}" zantry 2>/dev/null); test -z "$status" -o "$status" = not-installed'
# A folder the package shares may stay when it was there before the install or another package
# holds it too.
leftovers=$(while read -r path; do
    if [ -e "$root$path" ]; then
        if [ ! -d "$root$path" ] || { ! grep -qxF "$path" "$top/before.txt" &&
            ! in_root dpkg-query -S "$path" > /dev/null 2>&1; }; then
            echo "$path"
        fi
    fi
done < "$top/zantry-files.txt")
check "every path the package installed is gone" test -z "$leftovers"
[ -z "$leftovers" ] || echo "$leftovers" | sed 's/^/    /'
# man-db keeps formatted copies of the pages the checks above displayed in its own cache,
# which its daily job cleans; they are not the package's files.
check "no file named after zantry is left" in_root sh -c \
    '! find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /var/cache/man \) \
        -prune -o -iname "*zantry*" -print | grep .'
check "no MIME or desktop cache entry is left" in_root sh -c \
    '! grep -rl -i zantry /usr/share/mime /usr/share/applications'

echo "== $failures check(s) failed"
[ "$failures" -eq 0 ]
