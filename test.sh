#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the debug build, then under
# AddressSanitizer and UndefinedBehaviorSanitizer; last, a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

for preset in debug asan; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

# About a minute of fuzzing in all; fuzz/run.sh tells how to run it longer.
echo "== fuzz"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
fuzz/run.sh 6
