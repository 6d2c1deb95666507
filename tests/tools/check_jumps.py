#!/usr/bin/env python3
"""Checks the jumps of a compiled macro file through vxmdump's listing.

Usage: check_jumps.py VXMDUMP FILE.mac
       check_jumps.py --examples VXMC VXMDUMP DIR WORKDIR

The second form copies every *.s of DIR into WORKDIR, compiles each one and
checks its macro file.

Every jump (JMP, JNZ, JZ, their short forms and REPEAT) must land on the
first byte of an instruction, inside the procedure that holds the jump.
A procedure begins at its PARAMS, at an ENTER that no PARAMS precedes, at a
call target or at an entry point, and ends where the next one begins or
where the code ends. Prints one line per bad jump and exits with 1 when
there is any, else prints "jumps ok: N" and exits with 0.
"""
import re
import subprocess
import sys

LINE = re.compile(r"^\s+(\d+)\s+((?:[0-9A-F]{2} )+)\s*(\S+)(.*)$")
TARGET = re.compile(r"->\s*(\d+)")
JUMPS = {"JMP", "JNZ", "JZ", "JMPS", "JNZS", "JZS", "REPEAT"}
CALLS = {"CALL", "MENU", "MENUSTR"}
ENTRY = re.compile(r"^Entry points:(.*)$")


def check_file(vxmdump, mac):
    listing = subprocess.run([vxmdump, mac], capture_output=True, text=True, check=True).stdout
    starts = []  # (position, mnemonic, rest) of every instruction in order
    entries = set()
    for text in listing.splitlines():
        m = ENTRY.match(text)
        if m:
            entries.update(int(n) for n in re.findall(r"\b(\d+)\b", m.group(1)))
            continue
        m = LINE.match(text)
        if m and m.group(3) != "data":
            starts.append((int(m.group(1)), m.group(3), m.group(4)))
    positions = {p for p, _, _ in starts}

    bodies = set(entries)
    previous = None
    for pos, mnemonic, rest in starts:
        if mnemonic == "PARAMS" or (mnemonic == "ENTER" and previous != "PARAMS"):
            bodies.add(pos)
        if mnemonic in CALLS:
            operand = re.search(r"(\d+)", rest)
            if operand:
                bodies.add(int(operand.group(1)))
        previous = mnemonic
    bounds = sorted(bodies)

    def body_of(position):
        owner = -1
        for b in bounds:
            if b <= position:
                owner = b
            else:
                break
        return owner

    bad = 0
    checked = 0
    for pos, mnemonic, rest in starts:
        if mnemonic not in JUMPS:
            continue
        m = TARGET.search(rest)
        if not m:
            print(f"{pos}: {mnemonic} without a target: {rest.strip()}")
            bad += 1
            continue
        target = int(m.group(1))
        checked += 1
        if target not in positions:
            print(f"{pos}: {mnemonic} -> {target} lands inside an instruction")
            bad += 1
        elif body_of(target) != body_of(pos):
            print(f"{pos}: {mnemonic} -> {target} leaves its procedure")
            bad += 1
    if bad:
        return 1
    print(f"jumps ok: {checked}")
    return 0


def check_examples(vxmc, vxmdump, directory, workdir):
    import glob
    import os
    import shutil

    failed = 0
    sources = sorted(glob.glob(os.path.join(directory, "*.s")))
    if not sources:
        print(f"no examples in {directory}")
        return 1
    # Files the examples include travel with them.
    for other in glob.glob(os.path.join(directory, "*.inc")):
        shutil.copy(other, os.path.join(workdir, os.path.basename(other)))
    for source in sources:
        name = os.path.basename(source)
        shutil.copy(source, os.path.join(workdir, name))
        run = subprocess.run([vxmc, "-q", name], cwd=workdir, capture_output=True, text=True)
        mac = os.path.join(workdir, os.path.splitext(name)[0] + ".mac")
        if run.returncode > 1 or not os.path.exists(mac):
            print(f"{name}: does not compile\n{run.stdout}")
            failed += 1
            continue
        print(f"{name}: ", end="")
        failed += check_file(vxmdump, mac)
    return 1 if failed else 0


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--examples":
        return check_examples(*sys.argv[2:])
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    return check_file(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
