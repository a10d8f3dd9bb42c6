#!/usr/bin/env bash
# Times `zantry-cli export-source` with lists of 100,000 and 1,000,000 names against a source
# file of 10,000,000 rows, to show that the time grows with the rows and names, not with their
# product. The rows are made from the first labels of NAMES.txt with a counter, a TLD, a price
# and a date; each list takes every 100th or 10th row's name, in shuffled order, so the whole
# file is read.
# Usage: bench/export-source-scaling.sh NAMES.txt [path/to/zantry-cli]
#   ROWS (default 10000000): rows of the source file.
set -euo pipefail
names=$1
cli=${2:-build/release/src/zantry-cli}
rows=${ROWS:-10000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

head -n 100000 "$names" | cut -d. -f1 | awk '!seen[$0]++' > "$work/labels.txt"
awk -v n="$rows" 'BEGIN { split("com,net,org,io,co.uk", t, ","); print "domain,price,date" }
    NR == FNR { l[c++] = $0; next }
    END {
        for (i = 0; i < n; i++)
            printf "%s%d.%s,%d,2026-%02d-%02d\n", l[i % c], int(i / c), t[1 + i % 5],
                   10 + i % 990, 1 + i % 12, 1 + i % 28
    }' "$work/labels.txt" "$work/labels.txt" > "$work/source.csv"
echo "source.csv: $(($(wc -l < "$work/source.csv") - 1)) rows, $(stat -c %s "$work/source.csv") bytes"
awk -F, 'NR > 1 && (NR - 2) % 100 == 99 { print $1 }' "$work/source.csv" \
    | shuf --random-source=<(yes) > "$work/list-100k.txt"
awk -F, 'NR > 1 && (NR - 2) % 10 == 9 { print $1 }' "$work/source.csv" \
    | shuf --random-source=<(yes) > "$work/list-1m.txt"

for list in list-100k list-1m; do
    cmd="$cli -q --settings $work/s.ini export-source --source $work/source.csv $work/$list.txt -o $work/out.txt"
    $cmd
    found=$(($(wc -l < "$work/out.txt") - 1))
    echo "$list: $(wc -l < "$work/$list.txt") names, $found rows copied"
    hyperfine --warmup 1 --runs 3 --export-json "$work/$list.json" -n "$list" "$cmd" > /dev/null
    python3 - "$work/$list.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(f"  {r['command']}: mean {r['mean']:.2f} s, min {r['min']:.2f} s")
PY
    /usr/bin/time -f "  peak %M KiB" $cmd
done
