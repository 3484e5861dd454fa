#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Peak memory of liner-calc --csv under hostile tables, streamed through a pipe.

Each case writes its table to liner-calc's standard input in 1 MiB blocks (nothing is stored on
disk); /usr/bin/time (Debian's time) reports the peak resident set size of liner-calc alone (a
child forked from this script would carry the script's own peak into its count, which survives
exec). The reader keeps at most one
65536-byte cell and one row of the header's cells, so the peak must stay under the bound
whatever the size.

    bench/csv_memory_sweep.py build/default/liner-calc/liner-calc [--max-mib 1024]

Exits 1 when a case goes over the bound.
"""
import argparse
import subprocess
import sys
import tempfile
import threading
import time

BOUND_KIB = 32 * 1024
BLOCK = 1 << 20
HEADER = b"type,eccentricity,radius,angle,straight\n"
GOOD_ROW = b"E,5,30,60,50\n"


def repeat(byte, size):
    """`size` bytes of `byte`, in blocks."""
    block = byte * BLOCK
    while size > 0:
        yield block[: min(size, BLOCK)]
        size -= BLOCK


def commas(size):  # one line of commas: as many cells
    yield HEADER
    yield from repeat(b",", size)
    yield b"\n" + GOOD_ROW


def open_quote(size):  # a quote never closed, then the rest of the input
    yield HEADER + GOOD_ROW + b'E,5,"'
    yield from repeat(b"x", size)
    yield b"\n"


def long_cell(size):  # one unquoted cell as long as the input
    yield HEADER + b"E,"
    yield from repeat(b"7", size)
    yield b",30,60,50\n" + GOOD_ROW


def many_rows(size):  # the baseline: good rows, each computed
    yield HEADER
    rows = GOOD_ROW * (BLOCK // len(GOOD_ROW))
    for _ in range(max(1, size // len(rows))):
        yield rows


CASES = [("commas", commas), ("open quote", open_quote), ("long cell", long_cell)]


def run(program, produce, size):
    with tempfile.NamedTemporaryFile("r") as report:
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report.name, program, "--csv"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
        errors = []
        reader = threading.Thread(target=lambda: errors.append(child.stderr.read()))
        reader.start()
        start = time.monotonic()
        try:
            for block in produce(size):
                child.stdin.write(block)
            child.stdin.close()
        except BrokenPipeError:
            pass
        code = child.wait()
        seconds = time.monotonic() - start
        reader.join()
        lines = [l for l in report.read().splitlines() if l.strip()]
        rss = int(lines[-1])
    first = errors[0].split(b"\n", 1)[0].decode("utf-8", "replace")
    return rss, seconds, code, first


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--max-mib", type=int, default=1024)
    args = parser.parse_args()
    sizes = [s for s in (16, 100, 256, 1024) if s <= args.max_mib]
    over = False
    print(f"bound: {BOUND_KIB} KiB peak RSS")
    for name, produce in CASES + [("good rows", many_rows)]:
        for mib in sizes if produce is not many_rows else [1]:
            rss, seconds, code, first = run(args.program, produce, mib << 20)
            over |= rss > BOUND_KIB
            print(f"{name:10} {mib:5} MiB  peak {rss:7} KiB  {seconds:6.2f} s  exit {code}  {first[:70]}")
    sys.exit(1 if over else 0)


if __name__ == "__main__":
    main()
