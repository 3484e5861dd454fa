#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A table of designs for liner-calc --csv, for timing and memory figures.

    bench/csv_table.py ROWS > table.csv

The same kind of rows as bench/csv_bench.cpp (both types, eccentricity 0-10, radius 10-60,
angle 30-150, straight part 10-90, thickness 9.0, PCD 1220), from a fixed seed.
"""
import random
import sys


def main():
    rows = int(sys.argv[1])
    rng = random.Random(1)
    out = sys.stdout
    out.write("type,eccentricity,radius,angle,thickness,straight,pcd\n")
    block = []
    for _ in range(rows):
        block.append("%s,%d,%d,%d,9.0,%d,1220\n" % (
            "E" if rng.randrange(2) else "H", rng.randrange(11), 10 + rng.randrange(51),
            30 + rng.randrange(121), 10 + rng.randrange(81)))
        if len(block) == 10000:
            out.write("".join(block))
            block.clear()
    out.write("".join(block))


if __name__ == "__main__":
    main()
