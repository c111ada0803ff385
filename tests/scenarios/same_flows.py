#!/usr/bin/env python3
"""Checks that each script of shipped/ that shares its name with a script of the folder above
plays that script's flow, changed only where the shipped settings for parents change it.

A copy may add lines that answer the grown-up gate (`gate ...`) and lines marked with a
`# shipped:` comment (what an advert's manners change), and may leave out a line of the
original by keeping it as a comment that starts with `#- `. Everything else must be the
original, line for line, so that a change to a flow made in one script shows here when the
other was not changed with it.

usage: same_flows.py SCENARIOS_FOLDER
"""

import os
import sys


def as_original(copy_lines):
    out = []
    for line in copy_lines:
        bare = line.strip()
        if bare.startswith("gate ") or "# shipped:" in line:
            continue
        if bare.startswith("#- "):
            out.append(bare[3:])
            continue
        out.append(line)
    return out


def main():
    folder = sys.argv[1]
    shipped = os.path.join(folder, "shipped")
    compared, drifted = 0, []
    for name in sorted(os.listdir(shipped)):
        original = os.path.join(folder, name)
        if not name.endswith(".scenario") or not os.path.isfile(original):
            continue
        with open(original, encoding="utf-8") as f:
            want = f.read().splitlines()
        with open(os.path.join(shipped, name), encoding="utf-8") as f:
            got = as_original(f.read().splitlines())
        compared += 1
        for i in range(max(len(want), len(got))):
            a = want[i] if i < len(want) else "(end of file)"
            b = got[i] if i < len(got) else "(end of file)"
            if a != b:
                drifted.append("%s: line %d of the flow: the original has %r, the shipped copy %r" % (name, i + 1, a, b))
                break
    for d in drifted:
        print(d)
    if compared == 0:
        print("no shipped copy of a script found in", shipped)
        return 1
    print("%d shipped copies compared, %d drifted" % (compared, len(drifted)))
    return 1 if drifted else 0


if __name__ == "__main__":
    sys.exit(main())
