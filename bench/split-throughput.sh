#!/usr/bin/env bash
# Times `zantry-cli split` over a list of names (one per line; the script fetches nothing), then
# runs the splitter's own timing program: names per second, the whole-name look-up floor, the
# dictionary load and the slowest names, in both split modes. Usage: bench/split-throughput.sh NAMES.txt [build dir]
set -euo pipefail
names=$(realpath "$1")
build=$(realpath "${2:-build/release}")
settings=$(mktemp)
trap 'rm -f "$settings"' EXIT
echo "names: $(wc -l < "$names")"
for run in 1 2 3; do
    /usr/bin/time -f "zantry-cli split: %e s elapsed, %U s user, %M KB peak" \
        "$build/src/zantry-cli" --settings "$settings" split -q "$names" -o /dev/null
    /usr/bin/time -f "zantry-cli split --mode ranked: %e s elapsed, %U s user, %M KB peak" \
        "$build/src/zantry-cli" --settings "$settings" split --mode ranked -q "$names" -o /dev/null
done
"$build/bench/zantry_split_timing" "$names" 3 10 documented
"$build/bench/zantry_split_timing" "$names" 3 10 ranked
