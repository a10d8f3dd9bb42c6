#!/usr/bin/env bash
# Times `zantry-cli dedupe` against `sort -f -u` and `zantry-cli lowercase` against `tr A-Z a-z`
# on lists of 1,000,000 and 10,000,000 names, all in one hyperfine run.
# Usage: bench/clean-vs-sort.sh [path/to/zantry-cli]
set -euo pipefail
cli=${1:-build/release/src/zantry-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# Words, digits and hyphens with a few TLDs; about one line in ten repeats an earlier name with
# other capitals, so dedupe has groups to collapse.
make_names() {
    awk -v n="$1" 'BEGIN {
        split("shop,Cloud,green,DATA,home,Smart,best,city,pro,go,my,Web,net,blue,fast", w, ",");
        split("com,NET,org,info,de,IO", t, ",");
        srand(7);
        for (i = 0; i < n; i++) {
            id = (rand() < 0.1) ? int(rand() * (i + 1)) : i;
            name = sprintf("%s%s%d%s.%s", w[id % 15 + 1], (id % 7 ? "" : "-"), id,
                           w[int(id / 15) % 15 + 1], t[id % 6 + 1]);
            print (rand() < 0.5) ? toupper(substr(name, 1, 1)) substr(name, 2) : name;
        }
    }'
}
make_names 1000000 > "$work/1m.txt"
make_names 10000000 > "$work/10m.txt"
ls -l "$work"/*.txt | awk '{print $9 ": " $5 " bytes"}'

args=()
for size in 1m 10m; do
    f="$work/$size.txt"
    args+=("$cli -q dedupe $f -o /dev/null" "sort -f -u $f > /dev/null"
           "$cli -q lowercase $f -o /dev/null" "tr A-Z a-z < $f > /dev/null")
done
hyperfine --warmup 1 --runs 5 --export-json "$work/result.json" "${args[@]}"

# Each zantry command against the reference that follows it.
python3 - "$work/result.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
for ours, ref in zip(runs[0::2], runs[1::2]):
    print(f"{ours['command'].split()[2]:>9} {ours['command'].split()[3].rsplit('/', 1)[-1]:>8}: "
          f"zantry {ours['mean']:.3f} s, {ref['command'].split()[0]} {ref['mean']:.3f} s, "
          f"ratio {ours['mean'] / ref['mean']:.2f}")
PY

for op in dedupe lowercase; do
    /usr/bin/time -f "peak RSS %M KiB: $op 10m" "$cli" -q $op "$work/10m.txt" -o /dev/null
done
