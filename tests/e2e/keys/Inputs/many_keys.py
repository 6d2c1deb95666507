"""Writes a source of N key assignments, each a different numeric key
without a name bound to one command, so each costs six bytes of its table."""
import sys

codes = [0x1000 | n | (s << 8) | high for high in (0, 0x4000) for s in range(8) for n in range(146, 256)]
count = int(sys.argv[1])
sys.stdout.write("".join("<0x%04x> BegFile()\n" % c for c in codes[:count]))
