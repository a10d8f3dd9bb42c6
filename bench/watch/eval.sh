#!/usr/bin/env bash
# The look-alike watch's evaluation from public data: 100 top-site brands, dnstwist's
# permutations of each (10 per permutation kind, with its dictionary's combo names) planted
# among the real domain names of two npm mail-domain lists, scanned by `zantry-cli watch` with
# its default kinds. Prints recall per permutation kind, alerts per 100,000 background names and
# 20 background alerts picked at random, for judging by hand; then the recall and alerts of
# openSquat's method (DoubleLoop.cpp) on the same names.
# Usage: bench/watch/eval.sh [path/to/zantry-cli] [NODE_MODULES]
set -euo pipefail
cli=$(realpath "${1:-build/release/src/zantry-cli}")
modules=${2:-$HOME/.cache/zantry-bench/watch/node_modules}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dnstwist is Debian's package, run offline through its Python module.
/usr/bin/python3 -c 'import dnstwist' || { echo "needs Debian's dnstwist" >&2; exit 1; }
if [[ ! -d $modules/top-sites || ! -d $modules/disposable-email-domains ]]; then
    mkdir -p "$(dirname "$modules")"
    (cd "$(dirname "$modules")" && { [[ -f package.json ]] || npm init -y > /dev/null; } &&
        npm install --silent --ignore-scripts top-sites disposable-email-domains free-email-domains)
fi
/usr/bin/python3 "$here/make-eval.py" "$modules" "$work" 100 10
"$cli" -q watch --brands "$work/brands.txt" "$work/scan.txt" -o "$work/watch.tsv"
python3 "$here/score-eval.py" "$work" "$work/watch.tsv" 20

# openSquat's method on the same names: every brand against every name, Levenshtein distance
# up to 2 or the brand inside the label.
c++ -O2 -std=c++17 -o "$work/DoubleLoop" "$here/DoubleLoop.cpp"
cut -d. -f1 "$work/brands.txt" > "$work/labels.txt"
"$work/DoubleLoop" "$work/labels.txt" "$work/scan.txt" 2> /dev/null |
    awk -F'\t' 'NR == FNR { split($0, a, "."); domain[a[1]] = $0; next }
                { print $1 "\t" domain[$2] "\tloop\t0" }' "$work/brands.txt" - > "$work/loop.tsv"
echo
echo "openSquat's method (DoubleLoop.cpp) on the same names:"
python3 "$here/score-eval.py" "$work" "$work/loop.tsv" 0 | grep -E '^\| all|^background'
