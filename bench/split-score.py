#!/usr/bin/python3
"""Scores word splitting against a hand-labelled set of real names, per category.

    bench/split-score.py [--cli build/release/src/zantry-cli] [--peers DIR] [--data FILE]

Runs `zantry-cli split` in each mode and, when their checkouts are found under --peers, the
word-segmentation libraries wordninja and wordsegment on the same names, and prints the share of
exact splits per category and the names split per second. A split is exact when its words,
lower-cased and without hyphens, equal one of the readings given for the name. The peers are
imported from their own checkouts outside this repository; nothing of theirs is kept here.
wordsegment is run with unigram counts made from wordninja's ranked list by Zipf's law when its
own count files are missing from the checkout (its repository keeps them out of the history).
"""

import argparse
import collections
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CATEGORIES = ["compound", "brand", "hard", "single", "hyphen", "digits"]


def read_labels(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            label, expected, category, _source = line.rstrip("\n").split("\t")
            rows.append((label, set(expected.split("|")), category))
    return rows


def zantry_split(cli, names, mode, repeat=1, base_settings=None):
    """The words of each name and the names split per second over `repeat` copies."""
    with tempfile.TemporaryDirectory() as tmp:
        settings = os.path.join(tmp, "settings.ini")
        if base_settings:
            shutil.copy(base_settings, settings)
        source = os.path.join(tmp, "names.txt")
        with open(source, "w", encoding="utf-8") as f:
            for _ in range(repeat):
                f.write("\n".join(names) + "\n")
        command = [cli, "--settings", settings, "split", "--mode", mode, "--no-tld",
                   "--no-highlight", "--min-words", "1", "--max-words", "0", "-q", source]
        if os.environ.get("SPLIT_SCORE_NO_MODE"):
            command.remove("--mode")
            command.remove(mode)
        start = time.perf_counter()
        out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        seconds = time.perf_counter() - start
    rows = out.split("\n")[: len(names)]
    return [row.lower().split() for row in rows], len(names) * repeat / seconds


def load_wordninja(peers):
    sys.path.insert(0, os.path.join(peers, "wordninja"))
    import wordninja  # noqa: E402

    return wordninja.split


def load_wordsegment(peers):
    sys.path.insert(0, os.path.join(peers, "python-wordsegment"))
    import wordsegment  # noqa: E402

    segmenter = wordsegment.Segmenter()
    counts = os.path.join(os.path.dirname(wordsegment.__file__), "unigrams.txt")
    if os.path.exists(counts) and os.path.getsize(counts) > 1000:
        segmenter.load()
        return segmenter.segment, "wordsegment"
    with gzip.open(os.path.join(peers, "wordninja", "wordninja", "wordninja_words.txt.gz"),
                   "rt", encoding="utf-8") as f:
        ranked = f.read().split()
    # The commonest English word is about 23 billion times in wordsegment's corpus.
    segmenter.unigrams = {w: 2.3e10 / (rank + 1) for rank, w in enumerate(ranked)}
    segmenter.bigrams = {}
    segmenter.total = segmenter.TOTAL
    segmenter.limit = segmenter.LIMIT
    return segmenter.segment, "wordsegment (Zipf counts)"


def peer_split(function, names):
    # Each part between hyphens goes to the peer alone: wordninja mangles the part after a
    # hyphen when given the whole label.
    start = time.perf_counter()
    out = [[w.lower() for part in re.split(r"[^0-9A-Za-z]+", name) if part for w in function(part)]
           for name in names]
    return out, len(names) / (time.perf_counter() - start)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "release", "src", "zantry-cli"))
    parser.add_argument("--peers", default="/work/peers")
    parser.add_argument("--data", default=os.path.join(HERE, "data", "split-labels.tsv"))
    parser.add_argument("--modes", default="documented,ranked")
    parser.add_argument("--repeat", type=int, default=200, help="copies of the set for the speed run")
    parser.add_argument("--misses", help="print the misses of this splitter")
    parser.add_argument("--settings", help="settings file to start from (e.g. other word lists)")
    parser.add_argument("--no-peers", action="store_true")
    args = parser.parse_args()

    rows = read_labels(args.data)
    names = [label for label, _, _ in rows]
    results = collections.OrderedDict()
    for mode in args.modes.split(","):
        words, _ = zantry_split(args.cli, names, mode, 1, args.settings)
        _, speed = zantry_split(args.cli, names, mode, args.repeat, args.settings)
        results[f"zantry {mode}"] = (words, speed)
    if not args.no_peers and os.path.isdir(os.path.join(args.peers, "wordninja")):
        results["wordninja"] = peer_split(load_wordninja(args.peers), names)
    if not args.no_peers and os.path.isdir(os.path.join(args.peers, "python-wordsegment")):
        function, title = load_wordsegment(args.peers)
        results[title] = peer_split(function, names)

    counts = collections.Counter(category for _, _, category in rows)
    header = ["splitter"] + [f"{c} ({counts[c]})" for c in CATEGORIES] + [f"all ({len(rows)})", "names/s"]
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for title, (words, speed) in results.items():
        hits = collections.Counter()
        for (label, expected, category), got in zip(rows, words):
            if " ".join(got) in expected:
                hits[category] += 1
            elif title == args.misses:
                print(f"  miss {category:8} {label:32} got '{' '.join(got)}' want '{'|'.join(sorted(expected))}'",
                      file=sys.stderr)
        cells = [f"{100 * hits[c] / counts[c]:.1f}%" for c in CATEGORIES]
        cells.append(f"{100 * sum(hits.values()) / len(rows):.1f}%")
        cells.append(f"{speed:,.0f}")
        print("| " + " | ".join([title] + cells) + " |")


if __name__ == "__main__":
    main()
