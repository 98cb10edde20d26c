"""Feeds quill-plot --follow at a steady rate of lines on a pseudo-terminal
and reports whether it kept up; see quill_plot_follow.sh."""
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import fcntl
import time

qp, seconds, quill_core, feed_core = sys.argv[1], float(sys.argv[2]), sys.argv[3], int(sys.argv[4])
rate, lines_per_second, batch = 4, 100_000, 1000
os.sched_setaffinity(0, {feed_core})

master, slave = pty.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
proc = subprocess.Popen(["taskset", "-c", quill_core, qp, "--follow", "--rate", str(rate), "-H", "15"],
                        stdin=subprocess.PIPE, stdout=slave, stderr=slave, close_fds=True)
os.close(slave)
out = bytearray()


def drain(timeout):
    ready, _, _ = select.select([master], [], [], timeout)
    if ready:
        try:
            out.extend(os.read(master, 1 << 16))
        except OSError:
            return False
    return True


start = time.monotonic()
sent = 0
i = 0
while True:
    now = time.monotonic()
    if now - start >= seconds:
        break
    due = int((now - start) * lines_per_second)
    while sent < due:
        chunk = "".join(f"{j} {(j * 7919) % 1000}\n" for j in range(i, i + batch))
        i += batch
        proc.stdin.write(chunk.encode())
        sent += batch
    proc.stdin.flush()
    drain(0.002)
fed = time.monotonic()
proc.stdin.close()
while proc.poll() is None:
    drain(0.01)
done = time.monotonic()
while drain(0.05):
    if not select.select([master], [], [], 0)[0]:
        break
elapsed = fed - start
draws = out.count(b"\x1b[J")
lag = done - fed
most_draws = int(rate * (done - start)) + 2  # the first, one a period, and the last at the end
period = 1 / rate
print(f"quill-plot --follow: {sent} lines in {elapsed:.2f} s ({sent / elapsed:.0f} a second), quill-plot on 1 core")
ok = True
line = (f"drawings / one a period at --rate {rate} ({draws} of at most {most_draws}): "
        f"{draws / most_draws:.2f}x (goal <= 1x)")
if draws > most_draws or draws < 2:
    line += "  MISSED"
    ok = False
print(line)
line = (f"the last drawing after the input ended / one period ({lag * 1000:.0f} of {period * 1000:.0f} ms): "
        f"{lag / period:.2f}x (goal <= 1x)")
if lag > period:
    line += "  MISSED"
    ok = False
print(line)
sys.exit(0 if ok and proc.returncode == 0 else 1)
