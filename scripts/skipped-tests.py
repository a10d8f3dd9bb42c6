#!/usr/bin/env python3
"""Names the tests a ctest run skipped, so that another build can run exactly those.

    scripts/skipped-tests.py CTEST_LOG TESTS_JSON

CTEST_LOG is what the run printed; TESTS_JSON is `ctest --show-only=json-v1` of the same build,
which tells the binary each test runs in. Prints two lines: the build targets (the test binaries
that hold a skipped test) and a ctest -R expression matching exactly the skipped tests. Prints
nothing when no test was skipped."""

import json
import os
import re
import sys

# ctest's closing summary: "The following tests did not run:" then "  12 - Name (Skipped)".
LINE = re.compile(r"^\s*\d+ - (.+) \(Skipped\)\s*$")
# The characters ctest's expressions give a meaning to.
SPECIAL = re.compile(r"([.^$|()\[\]*+?{}\\])")


def skipped_names(log_path):
    names = []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = LINE.match(line)
            if match:
                names.append(match.group(1))
    return names


def binaries(json_path):
    with open(json_path, encoding="utf-8") as f:
        tests = json.load(f)["tests"]
    return {t["name"]: os.path.basename(t["command"][0]) for t in tests if t.get("command")}


def main(log_path, json_path):
    names = skipped_names(log_path)
    if not names:
        return 0
    binary = binaries(json_path)
    missing = [n for n in names if n not in binary]
    if missing:
        sys.stderr.write("skipped tests with no command: " + ", ".join(missing) + "\n")
        return 1
    print(" ".join(sorted({binary[n] for n in names})))
    print("^(" + "|".join(SPECIAL.sub(r"\\\1", n) for n in names) + ")$")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.stderr.write("usage: skipped-tests.py CTEST_LOG TESTS_JSON\n")
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
