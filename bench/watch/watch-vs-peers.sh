#!/usr/bin/env bash
# Times `zantry-cli watch` with 1,000 brands over NAMES names (default 10,000,000) against
# `grep -F -f` on the brands' labels (which finds only the combo kind), in one hyperfine run;
# then the two peers' methods, each timed on a slice of the names and scaled to all of them:
# every brand against every name by Levenshtein distance (openSquat's method, as a plain double
# loop in C++: DoubleLoop.cpp), and dnstwist run once per brand (Debian's package, offline),
# its permutations then looked up in the names with `grep -F -x -f`. Also the peak memory of
# the watch at a tenth of the names and at all of them.
# Usage: bench/watch/watch-vs-peers.sh [path/to/zantry-cli] [NAMES] [NODE_MODULES]
set -euo pipefail
cli=$(realpath "${1:-build/release/src/zantry-cli}")
n=${2:-10000000}
modules=${3:-$HOME/.cache/zantry-bench/watch/node_modules}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
for tool in hyperfine node npm python3 /usr/bin/python3 dnstwist c++; do
    command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 1; }
done
if [[ ! -d $modules/top-sites ]]; then
    mkdir -p "$(dirname "$modules")"
    (cd "$(dirname "$modules")" && { [[ -f package.json ]] || npm init -y > /dev/null; } &&
        npm install --silent --ignore-scripts top-sites free-email-domains)
fi

# 1,000 brands: the top sites, then the domains of free mail providers, one per label.
python3 - "$modules" "$work" <<'PY'
import json, os, sys
modules, work = sys.argv[1:]
domains = [s['rootDomain'].lower() for s in json.load(open(f'{modules}/top-sites/top-sites.json'))]
domains += sorted(d.lower() for d in json.load(open(f'{modules}/free-email-domains/domains.json')))
brands, labels = [], set()
for d in domains:
    d = d[4:] if d.startswith('www.') else d
    label = d.split('.')[0]
    if len(label) >= 3 and label not in labels and label.replace('-', '').isalnum():
        labels.add(label)
        brands.append(d)
    if len(brands) == 1000:
        break
open(f'{work}/brands.txt', 'w').write('\n'.join(brands) + '\n')
open(f'{work}/labels.txt', 'w').write('\n'.join(d.split('.')[0] for d in brands) + '\n')
PY

# Names made of syllables under common TLDs, the lengths of real registrations.
awk -v n="$n" 'BEGIN {
    split("ka,zo,shop,ri,web,tu,net,le,mo,x9,-,qu,blue,ny,vi,dra,sol,pe,7,ja,star,fo,gu,be,pay,go,ma,il", s, ",");
    split("com,net,org,co.uk,de,info,io,xyz,online,ru", t, ",");
    srand(32);
    for (i = 0; i < n; i++) {
        name = "";
        parts = 2 + int(rand() * 4);
        for (j = 0; j < parts; j++) name = name s[1 + int(rand() * 28)];
        print name "." t[1 + int(rand() * 10)];
    }
}' > "$work/names.txt"
head -n $((n / 10)) "$work/names.txt" > "$work/tenth.txt"
echo "names.txt: $(wc -l < "$work/names.txt") names, $(stat -c %s "$work/names.txt") bytes"

ours="$cli -q watch --brands $work/brands.txt $work/names.txt -o $work/ours.txt"
grep="grep -F -f $work/labels.txt $work/names.txt > $work/grep.txt"
hyperfine --warmup 1 --runs 3 --export-json "$work/result.json" -n "zantry watch" "$ours" \
    -n "grep -F -f" "$grep"
echo "watch: $(wc -l < "$work/ours.txt") hits; grep: $(wc -l < "$work/grep.txt") lines"
for input in tenth names; do
    /usr/bin/time -f "peak memory over $input.txt: %M KB" \
        "$cli" -q watch --brands "$work/brands.txt" "$work/$input.txt" -o "$work/mem.txt"
done

# openSquat's method on 2,000 names, scaled.
c++ -O2 -std=c++17 -o "$work/DoubleLoop" "$here/DoubleLoop.cpp"
head -n 2000 "$work/names.txt" > "$work/slice.txt"
start=$(date +%s.%N)
"$work/DoubleLoop" "$work/labels.txt" "$work/slice.txt" > /dev/null
loop=$(echo "($(date +%s.%N) - $start) * $n / 2000" | bc -l)

# dnstwist once per brand on 5 brands (permutations, then grep over every name), scaled.
start=$(date +%s.%N)
for brand in $(head -n 5 "$work/brands.txt"); do
    /usr/bin/python3 -c 'import sys, dnstwist
f = dnstwist.Fuzzer(sys.argv[1]); f.generate()
print("\n".join(d["domain"] for d in f.domains if d["domain"]))' "$brand" > "$work/perms.txt"
    grep -F -x -f "$work/perms.txt" "$work/names.txt" >> "$work/twist.txt" || true
done
twist=$(echo "($(date +%s.%N) - $start) * 1000 / 5" | bc -l)

python3 - "$work/result.json" "$loop" "$twist" <<'PY'
import json, sys
runs = {r['command']: r['mean'] for r in json.load(open(sys.argv[1]))['results']}
ours = runs['zantry watch']
print(f"zantry watch {ours:.2f} s; grep -F -f {runs['grep -F -f']:.2f} s: "
      f"ratio {ours / runs['grep -F -f']:.2f}")
for name, seconds in (('double loop (openSquat method)', float(sys.argv[2])),
                      ('dnstwist per brand + grep', float(sys.argv[3]))):
    print(f"{name}: {seconds:.0f} s scaled, {seconds / ours:.0f}x the watch's time")
PY
