#!/usr/bin/env bash
# same_bytes.sh VXMC VXMC.EXE [WINE]: compiles every bundled macro source with
# the Linux and the Windows build (under Wine) and checks that they write the
# same macro file, byte for byte. (Map files, debugger information and
# settings files hold full names, which differ between the systems; the
# interface example writes only those.)
set -euo pipefail
native=$1 windows=$2 wine=${3:-/usr/lib/wine/wine64}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all
status=0
for source in "$root"/examples/*.s "$root"/examples/*.si; do
  [ -e "$source" ] || continue
  name=$(basename "$source")
  options=(-q -!)
  for side in linux windows; do
    mkdir -p "$work/$side"
    cp "$root"/examples/* "$work/$side/"
  done
  (cd "$work/linux" && "$native" "${options[@]}" "$name" >/dev/null) || true
  (cd "$work/windows" && "$wine" "$windows" "${options[@]}" "$name" >/dev/null) || true
  for file in "$work"/linux/*.mac; do
    other="$work/windows/$(basename "$file")"
    if cmp -s "$file" "$other"; then
      echo "same: $name -> $(basename "$file")"
    else
      echo "differs: $name -> $(basename "$file")"
      status=1
    fi
  done
  ls "$work"/linux/*.mac >/dev/null 2>&1 || { echo "no macro file: $name"; status=1; }
  rm -rf "$work/linux" "$work/windows"
done
[ $status -eq 0 ] && echo "same bytes from both builds for every example"
exit $status
