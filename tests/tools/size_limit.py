#!/usr/bin/env python3
"""size_limit.py N CMD...: runs CMD with files limited to N bytes; a write
beyond the limit fails (EFBIG) instead of ending the process."""
import os
import resource
import signal
import sys

signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
limit = int(sys.argv[1])
resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
os.execvp(sys.argv[2], sys.argv[2:])
