#!/usr/bin/env bash
# Times `zantry-cli project create` and `project show` on a project of 1,000,000 entries and
# reports their peak memory. Usage: bench/project-baseline.sh [path/to/zantry-cli]
set -euo pipefail
cli=${1:-build/release/src/zantry-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A million distinct names of plausible shape: words, digits, hyphens, a few TLDs.
awk 'BEGIN {
    split("shop,cloud,green,data,home,smart,best,city,pro,go,my,web,net,blue,fast", w, ",");
    split("com,net,org,info,de,io", t, ",");
    srand(7);
    for (i = 0; i < 1000000; i++)
        printf "%s%s%d%s.%s\n", w[int(rand()*15)+1], (i % 7 ? "" : "-"), i, w[int(rand()*15)+1], t[i % 6 + 1];
}' > "$work/names.txt"
"$cli" project create "$work/p.zntl" --list "$work/names.txt"
ls -l "$work/p.zntl" | awk '{print "project file:", $5, "bytes"}'

# The reference: iconv converting the same names between UTF-8 and UTF-16, which is the least
# any reader or writer of the project format has to do.
iconv -f UTF-8 -t UTF-16LE "$work/names.txt" > "$work/names.utf16"
hyperfine --warmup 2 --runs 10 \
    "$cli project create $work/out.zntl --list $work/names.txt" \
    "iconv -f UTF-8 -t UTF-16LE $work/names.txt -o $work/out.utf16" \
    "$cli project show $work/p.zntl" \
    "$cli project show $work/p.zntl --list 1 -o /dev/null" \
    "iconv -f UTF-16LE -t UTF-8 $work/names.utf16 -o /dev/null"

for cmd in "project create $work/out.zntl --list $work/names.txt" "project show $work/p.zntl"; do
    /usr/bin/time -f "peak RSS %M KiB: $cmd" "$cli" $cmd > /dev/null
done
