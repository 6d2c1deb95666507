#!/usr/bin/env python3
"""truncations.py N: a source whose lines 1..N each draw one "String truncated"."""
import sys

for i in range(1, int(sys.argv[1]) + 1):
    print(f'string s{i}[1] = "ab"')
