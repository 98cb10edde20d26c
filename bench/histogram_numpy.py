"""numpy's side of the histogram benchmark: numpy.histogram(x, bins=20, range=(lo, hi)).

usage: histogram_numpy.py DATA COUNTS

DATA holds the values as native doubles. They are loaded once; the counts of
one histogram go to COUNTS (one a line, for the check that both sides count
the same), then "ready" is printed. Each line read from stdin afterwards
counts once more, in process, and prints the wall seconds and the CPU seconds
of this thread that took.
"""
import sys
import time

import numpy as np


def main():
    x = np.fromfile(sys.argv[1], dtype=np.float64)
    lo, hi = float(x.min()), float(x.max())
    counts, _ = np.histogram(x, bins=20, range=(lo, hi))
    with open(sys.argv[2], "w") as f:
        f.write("".join("%d\n" % c for c in counts))
    print("ready", flush=True)
    for _ in sys.stdin:
        wall, cpu = time.perf_counter(), time.thread_time()
        np.histogram(x, bins=20, range=(lo, hi))
        print(repr(time.perf_counter() - wall), repr(time.thread_time() - cpu), flush=True)


if __name__ == "__main__":
    main()
