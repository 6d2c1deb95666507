#!/usr/bin/env python3
"""exit_is.py N CMD...: runs CMD, passes its output through, succeeds only if it exits with N."""
import subprocess
import sys

want = int(sys.argv[1])
got = subprocess.call(sys.argv[2:])
if got != want:
    sys.stderr.write(f"exit code {got}, expected {want}\n")
    sys.exit(1)
