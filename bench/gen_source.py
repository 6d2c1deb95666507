#!/usr/bin/env python3
"""Writes a large VXM source for throughput measurements.

gen_source.py OUT [PROCS]: PROCS procedures (default 250), each with locals,
loops, string work and calls, so that the lexer, the parser, the code buffer
and the fixups all carry load.
"""
import sys

out = sys.argv[1]
procs = int(sys.argv[2]) if len(sys.argv) > 2 else 250
with open(out, "w", newline="\n") as f:
    f.write("$ generated benchmark source\n")
    f.write("integer counter = 0\nstring greeting[40] = \"hello\"\n\n")
    for i in range(procs):
        f.write(f"integer proc p{i}(integer n, string s)\n")
        f.write("    integer i, total = 0\n    string t[80] = \"\"\n")
        f.write("    for i = 1 to n\n        total = total + i * 3 - (i / 2)\n")
        f.write("        if total > 1000 and i <> 7\n            total = total mod 97\n        endif\n    endfor\n")
        f.write("    t = s + \"-\" + str(total)\n    counter = counter + Length(t)\n")
        if i > 0:
            f.write(f"    total = total + p{i - 1}(n - 1, t)\n")
        f.write("    return (total)\nend\n\n")
    f.write("proc main()\n    counter = p%d(10, greeting)\nend\n" % (procs - 1))
