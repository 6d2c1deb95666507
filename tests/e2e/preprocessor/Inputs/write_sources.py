"""Writes the sources embedded in a test file into the current directory.

A line "# FILE: name" starts a file; every following line that begins with
"#> " (or is exactly "#>") is one of its lines, without that prefix. A file
whose name ends in "!" is written without a final line break (the "!" is
dropped from the name).
"""
import sys

name = None
files = {}
order = []
with open(sys.argv[1], encoding="latin-1") as test:
    for line in test:
        line = line.rstrip("\n")
        if line.startswith("# FILE: "):
            name = line[len("# FILE: "):].strip()
            files[name] = []
            order.append(name)
        elif name is not None and (line.startswith("#> ") or line == "#>"):
            files[name].append(line[3:])
for name in order:
    text = "\n".join(files[name])
    if name.endswith("!"):
        name = name[:-1]
    else:
        text += "\n"
    with open(name, "w", encoding="latin-1", newline="") as out:
        out.write(text)
