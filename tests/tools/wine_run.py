#!/usr/bin/env python3
"""wine_run.py LOADER PROGRAM.exe ARGS...: runs a Windows build of a tool under
Wine as the end-to-end tests run the native one, and states the differences
between the two systems in one place:

- absolute names of the host ("/tmp/x.s", "-m/tmp/x.map") are handed over in
  their Windows form ("Z:\\tmp\\x.s"), since on Windows "/" introduces an
  option;
- console output has Windows line ends (CR LF), which become LF;
- full names in the output ("Z:\\tmp\\x.s") are shown in the host's form
  ("/tmp/x.s"), unless VXM_WINE_RAW is set in the environment.

The exit code is the program's."""
import os
import re
import subprocess
import sys


def windows_name(arg):
    def convert(path):
        return "Z:" + path.replace("/", "\\")

    def is_host_path(path):
        parts = path.split("/")
        return len(parts) > 2 and os.path.isdir("/" + parts[1])

    if arg.startswith("/") and is_host_path(arg):
        return convert(arg)
    if arg.startswith("-") and len(arg) > 2 and arg[2] == "/" and is_host_path(arg[2:]):
        return arg[:2] + convert(arg[2:])
    return arg


# vxmdump shows a backslash inside a quoted name as "\x5C".
HOST_NAME = re.compile(rb"[A-Za-z]:(?:\\x5C|\\)[^\s'\"]*")


def host_name(match):
    text = match.group(0)
    if text[:1].upper() != b"Z":
        return text
    return text[2:].replace(b"\\x5C", b"/").replace(b"\\", b"/")


def main():
    loader, program, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    env = dict(os.environ)
    env.setdefault("WINEDEBUG", "-all")
    command = [loader, program] + [windows_name(a) for a in args]
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    raw = bool(os.environ.get("VXM_WINE_RAW"))
    for data, stream in ((result.stdout, sys.stdout), (result.stderr, sys.stderr)):
        if not raw:
            data = HOST_NAME.sub(host_name, data.replace(b"\r\n", b"\n"))
        stream.buffer.write(data)
        stream.flush()
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
