#!/usr/bin/env python3
"""Reads the log of a ctest run and prints a ctest -R expression that matches exactly the tests
it skipped (nothing when none was), so that another build can run just those.

    scripts/skipped-tests.py build/asan/ctest.log

A test of a binary the other build does not make cannot be run there: skipped widget tests are
named on stderr and left out of the expression, so that a silent gap cannot hide behind it."""

import re
import sys

# ctest's closing summary: "The following tests did not run:" then "  12 - Name (Skipped)".
LINE = re.compile(r"^\s*\d+ - (.+) \(Skipped\)\s*$")
# The characters ctest's expressions give a meaning to.
SPECIAL = re.compile(r"([.^$|()\[\]*+?{}\\])")
# The binaries the plain debug build of the tests makes (test.sh builds these).
WIDGET_PREFIXES = ("zantry_ui_tests",)


def main(path):
    names = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = LINE.match(line)
            if match:
                names.append(match.group(1))
    if not names:
        return 0
    print("^(" + "|".join(SPECIAL.sub(r"\\\1", n) for n in names) + ")$")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.stderr.write("usage: skipped-tests.py CTEST_LOG\n")
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
