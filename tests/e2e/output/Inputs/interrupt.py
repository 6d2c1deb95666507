#!/usr/bin/env python3
"""interrupt.py VXMC SIGNAL: starts VXMC -q -m prog.s in the current
directory with prog.s a pipe that is fed half a source and kept open, so the
map file is being written under its temporary name; sends SIGNAL then and
prints the exit code and the files left in the directory."""
import os
import signal
import subprocess
import sys
import time

vxmc, name = sys.argv[1], sys.argv[2]
os.mkfifo("prog.s")
child = subprocess.Popen([vxmc, "-q", "-m", "prog.s"], stdout=subprocess.DEVNULL)
with open("prog.s", "w") as feed:
    # More than the reader's first buffer, so the compilation gets going.
    feed.write("integer g\n// " + "x" * 5000 + "\nproc Main()\n g = 1\n")
    feed.flush()
    deadline = time.time() + 20
    while not any(n.endswith(".tmp") for n in os.listdir(".")) and time.time() < deadline:
        time.sleep(0.01)
    if time.time() >= deadline:
        print("no temporary appeared")
    child.send_signal(getattr(signal, name))
    code = child.wait(timeout=20)
os.remove("prog.s")
print("exit", code)
for entry in sorted(os.listdir(".")):
    with open(entry) as f:
        print(entry, f.read().strip())
