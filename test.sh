#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: all of them under AddressSanitizer and
# UndefinedBehaviorSanitizer; then, in the plain debug build, the few that cannot run under the
# sanitizer (an address-space ceiling cannot hold a process that reserves terabytes up front);
# last, a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== asan"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
log=build/asan/ctest.log
ctest --preset asan -j "$jobs" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"

# No test runs twice: the debug build runs only what the sanitizer build skipped.
echo "== debug (the tests the sanitizer build skipped)"
skipped=$(scripts/skipped-tests.py "$log")
if [ -n "$skipped" ]; then
    cmake --preset debug
    cmake --build --preset debug -j "$jobs" --target zantry_core_tests zantry_cli_tests
    ctest --preset debug -j "$jobs" -R "$skipped" --no-tests=error
fi

# About a minute of fuzzing in all; fuzz/run.sh tells how to run it longer.
echo "== fuzz"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
fuzz/run.sh 6
