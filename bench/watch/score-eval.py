#!/usr/bin/env python3
"""Scores zantry-cli watch's output (name TAB brand TAB kind TAB distance) against the planted
names of make-eval.py: recall per permutation kind (found with the right brand), alerts per
100,000 background names, and SAMPLE background alerts picked at random to be judged by hand.

usage: score-eval.py EVAL_DIR WATCH_OUTPUT [SAMPLE]
"""
import collections
import os
import random
import sys

folder, output = sys.argv[1], sys.argv[2]
sample = int(sys.argv[3]) if len(sys.argv) > 3 else 20
planted = {}
for line in open(os.path.join(folder, 'planted.tsv')):
    name, brand, kind = line.rstrip('\n').split('\t')
    planted[name] = (brand, kind)
background = set(l.strip() for l in open(os.path.join(folder, 'background.txt')) if l.strip())

hits = collections.defaultdict(list)
for line in open(output, encoding='utf-8'):
    name, brand, kind, distance = line.rstrip('\n').split('\t')
    hits[name].append((brand, kind, int(distance)))

total = collections.Counter()
found = collections.Counter()
missed = collections.defaultdict(list)
for name, (brand, kind) in planted.items():
    total[kind] += 1
    if any(b == brand for b, _, _ in hits.get(name, [])):
        found[kind] += 1
    else:
        missed[kind].append(name)
print('| permutation kind | planted | found | recall |')
print('|---|---:|---:|---:|')
for kind in sorted(total):
    print(f'| {kind} | {total[kind]} | {found[kind]} | {100 * found[kind] / total[kind]:.1f}% |')
all_total, all_found = sum(total.values()), sum(found.values())
print(f'| all | {all_total} | {all_found} | {100 * all_found / all_total:.2f}% |')

alerted = sorted(n for n in hits if n in background)
by_kind = collections.Counter(hits[n][0][1] for n in alerted)
print(f'\nbackground: {len(background)} names, {len(alerted)} alerted = '
      f'{100000 * len(alerted) / len(background):.0f} per 100,000')
print('alerts by strongest kind: ' + ', '.join(f'{k} {c}' for k, c in by_kind.most_common()))
print(f'\n{sample} background alerts picked at random:')
for name in random.Random(32).sample(alerted, min(sample, len(alerted))):
    print(name, ' '.join(f'{b}/{k}/{d}' for b, k, d in hits[name]))
print('\nmissed, up to 5 per kind:')
for kind in sorted(missed):
    print(kind, ' '.join(missed[kind][:5]))
