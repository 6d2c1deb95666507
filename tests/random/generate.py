"""Random valid, terminating VXM programs.

A program is built as a small tree (tuples, see the node list below) from a
seed, and printed as source in two forms: as written, with named constants,
and with every constant moved into an initialised global, so that what the
compiler folds in the first form is computed at run time in the second.
evaluate.py computes what a program must print; it does not look at the
compiler.

Every loop is bounded by a counter the loop body cannot touch, no procedure
calls itself or a later one, divisors are never 0, and functions (procedures
used in expressions) change no string variable, so the left operand of a
string comparison, which is held by its address, keeps its value.

Nodes. Integer expressions: ("num", v), ("const", name), ("var", name),
("un", op, e), ("bin", op, a, b), ("scmp", op, a, b), ("in", x, items),
("iif", c, a, b), ("abs", e), ("max", a, b), ("min", a, b), ("len", s),
("asc", s), ("sizeof", name), ("call", name, args). String expressions:
("str", text), ("svar", name), ("cat", a, b), ("strf", n, base), ("chr", e),
("sub", name, i, n), ("sub1", name, i), ("subr", name, i, j),
("scall", name, args), ("siif", c, a, b), ("fmt", pieces). An item of in/case is
("val", e) or ("range", lo, hi).
"""

import random

INT_MIN = -(2**31)
INT_MAX = 2**31 - 1
TEXT_CHARS = "abcdxyzABZ019 -_.!"
INT_OPS = ["*", "/", "mod", "+", "-", "shl", "shr", "&", "^", "|", "<", "<=", ">", ">=", "==", "<>", "and", "or"]
STRING_COMPARISONS = ["<", "<=", ">", ">=", "==", "<>"]


class Scope:
    """What an expression or a statement may name where it stands."""

    def __init__(self, program, proc):
        self.program = program
        self.proc = proc

    def ints(self, writable=False):
        names = [n for n in self.program.int_globals]
        if self.proc is not None:
            names += [n for n in self.proc["int_locals"]]
            names += [p["name"] for p in self.proc["params"] if p["kind"] in ("int", "varint")]
        if not writable:
            names += self.program.constants_names() + (self.proc["loop_vars"] if self.proc else [])
        return names

    def strings(self, writable=False):
        names = []
        pure = self.proc is not None and self.proc["kind"] != "proc"
        if not (writable and pure):
            names += list(self.program.string_globals)
        if self.proc is not None:
            names += list(self.proc["string_locals"])
            for p in self.proc["params"]:
                if p["kind"] == "varstr" or (p["kind"] == "str" and not writable):
                    names.append(p["name"])
        return names


