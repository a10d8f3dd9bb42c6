#!/usr/bin/env bash
# Times `zantry-cli zone names` and `zantry-cli compare` against the shell pipelines users run
# today (zcat | mawk | sort -u, and comm), and the gzip decoders alone as the floor, all in one
# hyperfine run per size. The zones are made once per size by bench/make-zone.js.
#
#   bench/zone-vs-shell.sh [DELEGATIONS...] [-- BUILD_DIR]   e.g. bench/zone-vs-shell.sh 2000000 20000000
#
# CPUS=4,5 runs every command on those cores only (taskset): the program is made for machines
# of two cores, and on a bigger one that is the fair measure against the shell.
# SETTLE=10 waits that many seconds before each run: on a virtual machine that hands freed
# memory back to its host, a run that follows one that used much memory first waits for the
# host to give pages back, which the commands that use little (the decoders) never do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sizes=()
build=$here/../build/release
while [[ $# -gt 0 ]]; do
    if [[ $1 == -- ]]; then build=$2; break; fi
    sizes+=("$1"); shift
done
[[ ${#sizes[@]} -gt 0 ]] || sizes=(2000000 20000000)
cli=$(realpath "$build")/src/zantry-cli
runs=${RUNS:-3}
cache=${ZANTRY_BENCH_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zantry-bench}
modules=$cache/npm/node_modules
export LC_ALL=C
for tool in hyperfine node mawk igzip gzip comm python3; do
    command -v "$tool" > /dev/null || { echo "$tool is needed" >&2; exit 2; }
done
[[ -x $cli ]] || { echo "no zantry-cli at $cli: build the release preset first" >&2; exit 2; }
[[ -d $modules/an-array-of-english-words ]] || { echo "run bench/run-all.sh once for the npm lists" >&2; exit 2; }

for n in "${sizes[@]}"; do
    data=$cache/zone/$n
    if [[ ! -f $data/complete ]]; then
        mkdir -p "$data"
        node --max-old-space-size=8192 "$here/make-zone.js" "$n" "$data" "$modules"
        gzip -6 -f "$data/day1.zone" "$data/day2.zone"
        touch "$data/complete"
    fi
    d1=$data/day1.zone.gz
    d2=$data/day2.zone.gz
    # The users' pipeline, with the zone's own NS lines left out and the final dot taken off,
    # so that its output is the same list.
    peer() { echo "zcat $1 | mawk '\$4==\"ns\" && \$1!=\"com.\"{print substr(\$1,1,length(\$1)-1)}' | sort -u -S 1G --parallel=2"; }
    # The same output first: zantry's names against the pipeline's.
    "$cli" -q --no-allow-idn zone names "$d1" -o "$data/names1.txt"
    "$cli" -q --no-allow-idn zone names "$d2" -o "$data/names2.txt"
    eval "$(peer "$d1")" | cmp - "$data/names1.txt"
    comm -23 "$data/names1.txt" "$data/names2.txt" | cmp - <("$cli" -q compare --dropped "$data/names1.txt" "$data/names2.txt")
    ls -l "$d1" "$d2" | awk '{print $9 ": " $5 " bytes"}'
    /usr/bin/time -f "zone names peak RSS: %M KiB" ${CPUS:+taskset -c "$CPUS"} "$cli" -q --no-allow-idn zone names "$d1" -o /dev/null
    # The pipeline compare reads two process substitutions, which only bash knows.
    pin=()
    [[ -n ${CPUS:-} ]] && pin=(taskset -c "$CPUS")
    "${pin[@]}" hyperfine --shell=bash --warmup 1 --runs "$runs" --export-json "$data/result.json" \
        --prepare "sleep ${SETTLE:-0}" \
        -n "zantry zone names" "$cli -q --no-allow-idn zone names $d1 -o /dev/null" \
        -n "zcat|mawk|sort -u" "$(peer "$d1") > /dev/null" \
        -n "igzip -dc" "igzip -dc $d1 > /dev/null" \
        -n "zcat" "zcat $d1 > /dev/null" \
        -n "zantry compare names" "$cli -q compare --dropped $data/names1.txt $data/names2.txt -o /dev/null" \
        -n "comm -23" "comm -23 $data/names1.txt $data/names2.txt > /dev/null" \
        -n "zantry compare zones" "$cli -q --no-allow-idn compare --dropped $d1 $d2 -o /dev/null" \
        -n "pipeline compare zones" "comm -23 <($(peer "$d1")) <($(peer "$d2")) > /dev/null"
    python3 - "$data/result.json" "$n" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
best = lambda k: min(r[k]["times"])
floor = min(best("igzip -dc"), best("zcat"))
print(f"\n{int(sys.argv[2]):,} delegations (best of runs, seconds)")
for a, b in [("zantry zone names", "zcat|mawk|sort -u"), ("zantry compare names", "comm -23"),
             ("zantry compare zones", "pipeline compare zones")]:
    print(f"{a:24} {best(a):8.2f}   {b:24} {best(b):8.2f}   speed-up {best(b) / best(a):5.1f}x")
print(f"zone names over the fastest decoder alone: {best('zantry zone names') / floor:4.2f}x")
PY
done
