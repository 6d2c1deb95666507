#!/usr/bin/env bash
# Side-by-side benchmark: vxmc against Lua 5.4's luac (luac5.4 -p) on
# equivalent generated sources, with hyperfine.
#
#   bench/run.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR holds a release build of vxmc (default: build, as README's first
# command makes it); RUNS is the number of timed runs per case (default 50).
# Needs hyperfine, lua5.4 and GNU time; on Debian or Ubuntu:
#   sudo apt-get install hyperfine lua5.4 time
#
# Prints, for each case, the CPU time (user + system, mean over the runs) of
# both compilers and the ratio vxmc / luac (the median of 5 rounds' ratios), then the peak memory of both on
# the largest unit and how often each waits of its own accord while
# compiling it. Ratios below 1 mean vxmc is ahead. The cases:
#   largest unit  700 procedures (a 62 KB code image, near the 64 KB limit)
#   start-up      an empty source
#   batch         200 small files through a wildcard: vxmc starts one child
#                 process per file; luac runs once per file from a shell loop
#                 (the luac of Lua 5.4.4 aborts when given several files)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-50}
vxmc=$build/vxmc

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v luac5.4 >/dev/null || missing+=(lua5.4)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]}; install with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
[ -x "$vxmc" ] || { echo "no vxmc in $build: build it first (see README.md)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$here/gen_source.py" unit unit
python3 "$here/gen_source.py" batch batch
: >empty.s
: >empty.lua

# Both compilers must accept every source, or the timings mean nothing.
"$vxmc" -q unit.s >/dev/null
"$vxmc" -q empty.s >/dev/null
luac5.4 -p unit.lua
luac5.4 -p empty.lua
echo 'for f in batch/*.lua; do luac5.4 -p "$f" || exit 1; done' >batch.sh
sh batch.sh
echo "sources: unit.s $(wc -c <unit.s) bytes, unit.lua $(wc -c <unit.lua) bytes, image $(wc -c <unit.mac) bytes;" \
  "batch: 200 x $(wc -c <batch/f000.s) bytes"

case_names=(unit empty batch)
vxmc_commands=("$vxmc -q unit.s" "$vxmc -q empty.s" "$vxmc -q batch/*.s")
luac_commands=("luac5.4 -p unit.lua" "luac5.4 -p empty.lua" "sh batch.sh")
# hyperfine times one command's runs, then the other's; on a shared machine
# the load can change between the two series. So each case is measured in
# ROUNDS rounds, the two compilers in turn, and the ratio quoted is the
# median of the rounds' ratios.
rounds=5
for i in 0 1 2; do
  n=$(((runs + rounds - 1) / rounds))
  [ "${case_names[$i]}" = batch ] && n=$(((n + 4) / 5))
  for r in $(seq $rounds); do
    hyperfine --shell=none --warmup 3 --runs "$n" --style none --output=null \
      --export-json "${case_names[$i]}.$r.json" "${vxmc_commands[$i]}" "${luac_commands[$i]}" >/dev/null
  done
done

# Peak memory (maximum resident set) on the largest unit, the highest of 5 runs.
peak() {
  local most=0 kb
  for _ in 1 2 3 4 5; do
    kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)
    [ "$kb" -gt "$most" ] && most=$kb
  done
  echo "$most"
}
vxmc_kb=$(peak "$vxmc" -q unit.s)
luac_kb=$(peak luac5.4 -p unit.lua)

# Waits of its own on the largest unit: the voluntary context switches of a
# run (GNU time %w), the median of 9 runs. A process that only computes shows
# its platform's floor (an empty C program shows the same); each time it
# sleeps (on the disk, on a yield of the processor) adds one. Wall time
# beyond the CPU time and these waits is time spent queuing for a processor.
waits() {
  for _ in 1 2 3 4 5 6 7 8 9; do
    /usr/bin/time -f %w "$@" 2>&1 >/dev/null | tail -1
  done | sort -n | sed -n 5p
}
vxmc_waits=$(waits "$vxmc" -q unit.s)
luac_waits=$(waits luac5.4 -p unit.lua)

python3 - "$rounds" "$vxmc_kb" "$luac_kb" "$vxmc_waits" "$luac_waits" <<'EOF'
import json, statistics, sys

rounds = int(sys.argv[1])

def cpu(result):
    return (result["user"] + result["system"]) * 1000

print(f"{'':34}{'vxmc':>10}{'luac':>10}{'ratio':>8}   ratio per round")
for name, label in [("unit", "largest unit, CPU ms"), ("empty", "start-up, CPU ms"),
                    ("batch", "batch of 200 files, CPU ms")]:
    pairs = [json.load(open(f"{name}.{r}.json"))["results"] for r in range(1, rounds + 1)]
    ratios = [cpu(vxmc) / cpu(luac) for vxmc, luac in pairs]
    vxmc_cpu = statistics.mean(cpu(vxmc) for vxmc, _ in pairs)
    luac_cpu = statistics.mean(cpu(luac) for _, luac in pairs)
    spread = " ".join(f"{r:.2f}" for r in ratios)
    print(f"{label:34}{vxmc_cpu:10.2f}{luac_cpu:10.2f}{statistics.median(ratios):8.2f}   {spread}")
    vxmc_wall = statistics.mean(vxmc["mean"] for vxmc, _ in pairs) * 1000
    luac_wall = statistics.mean(luac["mean"] for _, luac in pairs) * 1000
    print(f"{'  wall ms':34}{vxmc_wall:10.2f}{luac_wall:10.2f}")
vxmc_kb, luac_kb = int(sys.argv[2]), int(sys.argv[3])
print(f"{'peak memory, largest unit, KB':34}{vxmc_kb:10}{luac_kb:10}{vxmc_kb / luac_kb:8.2f}")
print(f"{'voluntary waits, largest unit':34}{sys.argv[4]:>10}{sys.argv[5]:>10}")
EOF