class Generator:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.int_globals = {}  # name -> initial value
        self.string_globals = {}  # name -> (capacity, initial text)
        self.constants = {}  # name -> value
        self.procs = []  # in order of definition
        self.counter = 0

    def constants_names(self):
        return list(self.constants)

    def fresh(self, prefix):
        self.counter += 1
        return "%s%d" % (prefix, self.counter)

    # --- values ---
    def interesting_int(self):
        r = self.r
        choice = r.random()
        if choice < 0.4:
            return r.randint(-3, 9)
        if choice < 0.6:
            return r.choice([0, 1, -1, 2, 7, 8, 31, 32, 33, 127, 128, 255, 256, -128, -129, 32767, 32768, -32768,
                             -32769, 65535, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1])
        return r.randint(-100000, 100000)

    def text(self, longest=6):
        return "".join(self.r.choice(TEXT_CHARS) for _ in range(self.r.randint(0, longest)))

    # --- expressions ---
    def int_expr(self, scope, depth):
        r = self.r
        if depth <= 0 or r.random() < 0.25:
            return self.int_leaf(scope)
        kind = r.random()
        if kind < 0.45:
            op = r.choice(INT_OPS)
            a = self.int_expr(scope, depth - 1)
            b = self.int_expr(scope, depth - 1)
            if op in ("/", "mod"):
                b = ("bin", "+", ("bin", "&", b, ("num", 7)), ("num", 1))
            return ("bin", op, a, b)
        if kind < 0.55:
            return ("un", r.choice(["~", "not", "-", "+"]), self.int_expr(scope, depth - 1))
        if kind < 0.62:
            return ("scmp", r.choice(STRING_COMPARISONS), self.string_expr(scope, depth - 1),
                    self.string_expr(scope, depth - 1))
        if kind < 0.68:
            if r.random() < 0.6:
                x = self.int_expr(scope, depth - 1)
                items = [self.item(scope, depth - 1, False) for _ in range(r.randint(1, 3))]
            else:
                x = self.string_expr(scope, depth - 1)
                items = [self.item(scope, depth - 1, True) for _ in range(r.randint(1, 3))]
            return ("in", x, items)
        if kind < 0.72:
            return ("iif", self.int_expr(scope, depth - 1), self.int_expr(scope, depth - 1),
                    self.int_expr(scope, depth - 1))
        if kind < 0.75:
            return ("abs", self.int_expr(scope, depth - 1))
        if kind < 0.79:
            return (r.choice(["max", "min"]), self.int_expr(scope, depth - 1), self.int_expr(scope, depth - 1))
        if kind < 0.84:
            return ("len", self.string_expr(scope, depth - 1))
        if kind < 0.87:
            return ("asc", ("cat", self.string_expr(scope, depth - 1), ("str", "q")))
        if kind < 0.89:
            sized = [n for n in scope.strings() if self.string_capacity(scope, n) is not None]
            if sized:
                return ("sizeof", r.choice(sized))
        funcs = self.callable(scope, "int")
        if funcs:
            f = r.choice(funcs)
            return ("call", f["name"], self.arguments(scope, f, depth - 1))
        return self.int_leaf(scope)

    def int_leaf(self, scope):
        r = self.r
        names = scope.ints()
        c = r.random()
        if c < 0.35 or not names:
            return ("num", self.interesting_int())
        if c < 0.6 and self.constants:
            return ("const", r.choice(list(self.constants)))
        return ("var", r.choice(names))

    def item(self, scope, depth, strings):
        make = (lambda: self.string_expr(scope, depth)) if strings else (lambda: self.int_expr(scope, depth))
        if self.r.random() < 0.35:
            return ("range", make(), make())
        return ("val", make())

    def string_expr(self, scope, depth):
        r = self.r
        names = scope.strings()
        if depth <= 0 or r.random() < 0.25:
            if names and r.random() < 0.5:
                return ("svar", r.choice(names))
            return ("str", self.text())
        kind = r.random()
        if kind < 0.3:
            return ("cat", self.string_expr(scope, depth - 1), self.string_expr(scope, depth - 1))
        if kind < 0.45:
            base = None if r.random() < 0.5 else r.choice(
                [("num", b) for b in (2, 8, 10, 16, 36, 0, 1, 37)] + [self.int_leaf(scope)])
            if base is not None and base[0] == "var":
                base = ("bin", "&", base, ("num", 31))
            return ("strf", self.int_expr(scope, depth - 1), base)
        if kind < 0.55:
            return ("chr", ("bin", "|", ("bin", "&", self.int_expr(scope, depth - 1), ("num", 127)), ("num", 32)))
        if kind < 0.7 and names:
            name = r.choice(names)
            form = r.random()
            small = lambda: ("bin", "-", ("bin", "&", self.int_expr(scope, depth - 1), ("num", 7)), ("num", 1))
            if form < 0.33:
                return ("sub1", name, small())
            if form < 0.66:
                return ("sub", name, small(), small())
            return ("subr", name, small(), small())
        if kind < 0.8:
            return ("siif", self.int_expr(scope, depth - 1), self.string_expr(scope, depth - 1),
                    self.string_expr(scope, depth - 1))
        if kind < 0.86:
            return ("fmt", self.pieces(scope, depth - 1))
        funcs = self.callable(scope, "string")
        if funcs:
            f = r.choice(funcs)
            return ("scall", f["name"], self.arguments(scope, f, depth - 1))
        return ("str", self.text())

    def string_capacity(self, scope, name):
        if name in self.string_globals:
            return self.string_globals[name][0]
        if scope.proc is not None and name in scope.proc["string_locals"]:
            return scope.proc["string_locals"][name]
        return None

    def callable(self, scope, result):
        """Functions (and, for statements, procedures) defined before this one."""
        limit = len(self.procs) if scope.proc is None else scope.proc["index"]
        return [p for p in self.procs[:limit] if p["kind"] == result]

    def arguments(self, scope, proc, depth):
        args = []
        for p in proc["params"]:
            if p["kind"] == "int":
                args.append(self.int_expr(scope, depth))
            elif p["kind"] == "str":
                args.append(self.string_expr(scope, depth))
            elif p["kind"] == "varint":
                args.append(("var", self.r.choice(self.integer_variables(scope))))
            else:
                names = [n for n in scope.strings(writable=True) if not self.is_value_string_param(scope, n)]
                args.append(("svar", self.r.choice(names)))
        return args

    def integer_variables(self, scope):
        """What a var integer argument may name: a variable, not a value parameter."""
        names = list(self.int_globals)
        if scope.proc is not None:
            names += scope.proc["int_locals"]
            names += [p["name"] for p in scope.proc["params"] if p["kind"] == "varint"]
        return names

    def is_value_string_param(self, scope, name):
        return scope.proc is not None and any(p["name"] == name and p["kind"] == "str" for p in scope.proc["params"])

    # --- statements ---
    def statements(self, scope, count, depth, loop):
        return [self.statement(scope, depth, loop) for _ in range(count)]

    def statement(self, scope, depth, loop):
        r = self.r
        proc = scope.proc
        c = r.random()
        if c < 0.3 or depth <= 0:
            return self.assignment(scope, depth)
        if c < 0.4:
            arms = [(self.int_expr(scope, 2), self.statements(scope, r.randint(1, 2), depth - 1, loop))
                    for _ in range(r.randint(1, 3))]
            other = self.statements(scope, r.randint(0, 2), depth - 1, loop)
            return ("if", arms, other)
        if c < 0.6 and proc["loops"] < 3:
            proc["loops"] += 1
            var = "c%d" % len(proc["loop_vars"])
            proc["loop_vars"].append(var)
            kind = r.choice(["while", "repeat", "loop", "for", "do"])
            limit = r.randint(0, 4)
            body = self.statements(scope, r.randint(1, 3), depth - 1, kind)
            if kind == "for":
                step = None if r.random() < 0.5 else ("num", r.randint(1, 3))
                start = ("bin", "&", self.int_expr(scope, 1), ("num", 7))
                end = ("bin", "&", self.int_expr(scope, 1), ("num", 7))
                return ("for", var, start, end, step, r.random() < 0.4, body)
            if kind == "do":
                return ("do", var, ("bin", "&", self.int_expr(scope, 1), ("num", 7)), body)
            return (kind, var, limit, body)
        if c < 0.68:
            return self.case(scope, depth, loop)
        if c < 0.73 and loop is not None:
            if loop != "repeat" and r.random() < 0.5:
                return ("continue",)
            return ("break",)
        if c < 0.85:
            return ("write", self.pieces(scope, 2), r.random() < 0.5)
        if c < 0.88:
            proc["labels"] += 1
            label = "L%d" % proc["labels"]
            return ("goto", label, self.statements(scope, r.randint(1, 2), depth - 1, loop))
        if c < 0.93:
            procs = [p for p in self.procs[: proc["index"]] if p["kind"] == "proc"] if proc["kind"] == "proc" else []
            if procs:
                p = r.choice(procs)
                return ("callstmt", p["name"], self.arguments(scope, p, 2))
        if proc["kind"] != "proc" and r.random() < 0.3:
            return ("return", self.result_expr(scope))
        return self.assignment(scope, depth)

    def pieces(self, scope, depth):
        """The pieces of Write, WriteLine and Format: numbers and strings, with widths."""
        r = self.r
        pieces = []
        for _ in range(r.randint(1, 3)):
            if r.random() < 0.6:
                e = self.int_expr(scope, depth)
                width = fill = base = None
                if r.random() < 0.3:
                    width = ("num", r.randint(-6, 8)) if r.random() < 0.7 else ("bin", "&", self.int_leaf(scope),
                                                                                 ("num", 7))
                    if r.random() < 0.4:
                        fill = ("str", r.choice("0*."))
                        if r.random() < 0.5:
                            base = ("num", r.choice([2, 8, 10, 16]))
                pieces.append(("ip", e, width, fill, base))
            else:
                width = ("num", r.randint(-6, 8)) if r.random() < 0.2 else None
                pieces.append(("sp", self.string_expr(scope, depth), width))
        return pieces

    def case(self, scope, depth, loop):
        r = self.r
        strings = r.random() < 0.35
        selector = self.string_expr(scope, 2) if strings else self.int_expr(scope, 2)
        whens = []
        for _ in range(r.randint(1, 3)):
            items = [self.item(scope, 1, strings) for _ in range(r.randint(1, 3))]
            whens.append((items, self.statements(scope, r.randint(1, 2), depth - 1, loop)))
        other = self.statements(scope, r.randint(0, 2), depth - 1, loop) if r.random() < 0.6 else None
        return ("case", selector, whens, other)

    def assignment(self, scope, depth):
        r = self.r
        if r.random() < 0.6:
            return ("assign", r.choice(scope.ints(writable=True)), self.int_expr(scope, 3))
        names = [n for n in scope.strings(writable=True) if not self.is_value_string_param(scope, n)]
        if not names:
            return ("assign", r.choice(scope.ints(writable=True)), self.int_expr(scope, 3))
        name = r.choice(names)
        if r.random() < 0.2:
            start = ("bin", "&", self.int_expr(scope, 1), ("num", 7))
            count = ("bin", "&", self.int_expr(scope, 1), ("num", 3))
            return ("subassign", name, start, count, self.string_expr(scope, 2))
        return ("sassign", name, self.string_expr(scope, 3))

    def result_expr(self, scope):
        return self.int_expr(scope, 3) if scope.proc["kind"] == "int" else self.string_expr(scope, 3)

    # --- the program ---
    def procedure(self, kind, index, name=None):
        r = self.r
        params = []
        kinds = ["int", "str"] if kind != "proc" else ["int", "str", "varint", "varstr"]
        for _ in range(0 if name else r.randint(0, 3)):
            params.append({"name": self.fresh("p"), "kind": r.choice(kinds)})
        proc = {"name": name or self.fresh({"int": "F", "string": "S", "proc": "P"}[kind]), "kind": kind, "index": index,
                "params": params, "int_locals": [self.fresh("l") for _ in range(r.randint(0, 2))],
                "string_locals": {self.fresh("t"): r.choice([1, 3, 10, 40]) for _ in range(r.randint(0, 2))},
                "loop_vars": [], "loops": 0, "labels": 0}
        scope = Scope(self, proc)
        body = [("assign", n, self.int_expr(scope, 1)) for n in proc["int_locals"]]
        body += self.statements(scope, r.randint(1, 4), 2, None)
        if kind != "proc":
            body.append(("return", self.result_expr(scope)))
        # Loop counters start known, whatever a frame holds.
        prologue = [("assign", n, ("num", 0)) for n in proc["loop_vars"]]
        prologue += [("sassign", n, ("str", "")) for n in proc["string_locals"]]
        proc["body"] = prologue + body
        return proc

    def program(self):
        r = self.r
        for _ in range(r.randint(2, 5)):
            self.constants[self.fresh("K")] = self.interesting_int()
        for _ in range(r.randint(2, 5)):
            self.int_globals[self.fresh("g")] = self.interesting_int()
        for _ in range(r.randint(1, 3)):
            capacity = r.choice([1, 2, 5, 10, 20, 60])
            self.string_globals[self.fresh("s")] = (capacity, self.text(capacity))
        for index in range(r.randint(1, 5)):
            kind = r.choice(["int", "int", "string", "proc"])
            self.procs.append(self.procedure(kind, index))
        main = self.procedure("proc", len(self.procs), "Main")
        return {"constants": dict(self.constants), "int_globals": dict(self.int_globals),
                "string_globals": dict(self.string_globals), "procs": self.procs, "main": main}


