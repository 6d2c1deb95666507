"""Writes the code segment and then the key-table segment of a macro file."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
sizes, offsets = [], []
for i in range(4):
    size, offset = struct.unpack_from("<Hi", data, 26 + 6 * i)
    sizes.append(size)
    offsets.append(offset)
base = 50 + sizes[3]
keys = data[base:base + sizes[0]]
code = data[base + offsets[2]:base + offsets[2] + sizes[2]]
sys.stdout.buffer.write(code + keys)
