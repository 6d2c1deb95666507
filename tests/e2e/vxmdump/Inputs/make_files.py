"""Writes hand-built files of every kind the compiler produces, with key
tables, publics and code that the compiler's own tests cannot make yet.

usage: make_files.py DIR
"""
import struct
import sys

SIGNATURE = b"\xff\xffTavriQ0"

# "aaa" and "b" as compressed lines.
COMPRESSED = bytes([2, 0, 0x61, 0x62] + [0] * 12 + [0x30, 0x1F, 0x00, 0x11])

CODE = bytes([
    0xA6, 0x05,        # 0  LDLITBYTE 5
    0x9D,              # 2  PUSH
    0x99, 0x0E, 0x00,  # 3  CALL 14
    0xD3, 0x02,        # 6  JZS -> 9
    0x05,              # 8  command 5
    0xF8, 0x00,        # 9  command 256
    0x97,              # 11 RET
    0x01, 0x02,        # 12 data
    0xBA, 0x02, 0x00, 0x61, 0x62,  # 14 LDSTR "ab"
    0xCE, 0x02, 0x00,  # 19 JMP -> 22
    0x97,              # 22 RET
    0x00, 0x00, 0x00, 0x00,  # 23 data
])


def key_list(title, keys):
    out = bytes([len(title)]) + title + struct.pack("<H", len(keys))
    out += b"".join(struct.pack("<H", k) for k, _ in keys)
    out += b"".join(struct.pack("<I", v) for _, v in keys)
    return out


def key_segment():
    top = key_list(b"", [(0x1070, 256 + 14)])
    default = struct.pack("<HH", 4 + len(top), 0) + top
    nested_top = key_list(b"", [(0x0261, 0x80000000 + len(top))])
    nested = key_list(b"\x02A\x00", [(0x0041, 5)])
    named = struct.pack("<HH", 0x8000 | (4 + len(nested_top) + len(nested)), 0) + nested_top + nested
    return struct.pack("<H", 2) + default + named


def publics():
    records = b""
    for kind, address, name in [(1, 0, b"++main++"), (0, 14, b"Foo"), (2, 0xFFFF, b"Bar")]:
        records += struct.pack("<HHB", len(name) + 12, address, kind) + bytes(8) + bytes([len(name)]) + name
    return struct.pack("<HH", 4 + len(records), 3) + records


def segment_table(keys, pubs, code, text_size, first_length, pad=False):
    code_offset = len(keys) + len(pubs)
    if pad and code_offset % 16:
        code_offset += 16 - code_offset % 16
    return (struct.pack("<HI", len(keys), 0) + struct.pack("<HI", len(pubs), len(keys)) +
            struct.pack("<HI", len(code), code_offset) + struct.pack("<HI", text_size, first_length))


def header(kind, entries, table):
    return SIGNATURE + bytes([kind]) + b"".join(struct.pack("<i", e) for e in entries) + table


def record(text):
    return bytes([len(text)]) + text


# One source, the procedure at 14..22 and five line records: at its start,
# inside an instruction, outside every procedure, too far for its field, and
# in code that has a label (Main) but no procedure record.
DEBUG_BLOCK = SIGNATURE + bytes([4]) + bytes(40) + b"".join(record(t) for t in [
    b"   1   0   1   5   1",
    b"   15a8f7a21x.s",
    b" 1   1   e  16   0   0   0   2Foo",
    b" 1    8089  12   4g",
    b" 1   e   3",
    b" 1  14   4",
    b" 1  17   5",
    b" 1****   6",
    b" 1   c   7",
])


def macro_file(trailer=b""):
    first = b"Title"
    keys, pubs = key_segment(), publics()
    table = segment_table(keys, pubs, CODE, len(first) + len(COMPRESSED), len(first))
    return header(0, [0, -1, -1, -1], table) + first + COMPRESSED + keys + pubs + CODE + trailer


def area(kind, table, source=b""):
    head = header(kind, [0, -1, -1, -1], table)
    head += struct.pack("<ii", 14, -1) + bytes(16) + source + bytes(255 - len(source))
    settings = bytearray(3662)
    settings[0] = 0x5A
    settings[100] = 7
    return head + bytes(settings)


def config_file():
    first = b"Hi"
    table = segment_table(b"", publics(), CODE, 0, 0)
    return area(1, table) + first + COMPRESSED + CODE


def interface_file():
    keys, pubs = key_segment(), publics()
    table = segment_table(keys, pubs, CODE, 0, 0, pad=True)
    pad = bytes((16 - (len(keys) + len(pubs)) % 16) % 16)
    return area(5, table, b"prog.ui")[:329] + keys + pubs + pad + CODE


def main():
    out = sys.argv[1]
    files = {
        "rich.mac": macro_file(),
        "debug.mac": macro_file(DEBUG_BLOCK),
        "damaged_debug.mac": macro_file(b"DBG"),
        "debug.only": DEBUG_BLOCK,
        "config.mac": config_file(),
        "config_debug.mac": config_file() + DEBUG_BLOCK,
        "qpeui.dat": interface_file(),
    }
    for name, data in files.items():
        with open(out + "/" + name, "wb") as f:
            f.write(data)


main()