def generate(seed):
    return Generator(seed).program()


# --- printing ---

def int_literal(v):
    if v == INT_MIN:
        return "(-2147483647 - 1)"
    return "(%d)" % v if v < 0 else "%d" % v


def quote(text):
    return '"' + text + '"'


def expr_text(e):
    k = e[0]
    if k == "num":
        return int_literal(e[1])
    if k in ("const", "var", "svar"):
        return e[1]
    if k == "un":
        return "%s (%s)" % (e[1], expr_text(e[2])) if e[1] == "not" else "%s(%s)" % (e[1], expr_text(e[2]))
    if k in ("bin", "scmp"):
        return "(%s %s %s)" % (expr_text(e[2]), e[1], expr_text(e[3]))
    if k == "in":
        return "(%s in %s)" % (expr_text(e[1]), ", ".join(item_text(i) for i in e[2]))
    if k in ("iif", "siif"):
        return "iif(%s, %s, %s)" % (expr_text(e[1]), expr_text(e[2]), expr_text(e[3]))
    if k == "abs":
        return "abs(%s)" % expr_text(e[1])
    if k in ("max", "min"):
        return "%s(%s, %s)" % (k, expr_text(e[1]), expr_text(e[2]))
    if k == "len":
        return "length(%s)" % expr_text(e[1])
    if k == "asc":
        return "asc(%s)" % expr_text(e[1])
    if k == "sizeof":
        return "sizeof(%s)" % e[1]
    if k in ("call", "scall"):
        return "%s(%s)" % (e[1], ", ".join(expr_text(a) for a in e[2]))
    if k == "str":
        return quote(e[1])
    if k == "cat":
        return "(%s + %s)" % (expr_text(e[1]), expr_text(e[2]))
    if k == "strf":
        if e[2] is None:
            return "str(%s)" % expr_text(e[1])
        return "str(%s, %s)" % (expr_text(e[1]), expr_text(e[2]))
    if k == "chr":
        return "chr(%s)" % expr_text(e[1])
    if k == "fmt":
        return "Format(%s)" % pieces_text(e[1])
    if k == "sub1":
        return "%s[%s]" % (e[1], expr_text(e[2]))
    if k == "sub":
        return "%s[%s:%s]" % (e[1], expr_text(e[2]), expr_text(e[3]))
    if k == "subr":
        return "%s[%s..%s]" % (e[1], expr_text(e[2]), expr_text(e[3]))
    raise ValueError(k)


