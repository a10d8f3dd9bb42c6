#!/usr/bin/env bash
# Variants per second of `zantry-cli misspell` (the four classic kinds) on 100,000 real names
# against dnstwist with the matching fuzzers (omission, transposition, repetition, replacement),
# in one run. dnstwist is run as its users run it, one process per name, on a sample of the
# names, and in-process through its Python module (its rate without the start-up cost). Also
# prints the peak memory of zantry-cli on 10,000, 100,000 and 1,000,000 names.
# Usage: bench/misspell-vs-dnstwist.sh NAMES.txt [path/to/zantry-cli]
#   NAMES.txt: one real domain name per line, at least 100,000 of them.
#   DNSTWIST_SAMPLE (default 50): names for the process-per-name loop;
#   DNSTWIST_INPROCESS (default 5000): names for the in-process rate.
set -euo pipefail
names=$1
cli=${2:-build/release/src/zantry-cli}
sample=${DNSTWIST_SAMPLE:-50}
inprocess=${DNSTWIST_INPROCESS:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

head -n 100000 "$names" > "$work/names.txt"
count=$(wc -l < "$work/names.txt")
# Entries with a first label are printed themselves before their variants.
labelled=$(grep -c '^[^.][^.]*\.' "$work/names.txt" || true)

run_ours() {  # input file, output file -> "seconds peak-KiB"
    /usr/bin/time -f "%e %M" -o "$work/time.txt" \
        "$cli" -q --settings "$work/s.ini" misspell "$1" -o "$2"
    cat "$work/time.txt"
}

best=""
for _ in 1 2 3; do
    read -r secs kib < <(run_ours "$work/names.txt" "$work/ours.txt")
    if [[ -z $best ]] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then
        best=$secs
        best_kib=$kib
    fi
done
lines=$(wc -l < "$work/ours.txt")
ours_variants=$((lines - labelled))
ours_rate=$(awk -v v="$ours_variants" -v s="$best" 'BEGIN { printf "%.0f", v / (s > 0 ? s : 0.001) }')
echo "zantry-cli misspell: $count names, $ours_variants variants in $best s (best of 3)," \
     "$ours_rate variants/s, peak $best_kib KiB"

# Memory against the number of names: 10k, 100k and 1M (the 100k names ten times over).
head -n 10000 "$work/names.txt" > "$work/names-10k.txt"
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$work/names.txt"; done > "$work/names-1m.txt"
for f in names-10k names names-1m; do
    read -r secs kib < <(run_ours "$work/$f.txt" /dev/null)
    echo "  memory: $(wc -l < "$work/$f.txt") names -> peak $kib KiB ($secs s)"
done

fuzzers=omission,transposition,repetition,replacement
head -n "$sample" "$work/names.txt" > "$work/sample.txt"
start=$(date +%s.%N)
while read -r name; do
    dnstwist --fuzzers "$fuzzers" --format list "$name" || true
done < "$work/sample.txt" > "$work/dnstwist.txt" 2> /dev/null
end=$(date +%s.%N)
# dnstwist lists the name itself first.
dt_variants=$(($(wc -l < "$work/dnstwist.txt") - sample))
dt_secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
dt_rate=$(awk -v v="$dt_variants" -v s="$dt_secs" 'BEGIN { printf "%.0f", v / s }')
echo "dnstwist, one process per name: $sample names, $dt_variants variants in $dt_secs s," \
     "$dt_rate variants/s"

head -n "$inprocess" "$work/names.txt" > "$work/inprocess.txt"
ip_rate=$(/usr/bin/python3 - "$work/inprocess.txt" "$fuzzers" <<'PY'
import sys, time
import dnstwist
names = [l.strip() for l in open(sys.argv[1]) if l.strip()]
fuzzers = sys.argv[2].split(",")
variants = 0
start = time.perf_counter()
for name in names:
    try:
        f = dnstwist.Fuzzer(name)
        f.generate(fuzzers=fuzzers)
        variants += len(f.domains) - 1
    except Exception:
        pass
secs = time.perf_counter() - start
print(f"{variants / secs:.0f} {variants} {secs:.2f}")
PY
)
read -r ip_rate ip_variants ip_secs <<< "$ip_rate"
echo "dnstwist in-process (no start-up): $inprocess names, $ip_variants variants in $ip_secs s," \
     "$ip_rate variants/s"
awk -v o="$ours_rate" -v p="$dt_rate" -v i="$ip_rate" 'BEGIN {
    printf "zantry-cli / dnstwist: %.0fx (process per name), %.0fx (in-process)\n", o / p, o / i }'
