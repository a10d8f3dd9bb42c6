#!/usr/bin/env bash
# Times `zantry-cli filter` on 10,000,000 names against grep doing the same selection, in one
# hyperfine run: (a) length 1-20, no digit or hyphen before the first dot, TLD starting with
# "com"; (b) any of 50 words anywhere in the name, ignoring case. The outputs are compared first.
# Usage: bench/filter-vs-grep.sh [path/to/zantry-cli]
set -euo pipefail
cli=${1:-build/release/src/zantry-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

words=shop,web,net,home,car,art,best,blue,book,buy,city,club,cloud,data,deal,fast,food,fun,game,gold,green,hot,king,land,life,live,love,mart,max,media,mind,mobi,new,one,pay,photo,play,pro,real,red,sky,smart,soft,star,sun,tech,top,town,travel,zone
tr , '\n' <<< "$words" > "$work/words.txt"

# Syllables, some of them the words above in other capitals, digits and hyphens, with TLDs that
# do and do not start with "com".
awk -v n=10000000 'BEGIN {
    split("ka,zo,Shop,ri,web,tu,NET,le,mo,x9,-,qu,Blue,ny,vi,dra,sol,pe,7,ja,STAR,fo,gu,be", s, ",");
    split("com,net,org,COM,co.uk,de,community,com.au,info,io", t, ",");
    srand(11);
    for (i = 0; i < n; i++) {
        name = "";
        parts = 1 + int(rand() * 5);
        for (j = 0; j < parts; j++) name = name s[1 + int(rand() * 24)];
        print name "." t[1 + int(rand() * 10)];
    }
}' > "$work/names.txt"
ls -l "$work/names.txt" | awk '{print "names.txt: " $5 " bytes"}'

filter="$cli -q --settings $work/s.ini --data-dir $work/data filter"
a_ours="$filter --min 1 --max 20 --unwanted 0123456789- --tlds com $work/names.txt -o $work/ours.txt"
a_ref="grep -P '^(?=.{1,20}\$)[^.0-9-]*\\.(?i:com)' $work/names.txt > $work/ref.txt"
# Both sides write a real file: grep stops at the first match when its output is /dev/null.
# Spaces inside a word list join words, so the words are given one per line.
b_ours="$filter --min 1 --max 255 --word-anywhere \"\$(cat $work/words.txt)\" $work/names.txt -o $work/ours.txt"
b_ref="grep -F -i -f $work/words.txt $work/names.txt > $work/ref.txt"

for pair in a b; do
    ours=${pair}_ours ref=${pair}_ref
    eval "${!ours}"
    eval "${!ref}"
    cmp -s "$work/ours.txt" "$work/ref.txt" || { echo "($pair) outputs differ" >&2; exit 1; }
    echo "($pair) same output: $(wc -l < "$work/ours.txt") names"
done

hyperfine --warmup 1 --runs 5 --export-json "$work/result.json" \
    -n "a zantry" "$a_ours" -n "a grep -P" "$a_ref" -n "b zantry" "$b_ours" -n "b grep -F -i" "$b_ref"

python3 - "$work/result.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
for ours, ref in zip(runs[0::2], runs[1::2]):
    print(f"({ours['command'][0]}) zantry {ours['mean']:.3f} s, {ref['command'][2:]} "
          f"{ref['mean']:.3f} s, ratio {ours['mean'] / ref['mean']:.2f}")
PY