def pieces_text(pieces):
    texts = []
    for p in pieces:
        if p[0] == "ip":
            text = expr_text(p[1])
            for extra in p[2:]:
                if extra is None:
                    break
                text += ":" + expr_text(extra)
            texts.append(text)
        else:
            texts.append(expr_text(p[1]) + ("" if p[2] is None else ":" + expr_text(p[2])))
    return ", ".join(texts)


def item_text(i):
    if i[0] == "range":
        return "%s..%s" % (expr_text(i[1]), expr_text(i[2]))
    return expr_text(i[1])


def statements_text(body, indent, out):
    pad = "  " * indent
    for s in body:
        k = s[0]
        if k == "assign" or k == "sassign":
            out.append("%s%s = %s" % (pad, s[1], expr_text(s[2])))
        elif k == "subassign":
            out.append("%s%s[%s:%s] = %s" % (pad, s[1], expr_text(s[2]), expr_text(s[3]), expr_text(s[4])))
        elif k == "if":
            for n, (cond, arm) in enumerate(s[1]):
                out.append("%s%s %s" % (pad, "if" if n == 0 else "elseif", expr_text(cond)))
                statements_text(arm, indent + 1, out)
            if s[2]:
                out.append(pad + "else")
                statements_text(s[2], indent + 1, out)
            out.append(pad + "endif")
        elif k == "while":
            out.append("%s%s = 0" % (pad, s[1]))
            out.append("%swhile %s < %d" % (pad, s[1], s[2]))
            out.append("%s  %s = %s + 1" % (pad, s[1], s[1]))
            statements_text(s[3], indent + 1, out)
            out.append(pad + "endwhile")
        elif k == "repeat":
            out.append("%s%s = 0" % (pad, s[1]))
            out.append(pad + "repeat")
            out.append("%s  %s = %s + 1" % (pad, s[1], s[1]))
            statements_text(s[3], indent + 1, out)
            out.append("%suntil %s >= %d" % (pad, s[1], s[2]))
        elif k == "loop":
            out.append("%s%s = 0" % (pad, s[1]))
            out.append(pad + "loop")
            out.append("%s  %s = %s + 1" % (pad, s[1], s[1]))
            out.append("%s  if %s > %d" % (pad, s[1], s[2]))
            out.append(pad + "    break")
            out.append(pad + "  endif")
            statements_text(s[3], indent + 1, out)
            out.append(pad + "endloop")
        elif k == "for":
            line = "%sfor %s = %s %s %s" % (pad, s[1], expr_text(s[2]), "downto" if s[5] else "to", expr_text(s[3]))
            if s[4] is not None:
                line += " by " + expr_text(s[4])
            out.append(line)
            statements_text(s[6], indent + 1, out)
            out.append(pad + "endfor")
        elif k == "do":
            out.append("%sdo %s times" % (pad, expr_text(s[2])))
            statements_text(s[3], indent + 1, out)
            out.append(pad + "enddo")
        elif k == "case":
            out.append("%scase %s" % (pad, expr_text(s[1])))
            for items, arm in s[2]:
                out.append("%s  when %s" % (pad, ", ".join(item_text(i) for i in items)))
                statements_text(arm, indent + 2, out)
            if s[3] is not None:
                out.append(pad + "  otherwise")
                statements_text(s[3], indent + 2, out)
            out.append(pad + "endcase")
        elif k == "break" or k == "continue":
            out.append(pad + k)
        elif k == "write":
            out.append("%s%s(%s)" % (pad, "WriteLine" if s[2] else "Write", pieces_text(s[1])))
        elif k == "goto":
            out.append("%sgoto %s" % (pad, s[1]))
            statements_text(s[2], indent, out)
            out.append("%s%s:" % (pad, s[1]))
        elif k == "callstmt":
            out.append("%s%s(%s)" % (pad, s[1], ", ".join(expr_text(a) for a in s[2])))
        elif k == "return":
            out.append("%sreturn(%s)" % (pad, expr_text(s[1])))
        else:
            raise ValueError(k)


