#!/usr/bin/env python3
"""Random-program testing: generate, compile, run, compare.

    run.py --vxmc PATH --vxmrun PATH [--seeds FIRST-LAST] [--jobs N] [--keep DIR]
    run.py --vxmc PATH --vxmrun PATH --reduce SEED [--keep DIR]

Each seed gives one valid, terminating program (generate.py). Its expected
output, every Write and the final value of every global, comes from the
reference evaluator (evaluate.py). The program is compiled twice, as written
and with its constants moved into globals, and each macro file is run with
vxmrun; both runs must print exactly the expected output, and the compiler
must report no error. Failing programs are written to --keep (both forms, the
expected and the actual output). --reduce shrinks one failing seed's program,
statement by statement and expression by expression, while it still fails,
and writes the smallest form found. Exit code 0 when every seed passed.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import evaluate  # noqa: E402
import generate  # noqa: E402

VARIANTS = 20


def program_for(seed):
    """The first variant of the seed whose behaviour the rules define."""
    for variant in range(VARIANTS):
        program = generate.generate(seed * 1000 + variant)
        try:
            return program, evaluate.expected_output(program)
        except evaluate.Undefined:
            continue
    return None, None


def check(program, expected, tools, workdir):
    """None when both forms behave; otherwise what went wrong."""
    vxmc, vxmrun = tools
    for form, as_globals in (("as written", False), ("constants as globals", True)):
        path = os.path.join(workdir, "prog.s")
        with open(path, "w") as f:
            f.write(generate.source(program, as_globals))
        compiled = subprocess.run([vxmc, "-q", "-!", "prog.s"], cwd=workdir, capture_output=True)
        if compiled.returncode > 1:
            return "%s: compile failed (exit %d)\n%s" % (form, compiled.returncode, compiled.stdout.decode("latin-1"))
        ran = subprocess.run([vxmrun, "prog.mac"], cwd=workdir, capture_output=True, timeout=60)
        if ran.returncode != 0 or ran.stdout != expected:
            return "%s: run gave exit %d%s\n--- expected\n%s--- actual\n%s" % (
                form, ran.returncode, ": " + ran.stderr.decode("latin-1").strip() if ran.stderr else "",
                expected.decode("latin-1"), ran.stdout.decode("latin-1"))
    return None


def one_seed(args):
    seed, tools, keep = args
    program, expected = program_for(seed)
    if program is None:
        return seed, "skipped", None
    with tempfile.TemporaryDirectory(prefix="vxmrandom") as workdir:
        problem = check(program, expected, tools, workdir)
    if problem is not None and keep:
        write_failure(keep, seed, program, problem)
    return seed, "fail" if problem else "pass", problem


def write_failure(keep, seed, program, problem, suffix=""):
    os.makedirs(keep, exist_ok=True)
    base = os.path.join(keep, "seed%d%s" % (seed, suffix))
    with open(base + ".s", "w") as f:
        f.write(generate.source(program, False))
    with open(base + "-globals.s", "w") as f:
        f.write(generate.source(program, True))
    with open(base + ".txt", "w") as f:
        f.write(problem)


def seed_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


# --- reduction ---

def candidates(node):
    """Smaller versions of a statement list or an expression, one change each."""
    if isinstance(node, list):
        for i in range(len(node)):
            yield node[:i] + node[i + 1 :]
        for i, s in enumerate(node):
            for smaller in candidates(s):
                yield node[:i] + [smaller] + node[i + 1 :]
        return
    if not isinstance(node, tuple) or not node:
        return
    k = node[0]
    if k in ("bin", "scmp"):
        yield node[2]
        yield node[3]
    if k == "un":
        yield node[2]
    if k in ("iif", "siif", "max", "min", "cat"):
        yield node[1] if k == "cat" else node[2]
        yield node[2] if k == "cat" else node[3]
    if k not in ("num", "str", "var", "svar", "const") and generate_int(node):
        yield ("num", 0)
    for i, part in enumerate(node):
        if i == 0:
            continue
        for smaller in candidates(part):
            yield node[:i] + (smaller,) + node[i + 1 :]


def generate_int(node):
    return node[0] in ("bin", "scmp", "in", "iif", "abs", "max", "min", "len", "asc", "sizeof", "call", "un")


def signature(problem):
    """The kind of a failure: its first line without numbers, so that a
    reduction keeps the fault it started with."""
    return re.sub(r"[0-9]+", "N", problem.split("\n")[0])


def reduce_seed(seed, tools, keep):
    program, expected = program_for(seed)
    if program is None:
        print("seed %d: no defined variant" % seed)
        return 1
    with tempfile.TemporaryDirectory(prefix="vxmreduce") as workdir:
        problem = check(program, expected, tools, workdir)
        if problem is None:
            print("seed %d passes: nothing to reduce" % seed)
            return 0
        shrunk = True
        while shrunk:
            shrunk = False
            for proc in program["procs"] + [program["main"]]:
                for body in candidates(proc["body"]):
                    trial_body = proc["body"]
                    proc["body"] = body
                    try:
                        trial_expected = evaluate.expected_output(program)
                        trial_problem = check(program, trial_expected, tools, workdir)
                    except (evaluate.Undefined, KeyError, TypeError, ValueError, RecursionError):
                        trial_problem = None
                    if trial_problem is not None and signature(trial_problem) == signature(problem):
                        problem = trial_problem
                        shrunk = True
                        break
                    proc["body"] = trial_body
                if shrunk:
                    break
    write_failure(keep or ".", seed, program, problem, "-reduced")
    print("seed %d reduced: %s" % (seed, os.path.join(keep or ".", "seed%d-reduced.s" % seed)))
    print(problem)
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vxmc", required=True)
    parser.add_argument("--vxmrun", required=True)
    parser.add_argument("--seeds", default="1-500")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--keep", default=None, help="directory for failing programs")
    parser.add_argument("--reduce", type=int, default=None, help="shrink the program of one failing seed")
    parser.add_argument("--max-failures", type=int, default=20)
    args = parser.parse_args()
    tools = (os.path.abspath(args.vxmc), os.path.abspath(args.vxmrun))
    keep = os.path.abspath(args.keep) if args.keep else None
    if args.reduce is not None:
        return reduce_seed(args.reduce, tools, keep)
    seeds = seed_range(args.seeds)
    counts = {"pass": 0, "fail": 0, "skipped": 0}
    shown = 0
    with Pool(max(1, args.jobs)) as pool:
        for seed, outcome, problem in pool.imap_unordered(one_seed, [(s, tools, keep) for s in seeds], chunksize=4):
            counts[outcome] += 1
            if problem is not None and shown < args.max_failures:
                shown += 1
                print("seed %d: %s" % (seed, problem))
    print("%d programs: %d passed, %d failed, %d skipped (no defined variant)" % (
        len(seeds), counts["pass"], counts["fail"], counts["skipped"]))
    return 1 if counts["fail"] else 0


if __name__ == "__main__":
    sys.exit(main())
