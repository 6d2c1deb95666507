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
# both compilers and the ratio vxmc / luac, then the peak memory of both on
# the largest unit. Ratios below 1 mean vxmc is ahead. The cases:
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
for i in 0 1 2; do
  n=$runs
  [ "${case_names[$i]}" = batch ] && n=$(((runs + 4) / 5))
  hyperfine --shell=none --warmup 3 --runs "$n" --style none --output=null \
    --export-json "${case_names[$i]}.json" "${vxmc_commands[$i]}" "${luac_commands[$i]}" >/dev/null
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

python3 - "$vxmc_kb" "$luac_kb" <<'EOF'
import json, sys

def cpu(result):
    return (result["user"] + result["system"]) * 1000

print(f"{'':34}{'vxmc':>10}{'luac':>10}{'ratio':>8}")
for name, label in [("unit", "largest unit, CPU ms"), ("empty", "start-up, CPU ms"),
                    ("batch", "batch of 200 files, CPU ms")]:
    vxmc, luac = json.load(open(name + ".json"))["results"]
    print(f"{label:34}{cpu(vxmc):10.2f}{cpu(luac):10.2f}{cpu(vxmc) / cpu(luac):8.2f}")
    print(f"{'  wall ms':34}{vxmc['mean'] * 1000:10.2f}{luac['mean'] * 1000:10.2f}")
vxmc_kb, luac_kb = int(sys.argv[1]), int(sys.argv[2])
print(f"{'peak memory, largest unit, KB':34}{vxmc_kb:10}{luac_kb:10}{vxmc_kb / luac_kb:8.2f}")
EOF
