#!/usr/bin/env bash
# Times `zantry-cli import` of a 10,000,000-line CSV drop list against awk printing the
# lower-cased first field of each line, in one hyperfine run, then the import's peak memory per
# accepted name. The names come from the disposable-email-domains npm package, varied to reach
# ten million lines of "name,date,price,currency".
# Usage: bench/import-vs-awk.sh [path/to/zantry-cli]
set -euo pipefail
cli=$(realpath "${1:-build/release/src/zantry-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

cd "$work"
npm pack --silent disposable-email-domains > /dev/null
tar xzf disposable-email-domains-*.tgz
node -e 'for (const n of require("./package/index.json")) console.log(n)' > names.txt
wc -l < names.txt | awk '{print $1 " distinct names"}'

# Variant k of a name appends k to its first label; about half start with a capital.
awk -v total=10000000 '
    { names[n++] = $0 }
    END {
        print "domain,drop date,price,currency";
        for (i = 0; i < total - 1; i++) {
            name = names[i % n];
            k = int(i / n);
            if (k > 0) { dot = index(name, "."); name = substr(name, 1, dot - 1) k substr(name, dot) }
            if (i % 2) name = toupper(substr(name, 1, 1)) substr(name, 2);
            printf "%s,2026-%02d-%02d,%d,USD\n", name, i % 12 + 1, i % 28 + 1, i % 90 + 10;
        }
    }' names.txt > drop.csv
ls -l drop.csv | awk '{print "drop.csv: " $5 " bytes"}'

data=$work/data
mkdir -p "$data"
zantry=("$cli" --settings "$work/zantry.ini" --data-dir "$data" -q import drop.csv -o /dev/null)
args=("${zantry[*]}")
# Every distinct awk there is (Debian's awk is usually mawk).
declare -A seen=()
for a in awk mawk gawk; do
    path=$(command -v "$a" 2> /dev/null) || continue
    real=$(readlink -f "$path")
    [[ -n ${seen[$real]:-} ]] && continue
    seen[$real]=1
    args+=("$a -F, '{print tolower(\$1)}' drop.csv > /dev/null")
done
hyperfine --warmup 1 --runs 5 --export-markdown result.md "${args[@]}"
cat result.md

# Peak memory per accepted name: printing streams the names; with --project the whole list is
# held, as the desktop program holds it.
accepted=$("$cli" --settings "$work/zantry.ini" --data-dir "$data" -q import drop.csv | wc -l)
"$cli" --settings "$work/zantry.ini" -q project create p.zntl
/usr/bin/time -f %M -o peak.txt "${zantry[@]}"
/usr/bin/time -f %M -a -o peak.txt "$cli" --settings "$work/zantry.ini" --data-dir "$data" -q \
    import --project p.zntl drop.csv
awk -v n="$accepted" 'BEGIN { split("printed,into a project", what, ",") }
    { printf "%s: peak RSS %d KiB = %.1f bytes per name (%d names)\n", what[NR], $1, $1 * 1024 / n, n }' peak.txt
