"""Compiles every example with -v and checks its debugger block: each line
record lies inside a procedure and points at the first byte of an
instruction.

    check_debug_lines.py VXMC VXMDUMP DIR WORKDIR
"""
import glob
import os
import shutil
import subprocess
import sys


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    vxmc, vxmdump, directory, workdir = sys.argv[1:]
    failed = 0
    # Examples may include their neighbours, so the whole folder comes along.
    for other in glob.glob(os.path.join(directory, "*")):
        if os.path.isfile(other):
            shutil.copy(other, os.path.join(workdir, os.path.basename(other)))
    for source in sorted(glob.glob(os.path.join(directory, "*.s"))):
        name = os.path.basename(source)
        run = subprocess.run([vxmc, "-q", "-v", name], cwd=workdir, capture_output=True, text=True)
        mac = os.path.join(workdir, os.path.splitext(name)[0] + ".mac")
        if run.returncode > 1 or not os.path.exists(mac):
            print(f"{name}: does not compile\n{run.stdout}")
            failed += 1
            continue
        listing = subprocess.run([vxmdump, mac], capture_output=True, text=True)
        lines = [l for l in listing.stdout.splitlines() if l.startswith("  Line ")]
        bad = [l for l in lines if "OUTSIDE" in l or "NOT AN INSTRUCTION START" in l]
        if listing.returncode != 0 or "Debugger information" not in listing.stdout or bad:
            print(f"{name}: bad debugger block ({listing.returncode}) {listing.stderr}")
            for line in bad:
                print(line)
            failed += 1
            continue
        print(f"{name}: lines ok: {len(lines)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
