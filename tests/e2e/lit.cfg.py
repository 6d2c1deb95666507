# End-to-end tests: each test is a VXM source (or a .test script) whose RUN
# lines drive the real vxmc and whose CHECK lines hold the exact output.
import os
import lit.formats

config.name = "vxmc"
config.test_format = lit.formats.ShTest(execute_external=False)
config.suffixes = [".s", ".si", ".ui", ".test"]
config.excludes = ["Inputs", "lit.cfg.py"]
config.test_source_root = os.path.dirname(__file__)
# Scratch files of each test go under the build tree when it is named.
if lit_config.params.get("exec_root"):
    config.test_exec_root = lit_config.params["exec_root"]

params = lit_config.params
vxmc = params.get("vxmc")
if not vxmc:
    lit_config.fatal("run with --param vxmc=PATH")
filecheck = params.get("filecheck", "FileCheck")
tools = params.get("tools", os.path.join(os.path.dirname(__file__), "..", "tools"))

# Children of a multiple-file compilation are found along PATH.
path = os.pathsep.join([os.path.dirname(vxmc), tools, os.environ.get("PATH", "")])
config.environment["PATH"] = path
config.environment["LC_ALL"] = "C"
config.environment["TZ"] = "UTC"

# With --param wine=LOADER the programs are Windows builds run under Wine;
# tools/wine_run.py states the differences between the systems once. Each
# program gets a small script of its own, so that it stays one command for
# the helper scripts that take a program's name.
wine = params.get("wine")
def program(path):
    if not (wine and path.lower().endswith(".exe")):
        return path
    import shlex
    import tempfile
    folder = os.path.join(params.get("exec_root") or tempfile.gettempdir(), "wine-programs")
    os.makedirs(folder, exist_ok=True)
    wrapper = os.path.join(folder, os.path.splitext(os.path.basename(path))[0])
    with open(wrapper, "w") as script:
        script.write("#!/bin/sh\nexec python3 %s %s %s \"$@\"\n" % tuple(
            shlex.quote(word) for word in (os.path.join(tools, "wine_run.py"), wine, path)))
    os.chmod(wrapper, 0o755)
    return wrapper
if wine:
    config.available_features.add("windows")
    config.environment["WINEDEBUG"] = "-all"
    if params.get("wineprefix"):
        config.environment["WINEPREFIX"] = params["wineprefix"]
    for name in ("HOME", "VXM_WINE_RAW"):
        if os.environ.get(name):
            config.environment[name] = os.environ[name]
    # On a loaded machine Wine now and then fails to start a program: it ends
    # with exit code 1 and no output at all (a few runs in a thousand, never
    # seen when the same command is repeated alone). Such a test runs again;
    # the native run, which has no retries, still catches a test that fails
    # on its own.
    config.test_retry_attempts = 2
else:
    config.available_features.add("posix")

config.substitutions.append(("%vxmc", program(vxmc)))
vxmdump = params.get("vxmdump")
if vxmdump:
    config.substitutions.append(("%vxmdump", program(vxmdump)))
    config.available_features.add("vxmdump")
# A C compiler checks the generated binding source.
import shutil
cc = shutil.which("gcc") or shutil.which("cc") or shutil.which("clang")
if cc:
    config.substitutions.append(("%cc", cc))
    config.available_features.add("c-compiler")
vxmrun = params.get("vxmrun")
if vxmrun:
    config.substitutions.append(("%vxmrun", program(vxmrun)))
    config.available_features.add("vxmrun")
config.substitutions.append(("%exit-is", "python3 " + os.path.join(tools, "exit_is.py")))
config.substitutions.append(("%size-limit", "python3 " + os.path.join(tools, "size_limit.py")))
# Where the systems differ in a name written to a file, a check says so once:
# [[SEP]] is the separator of the full names the compiler builds, %device a
# device that is no file to read. (The backslash goes through a substitution
# and the shell's quoting, each halving it.)
config.substitutions.append(("FileCheck", filecheck + (" -DSEP=\\\\\\\\" if wine else " -DSEP=/")))
config.substitutions.append(("%device", "NUL" if wine else "/dev/zero"))
config.substitutions.append(("%inputs", os.path.join(os.path.dirname(__file__), "Inputs")))
