#!/usr/bin/env python3
"""make_editor.py NAME [--version XY] [--cut N] [--no-area] [--own-length N]

Writes a small stand-in for the editor's executable: 1000 bytes of code-like
filler, the editor's embedded configuration area (signature, kind 5, zero
stamps, settings filled with 0xEE so that replaced settings show), then 500
more filler bytes. --version changes the signature's last two characters,
--cut N keeps only the first N bytes, --no-area leaves the area out,
--own-length N stores N as the executable's own length."""
import argparse
import struct

AREA = 3991

parser = argparse.ArgumentParser()
parser.add_argument("name")
parser.add_argument("--version", default="Q0")
parser.add_argument("--cut", type=int)
parser.add_argument("--no-area", action="store_true")
parser.add_argument("--own-length", type=int, default=0)
args = parser.parse_args()

head = bytes((i * 7 + 3) & 0xFF for i in range(1000)).replace(b"\xff", b"\x00")
tail = bytes((i * 13 + 5) & 0xFF for i in range(500)).replace(b"\xff", b"\x00")
area = bytearray(AREA)
area[0:9] = b"\xff\xffTavri" + args.version.encode()
area[9] = 5
area[10:26] = b"\xff" * 16
struct.pack_into("<I", area, 58, args.own_length)
area[329:] = b"\xee" * (AREA - 329)
data = head + (b"" if args.no_area else bytes(area)) + tail
if args.cut is not None:
    data = data[: args.cut]
with open(args.name, "wb") as f:
    f.write(data)
