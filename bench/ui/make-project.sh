#!/usr/bin/env bash
# Writes a project of N names built from the program's own word lists (one to three words, now
# and then a hyphen, digits or an accented letter, under a spread of TLDs) for
# zantry_open_timing. Usage: bench/ui/make-project.sh N OUT.zntl [path/to/zantry-cli]
set -euo pipefail
count=$1
out=$2
cli=${3:-build/release/src/zantry-cli}
here=$(cd "$(dirname "$0")/../.." && pwd)
names=$(mktemp)
trap 'rm -f "$names"' EXIT
awk -v n="$count" '
    # Of two words the shorter, as registered names favour short words.
    function word(  a, b) { a = w[int(rand() * nw) + 1]; b = w[int(rand() * nw) + 1]; return length(a) < length(b) ? a : b }
    BEGIN { srand(11) }
    FNR == 1 { file++ }
    /^#/ || NF == 0 { next }
    file == 1 { w[++nw] = $1; next }
    file == 2 { p[++np] = $1; next }
    END {
        split("com com com com com com net org de info io co.uk nl biz fr", t, " ");
        split("é ü ö ñ å", acc, " ");
        for (i = 0; i < n; i++) {
            r = rand(); k = (r < 0.4) ? 1 : (r < 0.93) ? 2 : 3;
            s = (rand() < 0.2) ? p[int(rand() * np) + 1] : word();
            for (j = 2; j <= k; j++)
                s = s ((rand() < 0.06) ? "-" : "") word();
            if (rand() < 0.1) s = s int(rand() * 1000);
            if (rand() < 0.01) s = substr(s, 1, 2) acc[int(rand() * 5) + 1] substr(s, 3);
            printf "%s.%s\n", s, t[int(rand() * 15) + 1];
        }
    }' "$here/resources/words/main.txt" "$here/resources/words/names.txt" > "$names"
awk '{ c += length($0) } END { printf "%d names, %.2f characters each\n", NR, c / NR }' "$names"
"$cli" project create "$out" --list "$names"
