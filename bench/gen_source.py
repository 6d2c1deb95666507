#!/usr/bin/env python3
"""Writes equivalent VXM and Lua sources for side-by-side measurements.

gen_source.py unit OUT_BASE [PROCS]
    OUT_BASE.s and OUT_BASE.lua: PROCS procedures (default 700: a code
    image of 62 KB, near the 64 KB limit), each with a global, two locals
    and a for loop holding an if/elseif/else; every procedure calls the one
    before it and the last is called from Main, so that nothing draws an
    unused-name note.
gen_source.py batch DIR [FILES]
    DIR/fNNN.s and DIR/fNNN.lua: FILES small units (default 200) of four
    procedures each, the shape of an everyday macro file.

Both languages get the same names, the same statements in the same order and
the same layout, so the two compilers read the same amount of work.
"""
import os
import sys


# The words in which the two languages differ; the rest is common.
VXM = {"global": "integer g{i}\n", "proc": "proc", "locals": "integer i, total", "for": "for i = 1 to 100",
       "mod": "mod", "then": "", "endif": "endif", "endfor": "endfor"}
LUA = {"global": "g{i} = 0\n", "proc": "function", "locals": "local i, total", "for": "for i = 1, 100 do",
       "mod": "%", "then": " then", "endif": "end", "endfor": "end"}


def proc(words, i):
    previous = f"g{i - 1}" if i > 0 else "0"
    call = f"    p{i - 1}()\n" if i > 0 else ""
    w = words
    return (
        w["global"].format(i=i) + f"{w['proc']} p{i}()\n"
        f"    {w['locals']}\n"
        f"    total = {previous}\n"
        f"    {w['for']}\n"
        f"        if i {w['mod']} 3 == 0{w['then']}\n"
        f"            total = total + i * 2\n"
        f"        elseif i {w['mod']} 5 == 0{w['then']}\n"
        f"            total = total - i\n"
        f"        else\n"
        f"            total = total + 1\n"
        f"        {w['endif']}\n"
        f"    {w['endfor']}\n"
        f"    g{i} = total\n"
        f"{call}"
        f"end\n\n"
    )


def main_proc(words, last):
    return f"{words['proc']} Main()\n    p{last}()\n    g0 = g{last}\nend\n"


def write_pair(base, procs):
    with open(base + ".s", "w", newline="\n") as f:
        f.write("".join(proc(VXM, i) for i in range(procs)) + main_proc(VXM, procs - 1))
    with open(base + ".lua", "w", newline="\n") as f:
        f.write("".join(proc(LUA, i) for i in range(procs)) + main_proc(LUA, procs - 1))


def run():
    if len(sys.argv) < 3 or sys.argv[1] not in ("unit", "batch"):
        sys.exit(__doc__)
    count = int(sys.argv[3]) if len(sys.argv) > 3 else None
    if sys.argv[1] == "unit":
        write_pair(sys.argv[2], count or 700)
    else:
        os.makedirs(sys.argv[2], exist_ok=True)
        for n in range(count or 200):
            write_pair(os.path.join(sys.argv[2], f"f{n:03d}"), 4)


run()
