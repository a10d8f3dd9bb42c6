#!/usr/bin/env bash
# Runs two builds of zantry-cli on the same inputs and commands and fails when any output, message
# or exit status differs: a speed change must not change a byte. The inputs are the benchmark
# data of bench/run-all.sh (when made) and 3 MB of random bytes (a fixed seed), as lines and as
# a project file.
#   bench/same-output.sh OLD_CLI NEW_CLI [DATA_DIR]
# DATA_DIR holds names.txt, drop.csv and words.txt (default: the 1,000,000-line data of
# bench/run-all.sh).
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
cache=${ZANTRY_BENCH_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zantry-bench}
data=${3:-$cache/data/1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 -c '
import random, sys
random.seed(33)
sys.stdout.buffer.write(bytes(random.getrandbits(8) for _ in range(3 << 20)))' > "$work/random.bin"
# Random bytes with a line feed every few bytes, so that most lines are short names.
python3 -c '
import random, sys
random.seed(34)
out = bytearray()
while len(out) < 3 << 20:
    out += bytes(random.choice(b"abcSHOP.com-09\\\r\xc3\xbc\xef\xbb\xbf\x00\t ") for _ in range(random.randint(0, 24)))
    out += b"\n"
sys.stdout.buffer.write(out)' > "$work/random-lines.txt"
inputs=("$work/random.bin" "$work/random-lines.txt")
for f in names.txt drop.csv; do
    [[ -f $data/$f ]] && inputs+=("$data/$f")
done
words=$work/words.txt
if [[ -f $data/words.txt ]]; then cp "$data/words.txt" "$words"; else printf 'shop\nweb\n' > "$words"; fi

failed=0
same() {  # same LABEL ARGS... : runs both builds with ARGS, output to a file, and compares
    local label=$1
    shift
    for side in old new; do
        local cli=${!side}
        rm -rf "$work/$side" && mkdir -p "$work/$side"
        set +e
        "$cli" -q --settings "$work/$side/s.ini" --data-dir "$work/$side/data" "$@" \
            -o "$work/$side/out" > "$work/$side/stdout" 2> "$work/$side/stderr"
        echo $? > "$work/$side/status"
        set -e
    done
    for part in out stdout stderr status; do
        # A failed command writes no output file, which the two builds must agree on too.
        [[ -e $work/old/$part || -e $work/new/$part ]] || continue
        if ! cmp -s "$work/old/$part" "$work/new/$part"; then
            echo "DIFFERENT $part: $label" >&2
            failed=1
        fi
    done
}

criteria=(
    "--min 8 --max 16 --word-anywhere shop"
    "--min 1 --max 20 --unwanted 0123456789- --tlds com"
    "--min 1 --max 255 --word-anywhere \"$(cat "$words")\""
    "--min 1 --max 255 --exclude-tld-length --repeated --word-start web --ignore-end p"
    "--min 0 --max 255 --exact --word-anywhere shop.com,abc"
    "--min 0 --max 255 --ignore-anywhere SHOP --tlds co.uk,de"
    "--min 0 --max 255 --idn only"
    "--min 0 --max 255 --idn none --word-end .com,shop"
    "--min 2 --max 30 --word-anywhere shop --add-start x --add-end .net --strip-tlds"
)
for input in "${inputs[@]}"; do
    name=$(basename "$input")
    for c in "${criteria[@]}"; do
        eval "args=($c)"
        same "filter $c $name" filter "${args[@]}" "$input"
    done
    same "lowercase $name" lowercase "$input"
    same "import $name" import "$input"
    same "project create $name" project create "$work/p-$name.zntl" --list "$input" --list "$input"
    # Both builds read the project file that one of them wrote, and pieces of random bytes.
    "$new" -q --settings "$work/s.ini" --data-dir "$work/data" project create "$work/p.zntl" \
        --list "$input" --list /dev/null --source "$name" 2> /dev/null || true
    same "project show $name" project show "$work/p.zntl"
    same "project show --list 1 $name" project show "$work/p.zntl" --list 1
done
head -c 100000 "$work/random.bin" > "$work/r.zntl"
same "project show of random bytes" project show "$work/r.zntl"
for cut in 0 1 2 5 9 20 33 100 1000; do
    size=$(stat -c %s "$work/p.zntl")
    head -c $((size > cut ? size - cut : 0)) "$work/p.zntl" > "$work/cut.zntl"
    same "project show cut $cut" project show "$work/cut.zntl"
done
if [[ $failed == 0 ]]; then
    echo "same output on ${#inputs[@]} inputs"
fi
exit $failed
