"""shake.py VXMDUMP FILE...: runs the listing tool on truncations of each file
around every boundary between its parts and on copies with bytes changed,
and fails when any run crashes or ends with an exit code other than 0
(listed) or 1 (damaged). A truncation must count as damaged, except for a
FILE given as FILE:loose (a configuration file, whose text block is
measured by what is left).
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

tool = sys.argv[1]
failures = []
rng = random.Random(1234)


workdir = tempfile.mkdtemp()
sample = os.path.join(workdir, "sample.mac")


def run(data, name):
    with open(sample, "wb") as f:
        f.write(data)
    result = subprocess.run([tool, sample], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode not in (0, 1):
        failures.append(f"{name}: exit {result.returncode} {result.stderr[-200:]!r}")
    return result.returncode


def boundaries(data):
    """Where the parts of the file begin and end, from its own header: a cut
    anywhere inside one part is refused by the same check as a cut just
    past its start."""
    if len(data) < 50:
        return [len(data)]
    sizes = [struct.unpack_from("<H", data, 26 + 6 * i)[0] for i in range(4)]
    offsets = [struct.unpack_from("<I", data, 28 + 6 * i)[0] & 0xFFFF for i in range(4)]
    kind = data[9]
    if kind == 1:
        # The text block's length is what is left besides keys and code.
        return [329, 3991, len(data) - sizes[2] - sizes[0], len(data) - sizes[2], len(data)]
    if kind == 0:
        base = 50 + sizes[3]
        marks = [50, 50 + offsets[3], base]  # text block, its compressed part
    else:
        base = 329
        marks = [50, 329]
    return marks + [base + offsets[i] for i in range(3)] + [base + offsets[2] + sizes[2], len(data)]


for arg in sys.argv[2:]:
    path, _, mode = arg.partition(":")
    data = open(path, "rb").read()
    base = os.path.basename(path)
    # Cuts on both sides of every boundary between the parts, and a few in
    # the fixed-size head.
    cuts = {0, 1, 2, 9, 10, 25, 26, 49}
    for mark in boundaries(data):
        cuts.update(c for c in range(mark - 2, mark + 3) if 0 <= c < len(data))
    for cut in sorted(cuts):
        if run(data[:cut], f"{base} cut at {cut}") != 1 and mode != "loose":
            failures.append(f"{base} cut at {cut}: not reported as damaged")
    for trial in range(20):
        mutated = bytearray(data)
        for _ in range(rng.randint(1, 4)):
            # Half of the changes hit the header and segment table, which
            # steer everything else.
            limit = 56 if rng.random() < 0.5 else len(mutated)
            mutated[rng.randrange(limit)] = rng.randrange(256)
        run(bytes(mutated), f"{base} mutation {trial}")
    run(bytes(rng.randrange(256) for _ in range(4096)), "noise")
    run(data[:50] + bytes(rng.randrange(256) for _ in range(4000)), f"{base} header and noise")

os.unlink(sample)
os.rmdir(workdir)
for f in failures[:20]:
    print(f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