def source(program, constants_as_globals):
    out = []
    for name, value in program["constants"].items():
        out.append("%s %s = %s" % ("integer" if constants_as_globals else "constant", name, int_literal(value)))
    for name, value in program["int_globals"].items():
        out.append("integer %s = %s" % (name, int_literal(value)))
    for name, (capacity, text) in program["string_globals"].items():
        out.append("string %s[%d] = %s" % (name, capacity, quote(text)))
    for proc in program["procs"] + [program["main"]]:
        params = []
        for p in proc["params"]:
            params.append({"int": "integer ", "str": "string ", "varint": "var integer ",
                           "varstr": "var string "}[p["kind"]] + p["name"])
        prefix = {"int": "integer ", "string": "string ", "proc": ""}[proc["kind"]]
        out.append("%sproc %s(%s)" % (prefix, proc["name"], ", ".join(params)))
        for name in proc["int_locals"] + proc["loop_vars"]:
            out.append("  integer " + name)
        for name, capacity in proc["string_locals"].items():
            out.append("  string %s[%d]" % (name, capacity))
        body = proc["body"]
        if proc["name"] == "Main":
            body = body + [("write", [("sp", ("str", name + "="), None), ("ip", ("var", name), None, None, None)], True)
                           for name in program["int_globals"]]
            body = body + [("write", [("sp", ("str", name + "=["), None), ("sp", ("svar", name), None),
                                      ("sp", ("str", "]"), None)], True) for name in program["string_globals"]]
        statements_text(body, 1, out)
        out.append("end")
    return "\n".join(out) + "\n"
