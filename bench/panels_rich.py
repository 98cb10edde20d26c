"""Rich's side of the panels benchmark: a 4x4 Table.grid of 16 panels.

usage: panels_rich.py TEXTS OUTPUT

TEXTS holds the panels as title, unit separator (0x1f), text, each panel
ended by a NUL byte. The grid is rendered once into OUTPUT (for the check that
both sides show the same text), then "ready" is printed. Each line read from
stdin afterwards renders the grid once more, in process, and prints the
seconds that took (time.perf_counter around building and rendering).
"""
import io
import sys
import time

from rich import box
from rich.console import Console
from rich.panel import Panel
from rich.table import Table
from rich.text import Text


def load(path):
    with open(path, "rb") as f:
        data = f.read().decode("utf-8")
    cells = []
    for record in data.split("\0"):
        if record:
            title, text = record.split("\x1f", 1)
            cells.append((title, text))
    return cells


def render(cells, width):
    out = io.StringIO()
    console = Console(file=out, width=width, force_terminal=True, color_system="256", legacy_windows=False)
    table = Table.grid(padding=0)
    for _ in range(4):
        table.add_column()
    for row in range(0, len(cells), 4):
        table.add_row(*[
            Panel(Text.from_ansi(text), title=title, box=box.ROUNDED, expand=False, padding=0)
            for title, text in cells[row:row + 4]
        ])
    console.print(table)
    return out.getvalue()


def main():
    cells = load(sys.argv[1])
    width = 4 * (max(len(line) for _, text in cells for line in text.split("\n")) + 2) + 8
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(render(cells, width))
    print("ready", flush=True)
    for _ in sys.stdin:
        start = time.perf_counter()
        render(cells, width)
        print(repr(time.perf_counter() - start), flush=True)


if __name__ == "__main__":
    main()
