#!/usr/bin/env bash
# Runs the libFuzzer targets of the "fuzz" build, one after the other, each for a number of
# seconds on a corpus seeded from tests/data (regression inputs included), and prints how many
# inputs each one ran. A finding stops the run; its input is left in build/fuzz/findings/TARGET/
# and belongs in tests/data/fuzz-regressions/TARGET/ once fixed.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default: 6 seconds, every target)
#
# The long run, one target at a time at low priority on a shared machine:
#   FUZZ_FLAGS="-jobs=1 -workers=1" nice -n 19 fuzz/run.sh 3600 ZipFuzzer
set -euo pipefail
cd "$(dirname "$0")/.."

# Allocation stacks are not recorded: walked through Qt, which has no frame pointers, nearly every
# one is new, and their store slows a long run down more and more (see fuzz/README.md).
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

seconds=${1:-6}
shift || true
data=tests/data
declare -A seeds=(
    [ProjectFileFuzzer]="$data/hostile/*.zntl"
    [FilterSetsFuzzer]="$data/hostile/*.bin"
    [TextImportFuzzer]="$data/hostile/*.txt $data/hostile/*.xml $data/*.csv"
    [ZipFuzzer]="$data/hostile/*.zip"
    [PunycodeFuzzer]="$data/fuzz-seeds/punycode.txt"
    [RecognizerFuzzer]="$data/fuzz-seeds/recognizer-line.utf16"
    [ListTextFuzzer]="$data/fuzz-seeds/list-text.txt $data/hostile/*.txt"
    [SettingsFuzzer]="$data/fuzz-seeds/settings.ini"
    [HttpResponseFuzzer]="$data/fuzz-seeds/*.http"
    [AsciiRecognizerFuzzer]="$data/fuzz-seeds/ascii-token.txt"
    [ZoneReaderFuzzer]="$data/fuzz-seeds/zone-file.zone"
    [WatchIndexFuzzer]="$data/fuzz-seeds/watch-brands.txt"
)
# Inputs are cut to these lengths: a longer one only repeats what a shorter one already reaches,
# and each run costs in proportion to its input. The hostile seeds above the cap are still read
# whole by tests/hostile.
declare -A maxLen=(
    [ProjectFileFuzzer]=4096
    [FilterSetsFuzzer]=8192
    [TextImportFuzzer]=4096
    [ZipFuzzer]=16384
    [ListTextFuzzer]=4096
    [SettingsFuzzer]=1024
    [HttpResponseFuzzer]=4096
    [ZoneReaderFuzzer]=8192
    [WatchIndexFuzzer]=4096
)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(ProjectFileFuzzer FilterSetsFuzzer TextImportFuzzer ZipFuzzer PunycodeFuzzer
             RecognizerFuzzer ListTextFuzzer SettingsFuzzer HttpResponseFuzzer
             AsciiRecognizerFuzzer ZoneReaderFuzzer WatchIndexFuzzer)
fi

for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    findings=build/fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    # shellcheck disable=SC2086 # the seed patterns are meant to expand
    cp -n ${seeds[$target]} "$corpus"/ || true
    if [ -d "$data/fuzz-regressions/$target" ]; then
        cp -n "$data/fuzz-regressions/$target"/* "$corpus"/ || true
    fi
    log=$PWD/build/fuzz/$target.log
    lengthFlag=()
    if [ -n "${maxLen[$target]:-}" ]; then
        lengthFlag=(-max_len="${maxLen[$target]}")
    fi
    # A process slows as it runs (AddressSanitizer's allocator and quarantine take a growing
    # share), so a long run is made of fresh ones of at most ten minutes each, one after another.
    executed=0
    left=$seconds
    while [ "$left" -gt 0 ]; do
        part=$((left < 600 ? left : 600))
        left=$((left - part))
        rm -f build/fuzz/fuzz-*.log
        # From build/fuzz, where libFuzzer's -jobs puts its workers' logs.
        # shellcheck disable=SC2086 # FUZZ_FLAGS holds several flags
        if ! (cd build/fuzz && "fuzz/$target" -max_total_time="$part" -rss_limit_mb=2048 \
            -timeout=20 -print_final_stats=1 -artifact_prefix="$PWD/findings/$target/" \
            "${lengthFlag[@]}" ${FUZZ_FLAGS:-} "corpus/$target") >"$log" 2>&1; then
            tail -n 40 "$log"
            echo "$target: finding, see $findings" >&2
            exit 1
        fi
        # With -jobs the counts are in the worker's own log.
        n=$(cat "$log" build/fuzz/fuzz-*.log 2>/dev/null | grep -o 'stat::number_of_executed_units: *[0-9]*' |
                tail -n 1 | grep -o '[0-9]*$' || true)
        executed=$((executed + ${n:-0}))
    done
    echo "$target: $executed inputs in ${seconds}s"
done
