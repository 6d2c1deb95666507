#!/usr/bin/env bash
# Throughput of the compiler on a generated source: bench/run.sh [BUILD_DIR] [PROCS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
procs=${2:-250}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_source.py" "$work/big.s" "$procs"
wc -c "$work/big.s"
/usr/bin/time -v "$build/vxmc" -q "$work/big.s" 2>&1 >/dev/null | grep -E 'Elapsed|Maximum resident' || true
