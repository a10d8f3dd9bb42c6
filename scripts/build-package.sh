#!/usr/bin/env bash
# Builds the Debian package of Zantry (build/package/zantry_<version>_<arch>.deb) from the
# Release configuration, installing the Debian packages the build needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --package
# Debian's hardening flags (fortified functions, stack protector, read-only relocations bound at
# start); the debugging information they ask for would be stripped, so it is not made at all.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The About box shows __DATE__, which -Wdate-time would turn into an error under -Werror; GCC
# takes the date from SOURCE_DATE_EPOCH instead, here the last commit's, so that a rebuild of the
# same commit gives the same programs.
cxxflags=$(dpkg-buildflags --get CPPFLAGS | sed -E 's/(^| )-Wdate-time( |$)/ /')' '$(
    dpkg-buildflags --get CXXFLAGS | sed -E 's/(^| )-g( |$)/ /')
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir > /dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
fi
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset release -B build/package -DZANTRY_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr \
    -DZANTRY_BUILD_TESTS=OFF -DZANTRY_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build build/package -j "$(nproc)"
rm -f build/package/zantry_*.deb
(cd build/package && cpack -G DEB)
ls build/package/zantry_*.deb
