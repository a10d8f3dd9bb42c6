#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev
    zlib1g-dev libminizip-dev libisal-dev isal libcurl4-openssl-dev libicu-dev libidn2-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-format hyperfine
    python3 python3-pyftpdlib openssl
    fonts-dejavu-core fonts-liberation2
    clang libclang-rt-14-dev ccache
)
if [ "${1:-}" = "--runtime" ]; then
    packages+=(qt6-qpa-plugins)
fi
if [ "${1:-}" = "--package" ]; then
    packages+=(help2man librsvg2-bin dpkg-dev file lintian debootstrap)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
