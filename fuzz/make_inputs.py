#!/usr/bin/env python3
"""make_inputs.py OUT [VXMC]: writes the fuzzers' seed corpora and dictionary.

OUT/vxmc/     every source of the tests and examples, as seeds for vxmc_fuzz
OUT/vxmc.dict the language's words: reserved words, directives, operators,
              predefined names and built-in command names
OUT/vxmdump/  with VXMC given: the files it compiles from those seeds, as
              seeds for vxmdump_fuzz
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_EXTENSIONS = (".s", ".si", ".ui", ".inc")
# Larger inputs than this only slow the fuzzer down.
SEED_LIMIT = 64 * 1024


def seeds():
    for top in ("tests/e2e", "examples", "bench"):
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            if "Output" in folder.split(os.sep):
                continue
            for name in sorted(names):
                if name.endswith(SOURCE_EXTENSIONS):
                    path = os.path.join(folder, name)
                    if os.path.getsize(path) <= SEED_LIMIT:
                        yield path


def write_corpus(out):
    corpus = os.path.join(out, "vxmc")
    os.makedirs(corpus, exist_ok=True)
    written = []
    for path in seeds():
        with open(path, "rb") as f:
            data = f.read()
        target = os.path.join(corpus, hashlib.sha1(data).hexdigest() + os.path.splitext(path)[1])
        with open(target, "wb") as f:
            f.write(data)
        written.append(target)
    return written


def words():
    found = set()
    def scan(path, pattern):
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            for line in f:
                m = re.match(pattern, line)
                if m:
                    found.add(m.group(1))
    scan("src/source/keywords.def", r'KEYWORD\("([^"]+)"')
    scan("src/symbols/builtin_commands.def", r'ROW\(\d+, "([^"+]+)')
    scan("src/symbols/predefined.def", r'PREDEFINED_\w+\((\w+)')
    scan("src/symbols/named_constants.def", r'CONSTANT\("([^"]+)"')
    found |= {"#include", "#define", "#undef", "#if", "#ifdef", "#ifndef", "#else", "#elif", "#endif",
              "#warning", "#message", "#warn", "#error", "$", "(", ")", "[", "]", ",", ":", ";", "=", "==",
              "<>", "<", "<=", ">", ">=", "+", "-", "*", "/", "~", "&", "|", "^", "<<", ">>", "..", "//",
              "/*", "*/", "\"", "'", "\\", "0x", "<Ctrl A>", "<Alt F1>", "_ui_macro_", "Main",
              "WhenLoaded", "WhenPurged", "MainMenu", "\n", "\r\n"}
    return sorted(found)


def write_dictionary(out):
    with open(os.path.join(out, "vxmc.dict"), "w", encoding="utf-8") as f:
        for word in words():
            escaped = "".join(c if " " <= c <= "~" and c not in '"\\' else "\\x%02X" % ord(c) for c in word)
            f.write(f'"{escaped}"\n')


def write_compiled(out, vxmc, sources):
    corpus = os.path.join(out, "vxmdump")
    os.makedirs(corpus, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for source in sources:
            name = os.path.join(work, os.path.basename(source))
            shutil.copy(source, name)
            subprocess.run([vxmc, "-q", "-!", name], cwd=work, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
            mac = os.path.splitext(name)[0] + ".mac"
            if os.path.exists(mac):
                with open(mac, "rb") as f:
                    data = f.read()
                with open(os.path.join(corpus, hashlib.sha1(data).hexdigest() + ".mac"), "wb") as f:
                    f.write(data)
                os.remove(mac)
            os.remove(name)


def main():
    out = sys.argv[1]
    sources = write_corpus(out)
    write_dictionary(out)
    if len(sys.argv) > 2:
        write_compiled(out, os.path.abspath(sys.argv[2]), sources)


if __name__ == "__main__":
    main()
