"""shake.py VXMDUMP FILE...: runs the listing tool on every truncation of each
file and on copies with bytes changed, and fails when any run crashes or
ends with an exit code other than 0 (listed) or 1 (damaged). A truncation
must count as damaged, except for a FILE given as FILE:loose (a
configuration file, whose text block is measured by what is left).
"""
import os
import random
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


for arg in sys.argv[2:]:
    path, _, mode = arg.partition(":")
    data = open(path, "rb").read()
    base = os.path.basename(path)
    # Every cut near the segments, and some in the long fixed-size head.
    cuts = [c for c in range(len(data)) if c < 56 or c > len(data) - 120 or c % 97 == 0]
    for cut in cuts:
        if run(data[:cut], f"{base} cut at {cut}") != 1 and mode != "loose":
            failures.append(f"{base} cut at {cut}: not reported as damaged")
    for trial in range(50):
        mutated = bytearray(data)
        for _ in range(rng.randint(1, 4)):
            mutated[rng.randrange(len(mutated))] = rng.randrange(256)
        run(bytes(mutated), f"{base} mutation {trial}")
    run(bytes(rng.randrange(256) for _ in range(4096)), "noise")
    run(data[:50] + bytes(rng.randrange(256) for _ in range(4000)), f"{base} header and noise")

os.unlink(sample)
os.rmdir(workdir)
for f in failures[:20]:
    print(f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
